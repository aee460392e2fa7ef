#include "platform/core/Scene.h"

#include "platform/core/Assert.h"
#include "platform/core/ObjectNode.h"

#include <algorithm>

namespace deepshaft
{
Scene::Scene(EngineLog& log, std::uint32_t seed)
    : log_(log), routines_(time_), random_(seed), culture_(Culture::invariant())
{
}

Scene::~Scene()
{
    // Routines first (their frames point at behaviours), then every object, so components detach from
    // systems that still exist.
    routines_.clear();
    for (ObjectNode* root : std::vector<ObjectNode*>(roots_))
        destroyNode(root);
    for (ObjectNode* templ : templates_)
        destroyNode(templ);
    nodes_.clear();
    // Systems last, newest first: later systems may use earlier ones while they end.
    while (!ownedSystems_.empty())
        ownedSystems_.pop_back();
}

// --- Objects and hierarchy

SceneObject Scene::createObject(const std::string& name, SceneObject parent)
{
    auto node = std::make_shared<ObjectNode>(this);
    node->serial = nextSerial_++;
    node->name = name;
    ++hierarchyVersion_;
    ObjectNode* p = parent.node();
    if (p != nullptr)
    {
        node->isTemplate = p->isTemplate;
        node->parent = p;
        p->children.push_back(node.get());
    }
    else
    {
        roots_.push_back(node.get());
    }
    if (!node->isTemplate)
    {
        byName_[name].push_back(node.get());
        byTag_[node->tag].push_back(node.get());
        ++liveObjects_;
    }
    nodes_.push_back(node);
    return SceneObject(node);
}

Component& Scene::addComponent(SceneObject object, std::unique_ptr<Component> component)
{
    Component& ref = placeComponent(object, std::move(component));
    attachComponent(ref);
    return ref;
}

Component& Scene::placeComponent(SceneObject object, std::unique_ptr<Component> component)
{
    ObjectNode* node = object.node();
    DS_ASSERT(node != nullptr, "component added to an object that is none");
    Component& ref = *component;
    ref.bind(node);
    node->components.push_back(std::move(component));
    return ref;
}

void Scene::attachComponent(Component& component)
{
    ObjectNode* node = component.boundNode();
    if (node == nullptr || node->isTemplate || node->destroyed || component.attached)
        return;
    component.attached = true;
    if (auto* behaviour = dynamic_cast<Behaviour*>(&component))
    {
        behaviour->serial = nextSerial_++;
        pendingCreation_.push_back(behaviour);
    }
    else
    {
        component.onAttach();
    }
}

void Scene::finishCreation()
{
    // Creation hooks may create objects (copies of templates) whose behaviours join the pending list:
    // keep going until a pass creates nothing.
    bool createdAny = true;
    while (createdAny)
    {
        createdAny = false;
        std::vector<Behaviour*> pending;
        pending.swap(pendingCreation_);
        for (Behaviour* b : pending)
        {
            ObjectNode* node = b->boundNode();
            if (node->destroyed)
                continue;
            if (!node->activeInHierarchy())
            {
                pendingCreation_.push_back(b); // created when its object is first activated
                continue;
            }
            b->created = true;
            insertBehaviour(b);
            b->onCreate();
            createdAny = true;
        }
    }
}

void Scene::insertBehaviour(Behaviour* behaviour)
{
    auto before = [](const Behaviour* a, const Behaviour* b)
    {
        if (a->executionOrder() != b->executionOrder())
            return a->executionOrder() < b->executionOrder();
        return a->serial < b->serial;
    };
    behaviours_.insert(std::upper_bound(behaviours_.begin(), behaviours_.end(), behaviour, before), behaviour);
}

std::vector<SceneObject> Scene::roots() const
{
    std::vector<SceneObject> result;
    result.reserve(roots_.size());
    for (ObjectNode* n : roots_)
        if (!n->destroyed)
            result.emplace_back(n->shared_from_this());
    return result;
}

// --- Lookups

SceneObject Scene::find(const std::string& name) const
{
    auto it = byName_.find(name);
    if (it == byName_.end())
        return SceneObject();
    for (ObjectNode* n : it->second)
        if (!n->destroyed)
            return SceneObject(n->shared_from_this());
    return SceneObject();
}

std::vector<SceneObject> Scene::findAll(const std::string& name) const
{
    std::vector<SceneObject> result;
    if (auto it = byName_.find(name); it != byName_.end())
        for (ObjectNode* n : it->second)
            if (!n->destroyed)
                result.emplace_back(n->shared_from_this());
    return result;
}

int Scene::countActiveWithTag(const std::string& tag) const
{
    auto it = byTag_.find(tag);
    if (it == byTag_.end())
        return 0;
    int count = 0;
    for (const ObjectNode* n : it->second)
        if (!n->destroyed && n->activeInHierarchy())
            ++count;
    return count;
}

void Scene::removeFromIndex(std::unordered_map<std::string, std::vector<ObjectNode*>>& index, const std::string& key,
                            ObjectNode* node)
{
    auto it = index.find(key);
    if (it == index.end())
        return;
    auto& list = it->second;
    list.erase(std::remove(list.begin(), list.end(), node), list.end());
    if (list.empty())
        index.erase(it);
}

void Scene::renamed(ObjectNode* node, const std::string& oldName)
{
    // A destroyed object leaves the index at the end of the frame, under the name it had then.
    if (node->isTemplate || node->destroyed)
        return;
    removeFromIndex(byName_, oldName, node);
    auto& list = byName_[node->name];
    // Keep creation order, so `find` still returns the oldest object of a name.
    list.insert(std::upper_bound(list.begin(), list.end(), node,
                                 [](const ObjectNode* a, const ObjectNode* b) { return a->serial < b->serial; }),
                node);
}

void Scene::retagged(ObjectNode* node, const std::string& oldTag)
{
    if (node->isTemplate || node->destroyed)
        return;
    removeFromIndex(byTag_, oldTag, node);
    byTag_[node->tag].push_back(node);
}

void Scene::reparented(ObjectNode* node, ObjectNode* oldParent)
{
    ++hierarchyVersion_;
    if (oldParent == nullptr)
        roots_.erase(std::remove(roots_.begin(), roots_.end(), node), roots_.end());
    if (node->parent == nullptr)
        roots_.push_back(node);
}

void Scene::activeChanged(ObjectNode* node, bool wasActive)
{
    // Behaviours under an object that just became active for the first time are created now.
    if (!wasActive && node->activeInHierarchy() && !pendingCreation_.empty())
        finishCreation();
}

// --- Templates and destruction

SceneObject Scene::makeTemplate(const std::string& name)
{
    auto node = std::make_shared<ObjectNode>(this);
    node->serial = nextSerial_++;
    node->name = name;
    node->isTemplate = true;
    nodes_.push_back(node);
    templates_.push_back(node.get());
    return SceneObject(node);
}

SceneObject Scene::instantiate(const SceneObject& templ, glm::vec3 position, glm::quat rotation)
{
    if (!templ.isTemplate() || templateBuilder_ == nullptr)
    {
        log_.error("cannot copy '" + templ.name() + "': it is not a template");
        return SceneObject();
    }
    SceneObject copy = templateBuilder_->build(*this, templ, position, rotation);
    finishCreation();
    return copy;
}

void Scene::destroy(SceneObject object)
{
    ObjectNode* node = object.node();
    if (node == nullptr || node->isTemplate)
        return;
    ++hierarchyVersion_;
    if (node->parent != nullptr)
    {
        auto& siblings = node->parent->children;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), node), siblings.end());
        node->parent = nullptr;
        node->transform.parentChanged();
    }
    else
    {
        roots_.erase(std::remove(roots_.begin(), roots_.end(), node), roots_.end());
    }
    destroyNode(node);
}

