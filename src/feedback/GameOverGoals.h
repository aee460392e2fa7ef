// The game-over panel's goals beside the rules' depth line: the record, "New record!" when this run beat
// the record it started with, and the next character still locked, with its portrait, a bar of the way
// from the last unlock depth to its depth, and how far that is ("0.65 km to Pirate"), or "Every character
// unlocked". It reads the record the player holds and changes nothing the rules keep.
#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"

#include <string>
#include <vector>

namespace deepshaft
{
template <class T> class ComponentSchema;
class Culture;
class Portrait;
class Slider;
class Text;

// The next character a record opens and how far away it is.
struct NextCharacterGoal
{
    int row = -1;          // index into the lockable characters (0: the one at 1 km), -1 when all are open
    float kmToGo = 0.0f;   // kilometres of record still to gain, at least 0.01 while one is locked
    float progress = 1.0f; // 0..1 of the way from the unlock depth before it
};

class GameOverGoals final : public Behaviour
{
  public:
    static void describe(ComponentSchema<GameOverGoals>& schema);
    DS_COMPONENT_NAME(GameOverGoals)
    // After the player's step, so the record it reads is this frame's.
    int executionOrder() const override { return 50; }

    Ref<Text> recordText;            // "Record: 2.73 km"
    SceneObject newRecord;           // shown when this run set a record
    Ref<Text> nextText;              // "0.65 km to Pirate" / "Every character unlocked"
    Ref<Slider> progressBar;         // 0..1
    Ref<Portrait> portrait;          // shows the next character's model
    std::vector<SceneObject> models; // the lockable characters' models, in unlock order
    std::string names;               // their names, comma separated, in the same order
    SceneObject nextGroup;           // portrait, bar and text together: hidden when every character is open

    void onFrame() override;

    static NextCharacterGoal goalFor(float recordScore);
    static std::string goalLine(const NextCharacterGoal& goal, const std::vector<std::string>& names,
                                const Culture& culture);
    bool runSetRecord() const { return setRecord_; }

  private:
    void fill(float recordScore);

    bool setRecord_ = false;
};
} // namespace deepshaft
