// Small behaviours for the engine-core tests: they record the hooks the engine calls and run routines.
#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/Scene.h"
#include "platform/core/TimedRoutine.h"

#include <string>
#include <vector>

namespace deepshaft::test
{
// Appends "<label>:<hook>" to a shared journal for every hook the engine calls.
class JournalBehaviour : public Behaviour
{
  public:
    JournalBehaviour(std::vector<std::string>* journal, std::string label, int order = 0)
        : journal_(journal), label_(std::move(label)), order_(order)
    {
    }
    DS_COMPONENT_NAME(JournalBehaviour)
    int executionOrder() const override { return order_; }
    void onCreate() override { note("create"); }
    void onStart() override { note("start"); }
    void onPhysicsStep(float) override { note("physics"); }
    void onFrame() override { note("frame"); }
    void onAfterFrame() override { note("after"); }

    TimedRoutine waitThenNote(float seconds, std::string what)
    {
        note(what + "-begin");
        co_await waitSeconds(seconds);
        note(what + "-end");
    }
    TimedRoutine everyFrame(int count)
    {
        for (int i = 0; i < count; ++i)
        {
            note("tick" + std::to_string(i));
            co_await nextFrame();
        }
    }

    void note(const std::string& hook) { journal_->push_back(label_ + ":" + hook); }

  private:
    std::vector<std::string>* journal_;
    std::string label_;
    int order_;
};
} // namespace deepshaft::test