void Scene::destroyNode(ObjectNode* node)
{
    if (node->destroyed)
        return;
    node->destroyed = true;
    hasDestroyed_ = true;
    for (ObjectNode* child : node->children)
        destroyNode(child);
    if (!node->isTemplate)
    {
        // Platform components leave their systems; template parts never joined one.
        for (auto& c : node->components)
            if (c->attached && dynamic_cast<Behaviour*>(c.get()) == nullptr)
                c->onDetach();
        // Lookups skip destroyed objects; the index lists are swept once at the end of the frame, so
        // tearing down many objects of one name costs one pass over that name's list, not one each.
        staleNames_.insert(node->name);
        staleTags_.insert(node->tag);
        --liveObjects_;
    }
}

void Scene::destroyAfter(SceneObject object, float gameSeconds)
{
    if (!object.alive())
        return;
    delayedDestroys_.push_back({object, time_.clock() + static_cast<double>(gameSeconds)});
}

void Scene::markSurvivesLoad(SceneObject object)
{
    ObjectNode* node = object.node();
    if (node == nullptr)
        return;
    // Only whole trees survive: mark the root the object belongs to.
    while (node->parent != nullptr)
        node = node->parent;
    node->survivesLoad = true;
}

// --- Scene loads

void Scene::loadScene(const std::string& name)
{
    pendingLoad_ = name;
}

