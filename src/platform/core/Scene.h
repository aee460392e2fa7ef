// The live world: every scene object, the indices that find them, the behaviours in frame order, the
// timed routines and the game clock. Platform systems (physics, UI, audio, ...) are not core: they sit in
// the scene's system slots, filled by platform/runtime, and behaviours reach them through `system<T>()`.
//
// Sections: objects and hierarchy | lookups | templates and destruction | scene loads | services | systems.
#pragma once
#include "platform/core/Assert.h"
#include "platform/core/Behaviour.h"
#include "platform/core/GameTime.h"
#include "platform/core/Input.h"
#include "platform/core/Layers.h"
#include "platform/core/Log.h"
#include "platform/core/NumberText.h"
#include "platform/core/Random.h"
#include "platform/core/RoutineScheduler.h"
#include "platform/core/SceneObject.h"
#include "platform/core/SceneSystem.h"

#include <glm/glm.hpp>

#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace deepshaft
{
// Builds copies of stored templates; the scene loader provides it.
class TemplateBuilder
{
  public:
    virtual ~TemplateBuilder() = default;
    // Builds a live copy of the template at a world pose; none when it cannot.
    virtual SceneObject build(Scene& scene, const SceneObject& templ, glm::vec3 position, glm::quat rotation) = 0;
};

// Loads a scene by name into the given scene (objects only); the scene loader provides it.
using SceneSource = std::function<bool(Scene& scene, const std::string& name)>;

class Scene
{
  public:
    explicit Scene(EngineLog& log, std::uint32_t seed = 1);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    // --- Objects and hierarchy
    SceneObject createObject(const std::string& name, SceneObject parent = {});
    // Adds a component; platform components attach at once, behaviours wait for `finishCreation`.
    template <class T, class... Args> T& addComponent(SceneObject object, Args&&... args);
    Component& addComponent(SceneObject object, std::unique_ptr<Component> component);
    // The two halves of addComponent, for the loader: place every component of a load first (so references
    // between them resolve), fill their fields, then attach them in order.
    Component& placeComponent(SceneObject object, std::unique_ptr<Component> component);
    void attachComponent(Component& component);
    // Runs the creation hook of every behaviour not yet created whose object is active in the hierarchy.
    void finishCreation();
    std::vector<SceneObject> roots() const;
    // Changes whenever an object is created, destroyed or moved to another parent: what is worked out
    // from the hierarchy's order (the interface's draw order) stays valid while this stays the same.
    std::uint64_t hierarchyVersion() const { return hierarchyVersion_; }

    // --- Lookups (through indices, not scans)
    // The oldest live object with this name (so a surviving object wins over a fresh copy of it).
    SceneObject find(const std::string& name) const;
    std::vector<SceneObject> findAll(const std::string& name) const;
    int countActiveWithTag(const std::string& tag) const;
    std::size_t objectCount() const { return liveObjects_; }

    // --- Templates and destruction
    SceneObject makeTemplate(const std::string& name);
    // A live copy of a template at a world pose; its behaviours are created at once.
    SceneObject instantiate(const SceneObject& templ, glm::vec3 position, glm::quat rotation);
    // Takes effect for the game at once (handles count as none, hooks and routines stop); memory goes at frame end.
    void destroy(SceneObject object);
    // Destroys after this many seconds of game time.
    void destroyAfter(SceneObject object, float gameSeconds);
    void markSurvivesLoad(SceneObject object);

    // --- Scene loads
    void setSceneSource(SceneSource source) { sceneSource_ = std::move(source); }
    void setTemplateBuilder(TemplateBuilder* builder) { templateBuilder_ = builder; }
    // Loads a scene in single mode at the end of this frame: every object not marked to survive goes.
    void loadScene(const std::string& name);
    // Loads now (start-up, tests). Returns false when the source failed.
    bool loadSceneNow(const std::string& name);
    // A scene load has been asked for and happens at the end of this frame.
    bool loadPending() const { return !pendingLoad_.empty(); }
    // Called right before each scene load, while the scene going is still whole.
    void setBeforeLoad(std::function<void()> listener) { beforeLoad_ = std::move(listener); }

    // --- Services
    EngineLog& log() { return log_; }
    GameTime& time() { return time_; }
    const GameTime& time() const { return time_; }
    RoutineScheduler& routines() { return routines_; }
    Random& random() { return random_; }
    const Culture& culture() const { return culture_; }
    void setCulture(Culture culture) { culture_ = std::move(culture); }
    LayerTable& layers() { return layers_; }
    const LayerTable& layers() const { return layers_; }
    InputState& input() { return input_; }
    const InputState& input() const { return input_; }
    void requestQuit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }

    // --- Systems
    // A system the scene owns; it ends after every object has left it.
    template <class T> T& addSystem(std::unique_ptr<T> system);
    // A service that lives outside the scene (the audio output, the advert service, the data folder).
    template <class T> void provide(T& service);
    // The system or service of this type; asserts that the scene has one.
    template <class T> T& system() const;
    // The system or service of this type, or null when the scene has none.
    template <class T> T* findSystem() const;

    // --- Engine use
    const std::vector<Behaviour*>& behaviours() const { return behaviours_; }
    void runPendingStarts();
    // Delayed destruction timers, freeing destroyed objects and a pending scene load.
    void endFrame();
    void activeChanged(ObjectNode* node, bool wasActive);
    void renamed(ObjectNode* node, const std::string& oldName);
    void retagged(ObjectNode* node, const std::string& oldTag);
    void reparented(ObjectNode* node, ObjectNode* oldParent);
    std::vector<ObjectNode*>& rootNodes() { return roots_; }

  private:
    void destroyNode(ObjectNode* node);
    void releaseDestroyed();
    void unloadForSceneLoad();
    void insertBehaviour(Behaviour* behaviour);
    static void removeFromIndex(std::unordered_map<std::string, std::vector<ObjectNode*>>& index,
                                const std::string& key, ObjectNode* node);
    // Drops destroyed objects from the index lists of the keys they were under.
    static void sweepIndex(std::unordered_map<std::string, std::vector<ObjectNode*>>& index,
                           std::unordered_set<std::string>& staleKeys);

    void setSystemSlot(std::size_t slot, void* system);

    EngineLog& log_;
    GameTime time_;
    RoutineScheduler routines_;
    Random random_;
    Culture culture_;
    InputState input_;
    LayerTable layers_;
    std::vector<void*> systems_;                             // by system slot
    std::vector<std::unique_ptr<SceneSystem>> ownedSystems_; // in the order added; ended in reverse

    std::vector<std::shared_ptr<ObjectNode>> nodes_; // owning, in creation order
    std::vector<ObjectNode*> roots_;
    std::vector<ObjectNode*> templates_; // stored template roots of the loaded scene
    std::unordered_map<std::string, std::vector<ObjectNode*>> byName_;
    std::unordered_map<std::string, std::vector<ObjectNode*>> byTag_;
    std::unordered_set<std::string> staleNames_; // keys whose lists hold destroyed objects until the sweep
    std::unordered_set<std::string> staleTags_;
    std::vector<Behaviour*> behaviours_; // frame order: execution order, then creation order
    std::vector<Behaviour*> pendingCreation_;
    struct DelayedDestroy
    {
        SceneObject object;
        double atClock;
    };
    std::vector<DelayedDestroy> delayedDestroys_;
    std::uint64_t nextSerial_ = 1;
    std::uint64_t hierarchyVersion_ = 0;
    std::size_t liveObjects_ = 0;
    bool hasDestroyed_ = false;

    SceneSource sceneSource_;
    TemplateBuilder* templateBuilder_ = nullptr;
    std::string pendingLoad_;
    std::function<void()> beforeLoad_;
    bool quitRequested_ = false;
};

template <class T, class... Args> T& Scene::addComponent(SceneObject object, Args&&... args)
{
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *component;
    addComponent(object, std::move(component));
    return ref;
}

template <class T> T& Scene::addSystem(std::unique_ptr<T> system)
{
    static_assert(std::is_base_of_v<SceneSystem, T>, "a scene owns only SceneSystem types");
    T& ref = *system;
    setSystemSlot(systemSlot<T>(), &ref);
    ownedSystems_.push_back(std::move(system));
    return ref;
}

template <class T> void Scene::provide(T& service)
{
    setSystemSlot(systemSlot<T>(), const_cast<void*>(static_cast<const void*>(&service)));
}

template <class T> T* Scene::findSystem() const
{
    const std::size_t slot = systemSlot<T>();
    return slot < systems_.size() ? static_cast<T*>(systems_[slot]) : nullptr;
}

template <class T> T& Scene::system() const
{
    T* found = findSystem<T>();
    DS_ASSERT(found != nullptr, "the scene has no system of this type");
    return *found;
}
} // namespace deepshaft