bool Scene::loadSceneNow(const std::string& name)
{
    if (beforeLoad_)
        beforeLoad_();
    unloadForSceneLoad();
    if (!sceneSource_)
    {
        log_.error("no scene source to load '" + name + "'");
        return false;
    }
    const bool loaded = sceneSource_(*this, name);
    finishCreation();
    return loaded;
}

void Scene::unloadForSceneLoad()
{
    // Every root that does not survive goes, and the root list is swept once afterwards.
    for (ObjectNode* root : std::vector<ObjectNode*>(roots_))
        if (!root->survivesLoad)
            destroyNode(root);
    roots_.erase(std::remove_if(roots_.begin(), roots_.end(), [](const ObjectNode* n) { return n->destroyed; }),
                 roots_.end());
    // The loaded scene's templates go with it; the next scene brings its own.
    for (ObjectNode* templ : templates_)
        destroyNode(templ);
    templates_.clear();
    delayedDestroys_.erase(std::remove_if(delayedDestroys_.begin(), delayedDestroys_.end(),
                                          [](const DelayedDestroy& d) { return !d.object.alive(); }),
                           delayedDestroys_.end());
    routines_.collect();
    releaseDestroyed();
}

void Scene::runPendingStarts()
{
    // Index loop: a start hook may create objects and so grow the list.
    for (std::size_t i = 0; i < behaviours_.size(); ++i)
    {
        Behaviour* b = behaviours_[i];
        if (b->started || b->boundNode()->destroyed || !b->enabled() || !b->boundNode()->activeInHierarchy())
            continue;
        b->started = true;
        b->onStart();
    }
}

void Scene::endFrame()
{
    // 1. Delayed destruction whose time has come.
    const double now = time_.clock() + 1e-7;
    for (std::size_t i = 0; i < delayedDestroys_.size();)
    {
        if (delayedDestroys_[i].atClock <= now)
        {
            SceneObject target = delayedDestroys_[i].object;
            delayedDestroys_.erase(delayedDestroys_.begin() + static_cast<std::ptrdiff_t>(i));
            destroy(target);
        }
        else
        {
            ++i;
        }
    }
    // 2. Free what was destroyed this frame, routines first.
    routines_.collect();
    releaseDestroyed();
    // 3. A scene load asked for during the frame. The fresh scene starts at once, so the frame ends on its
    //    first state: the picture drawn now never shows the scene as stored, before its start-up.
    if (!pendingLoad_.empty())
    {
        const std::string name = pendingLoad_;
        pendingLoad_.clear();
        if (loadSceneNow(name))
            runPendingStarts();
    }
}

void Scene::sweepIndex(std::unordered_map<std::string, std::vector<ObjectNode*>>& index,
                       std::unordered_set<std::string>& staleKeys)
{
    for (const std::string& key : staleKeys)
    {
        auto it = index.find(key);
        if (it == index.end())
            continue;
        auto& list = it->second;
        list.erase(std::remove_if(list.begin(), list.end(), [](const ObjectNode* n) { return n->destroyed; }),
                   list.end());
        if (list.empty())
            index.erase(it);
    }
    staleKeys.clear();
}

void Scene::releaseDestroyed()
{
    if (!hasDestroyed_)
        return;
    hasDestroyed_ = false;
    // The index lets go of destroyed objects before their memory goes.
    sweepIndex(byName_, staleNames_);
    sweepIndex(byTag_, staleTags_);
    auto gone = [](const Behaviour* b) { return b->boundNode()->destroyed; };
    behaviours_.erase(std::remove_if(behaviours_.begin(), behaviours_.end(), gone), behaviours_.end());
    pendingCreation_.erase(std::remove_if(pendingCreation_.begin(), pendingCreation_.end(), gone),
                           pendingCreation_.end());
    nodes_.erase(
        std::remove_if(nodes_.begin(), nodes_.end(), [](const std::shared_ptr<ObjectNode>& n) { return n->destroyed; }),
        nodes_.end());
}

// --- Systems

void Scene::setSystemSlot(std::size_t slot, void* system)
{
    if (systems_.size() <= slot)
        systems_.resize(slot + 1, nullptr);
    systems_[slot] = system;
}
} // namespace deepshaft
