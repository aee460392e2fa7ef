// Scene data loading. Sections: document and objects | references | field values | templates.
#include "platform/scene/SceneLoader.h"

#include "platform/core/ComponentSchema.h"
#include "platform/core/Layers.h"
#include "platform/core/MathUtil.h"
#include "platform/scene/JsonFields.h"
#include "platform/scene/SceneJson.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <deque>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <unordered_map>

namespace deepshaft
{
using nlohmann::json;

namespace
{
// Where an object sits in the scene data: its list ("objects", "templates" or "children") and its index
// there, below the object holding that list. One small record per object, so messages can name any
// object's JSON path while memory stays linear in the scene, however deep it nests.
struct Location
{
    const Location* parent = nullptr;
    const char* list = nullptr; // null for the root of a template copy, which the build's label names
    std::size_t index = 0;
    ObjectNode* made = nullptr; // the object made here
    // The first object the build made at this object's path, once the path index holds it: children hang
    // under it there, so a path means the first object made at it even when siblings share a name.
    const ObjectNode* pathNode = nullptr;
};

struct PendingComponent
{
    SceneObject object;
    std::unique_ptr<Component> component;
    const ClassInfo* info;
    const json* data;
    const Location* at;   // the object's place in the data
    std::size_t position; // the component's index in the object's "components"
};

// An object of a build by the object it hangs under (none for a root) and its name: object paths
// resolve one name at a time through these, so no full path is ever stored.
struct ChildKey
{
    const ObjectNode* parent;
    std::string name;
    bool operator==(const ChildKey& other) const { return parent == other.parent && name == other.name; }
};

struct ChildKeyHash
{
    std::size_t operator()(const ChildKey& key) const
    {
        return std::hash<const ObjectNode*>()(key.parent) * 31u + std::hash<std::string>()(key.name);
    }
};

struct TemplateEntry
{
    SceneObject root;
    json data;
};
} // namespace

struct SceneLoader::Impl
{
    explicit Impl(const ComponentRegistry& r) : registry(r) {}
    const ComponentRegistry& registry;
    std::vector<TemplateEntry> templates;

    SceneObject findTemplate(const std::string& name)
    {
        for (const TemplateEntry& t : templates)
            if (t.root.alive() && t.root.name() == name)
                return t.root;
        return SceneObject();
    }
};

namespace
{
// Everything one build (a scene file or one template copy) creates, so a failed build can be undone.
struct Build : ObjectResolver
{
    Build(Scene& s, SceneLoader::Impl& i, bool templates, std::string whereLabel = "")
        : scene(s), impl(i), asTemplate(templates), label(std::move(whereLabel))
    {
    }

    Scene& scene;
    SceneLoader::Impl& impl;
    bool asTemplate;
    std::string label; // names the data of a template copy in messages; empty for a scene file
    std::vector<SceneObject> createdRoots;
    std::vector<SceneObject> roots; // every root this build made, stored templates included
    std::deque<Location> locations; // one per object made, in the order they were made
    // The path index: made at the first path resolved, since most objects are never named by a path
    // (a million plain roots need no million-entry table), then kept up to date from `indexed` on.
    std::unordered_map<ChildKey, ObjectNode*, ChildKeyHash> objects;
    std::size_t indexed = 0;
    std::unordered_map<const ObjectNode*, std::vector<std::string>> classesOn;
    std::vector<PendingComponent> pending;

    Result<SceneObject> resolve(const json& value, const std::string& where) override;
    // `className` is the class made (ClassInfo::typeName), whatever name the data gave it.
    bool hasClass(const SceneObject& object, const std::string& className) const override
    {
        auto it = classesOn.find(object.node());
        if (it != classesOn.end())
            for (const std::string& c : it->second)
                if (c == className)
                    return true;
        // An object of an earlier load (one that survived): look at its live components.
        if (const auto* comps = object.allComponents())
            for (const auto& c : *comps)
                if (className == c->typeName())
                    return true;
        return false;
    }
    const ClassInfo* classInfo(const std::string& name) const override { return impl.registry.find(name); }

    void rollback()
    {
        for (SceneObject& root : createdRoots)
            scene.destroy(root);
    }

    // "objects[0].children[2]", or for a template copy "template Fireball.children[2]".
    std::string where(const Location& at) const
    {
        std::vector<const Location*> chain;
        for (const Location* l = &at; l != nullptr; l = l->parent)
            chain.push_back(l);
        // A deep path keeps its first and last levels, so a message stays one readable line.
        constexpr std::size_t kShown = 6;
        std::string text = label;
        for (std::size_t level = 0; level < chain.size(); ++level)
        {
            if (chain.size() > 2 * kShown + 1 && level == kShown)
            {
                text += ".[... " + std::to_string(chain.size() - 2 * kShown) + " more levels ...]";
                level = chain.size() - kShown;
            }
            const Location* l = chain[chain.size() - 1 - level];
            if (l->list == nullptr)
                continue;
            if (!text.empty())
                text += '.';
            text += std::string(l->list) + "[" + std::to_string(l->index) + "]";
        }
        return text;
    }

    // Adds the objects made since the last call to the path index, in the order they were made.
    void indexObjects()
    {
        if (objects.empty())
            objects.reserve(locations.size());
        for (; indexed < locations.size(); ++indexed)
        {
            Location& at = locations[indexed];
            if (at.made == nullptr)
                continue;
            const ObjectNode* parentKey = at.parent != nullptr ? at.parent->pathNode : nullptr;
            at.pathNode = objects.emplace(ChildKey{parentKey, at.made->name}, at.made).first->second;
        }
    }

    // The object this build made at a path, walking it name by name; none when it made none there.
    SceneObject madeAt(const std::string& path)
    {
        indexObjects();
        const ObjectNode* current = nullptr;
        ObjectNode* found = nullptr;
        std::size_t start = 1;
        while (start <= path.size())
        {
            const std::size_t end = std::min(path.find('/', start), path.size());
            auto it = objects.find({current, path.substr(start, end - start)});
            if (it == objects.end())
                return SceneObject();
            current = found = it->second;
            start = end + 1;
        }
        return found != nullptr ? SceneObject(found->shared_from_this()) : SceneObject();
    }
};

// Walks a path through the live scene: the oldest root of the first name, then children by name.
SceneObject findLivePath(Scene& scene, const std::string& path)
{
    std::stringstream parts(path.substr(1));
    std::string part;
    SceneObject current;
    bool first = true;
    while (std::getline(parts, part, '/'))
    {
        if (first)
        {
            for (const SceneObject& root : scene.roots())
                if (root.name() == part)
                {
                    current = root;
                    break;
                }
            first = false;
        }
        else
        {
            current = current.findChild(part);
        }
        if (!current)
            return SceneObject();
    }
    return current;
}

Result<SceneObject> Build::resolve(const json& value, const std::string& where)
{
    if (value.is_null())
        return SceneObject();
    if (value.is_object() && value.size() == 1 && value.contains("template") && value["template"].is_string())
    {
        SceneObject templ = impl.findTemplate(value["template"].get<std::string>());
        if (!templ)
            return Error{where + ": no template named '" + value["template"].get<std::string>() + "'"};
        return templ;
    }
    if (!value.is_string())
        return Error{where + ": expected an object path (\"/Name/Child\"), a template or null"};
    const std::string path = value.get<std::string>();
    if (path.empty() || path[0] != '/')
        return Error{where + ": object path '" + path + "' must start with '/'"};
    if (SceneObject made = madeAt(path))
        return made;
    if (SceneObject live = findLivePath(scene, path))
        return live;
    return Error{where + ": no object at path '" + path + "'"};
}

Result<glm::vec3> readVec3Key(const json& object, const char* key, glm::vec3 fallback, const std::string& where)
{
    if (!object.contains(key))
        return fallback;
    return readVec3(object[key], where + "." + key);
}

Result<void> createObject(Build& build, const json& data, SceneObject parent, Location& at, std::size_t depth,
                          bool templateRoot)
{
    const std::string where = build.where(at);
    if (depth > kMaxObjectDepth)
        return Error{where + ": objects nest deeper than " + std::to_string(kMaxObjectDepth) + " levels"};
    static const char* const kObjectKeys[] = {"name",     "tag",   "layer",      "active",  "position",
                                              "rotation", "scale", "components", "children"};
    if (!data.is_object())
        return Error{where + ": expected an object"};
    for (auto it = data.begin(); it != data.end(); ++it)
        if (std::find_if(std::begin(kObjectKeys), std::end(kObjectKeys),
                         [&](const char* k) { return it.key() == k; }) == std::end(kObjectKeys))
            return Error{where + ": unknown key '" + it.key() + "'"};
    if (!data.contains("name") || !data["name"].is_string() || data["name"].get<std::string>().empty() ||
        data["name"].get<std::string>().find('/') != std::string::npos)
        return Error{where + ".name: every object needs a name without '/'"};
    const std::string name = data["name"].get<std::string>();

    // 1. The object itself.
    SceneObject object = templateRoot ? build.scene.makeTemplate(name) : build.scene.createObject(name, parent);
    if (!parent && !templateRoot)
        build.createdRoots.push_back(object);
    if (!parent)
        build.roots.push_back(object);
    at.made = object.node();
    if (data.contains("tag"))
    {
        if (!data["tag"].is_string())
            return Error{where + ".tag: expected text"};
        const std::string tag = data["tag"].get<std::string>();
        const EnumWords* tags = build.impl.registry.tags();
        const int kind = tags != nullptr ? tags->valueOf(tag) : 0;
        if (kind < 0)
            return Error{where + ".tag: '" + tag + "' is not one of " + tags->allowed()};
        object.setTag(tag, kind);
    }
    if (data.contains("layer"))
    {
        const int layer = data["layer"].is_string() ? build.scene.layers().index(data["layer"].get<std::string>()) : -1;
        if (layer < 0)
            return Error{where + ".layer: expected a layer name such as \"Default\" or \"Surface\""};
        object.setLayer(layer);
    }
    if (data.contains("active"))
    {
        if (!data["active"].is_boolean())
            return Error{where + ".active: expected true or false"};
        object.setActive(data["active"].get<bool>());
    }
    auto position = readVec3Key(data, "position", glm::vec3(0.0f), where);
    auto rotation = readVec3Key(data, "rotation", glm::vec3(0.0f), where);
    auto scale = readVec3Key(data, "scale", glm::vec3(1.0f), where);
    if (!position)
        return Error{position.error()};
    if (!rotation)
        return Error{rotation.error()};
    if (!scale)
        return Error{scale.error()};
    object.transform().setLocalPosition(position.value());
    object.transform().setLocalEulerAngles(rotation.value());
    object.transform().setLocalScale(scale.value());

    // 2. Its components, made now and filled once every object exists.
    if (data.contains("components"))
    {
        const json& comps = data["components"];
        if (!comps.is_array())
            return Error{where + ".components: expected a list"};
        for (std::size_t i = 0; i < comps.size(); ++i)
        {
            const auto componentAt = [&] { return where + ".components[" + std::to_string(i) + "]"; };
            if (!comps[i].is_object() || !comps[i].contains("type") || !comps[i]["type"].is_string())
                return Error{componentAt() + ": expected an object with a \"type\""};
            const std::string type = comps[i]["type"].get<std::string>();
            const ClassInfo* info = build.impl.registry.find(type);
            if (info == nullptr)
                return Error{componentAt() + ".type: unknown component class '" + type + "'"};
            build.classesOn[object.node()].push_back(info->typeName);
            build.pending.push_back({object, info->make(), info, &comps[i], &at, i});
        }
    }

    // 3. Its children, in order.
    if (data.contains("children"))
    {
        const json& children = data["children"];
        if (!children.is_array())
            return Error{where + ".children: expected a list"};
        for (std::size_t i = 0; i < children.size(); ++i)
        {
            Location& childAt = build.locations.emplace_back(Location{&at, "children", i});
            auto made = createObject(build, children[i], object, childAt, depth + 1, false);
            if (!made)
                return made;
        }
    }
    return {};
}

Result<void> fillComponent(Build& build, const PendingComponent& p, Component& component)
{
    const json& data = *p.data;
    const std::string path = build.where(*p.at) + ".components[" + std::to_string(p.position) + "]";
    for (auto it = data.begin(); it != data.end(); ++it)
    {
        const std::string& key = it.key();
        if (key == "type")
            continue;
        const std::string at = path + "." + key;
        if (key == "enabled")
        {
            if (!it->is_boolean())
                return Error{at + ": expected true or false"};
            component.setEnabled(it->get<bool>());
            continue;
        }
        const FieldInfo* field = p.info->field(key);
        if (field == nullptr)
            return Error{at + ": " + p.info->name + " has no field '" + key + "'"};
        auto read = readField(build, *field, field->access(static_cast<Component*>(&component)), *it, at);
        if (!read)
            return read;
    }
    for (const FieldInfo& field : p.info->fields)
        if (field.required && !data.contains(field.name))
            return Error{path + ": " + p.info->name + " needs the field '" + field.name + "'"};
    return {};
}

// A settings block ("render"): each key sets one field of its scene system.
Result<void> applySettings(Build& build, const SettingsInfo& settings, const json& block, const std::string& where)
{
    if (!block.is_object())
        return Error{where + ": expected an object"};
    for (auto it = block.begin(); it != block.end(); ++it)
    {
        const std::string at = where + "." + it.key();
        const FieldInfo* field = settings.field(it.key());
        if (field == nullptr)
            return Error{at + ": unknown " + settings.noun};
        if (auto read = readField(build, *field, field->access(settings.target(build.scene)), *it, at); !read)
            return read;
    }
    return {};
}

// The "layers" block: {"Surface": 8, ...} names layers 0..31, replacing their earlier names.
Result<void> applyLayers(LayerTable& layers, const json& block)
{
    if (!block.is_object())
        return Error{"layers: expected an object of layer names and numbers {\"Surface\": 8}"};
    for (auto it = block.begin(); it != block.end(); ++it)
    {
        const std::string at = "layers." + it.key();
        if (!it->is_number_integer() || it->get<long long>() < 0 || it->get<long long>() >= kLayerSlots)
            return Error{at + ": expected a layer number from 0 to " + std::to_string(kLayerSlots - 1)};
        if (!layers.setName(it->get<int>(), it.key()))
            return Error{at + ": the name is empty or another layer has it"};
    }
    return {};
}

// Fills every pending component and adds them to their objects in document order.
Result<void> finishBuild(Build& build)
{
    // Place all first, so references between components of this load find their targets.
    std::vector<Component*> placed;
    for (PendingComponent& p : build.pending)
        placed.push_back(&build.scene.placeComponent(p.object, std::move(p.component)));
    for (std::size_t i = 0; i < build.pending.size(); ++i)
    {
        auto filled = fillComponent(build, build.pending[i], *placed[i]);
        if (!filled)
            return filled;
    }
    for (Component* c : placed)
        build.scene.attachComponent(*c);
    build.pending.clear();
    return {};
}
} // namespace

SceneLoader::SceneLoader(const ComponentRegistry& registry) : impl_(std::make_unique<Impl>(registry)) {}

SceneLoader::~SceneLoader() = default;

Result<void> SceneLoader::loadText(Scene& scene, const std::string& text, const std::string& origin)
{
    if (text.size() > kMaxSceneFileBytes)
        return Error{origin + ": scene data of " + std::to_string(text.size()) + " bytes is larger than the " +
                     std::to_string(kMaxSceneFileBytes >> 20) + " MiB a scene may hold"};
    Result<json> parsed = parseSceneJson(text);
    if (!parsed)
        return Error{origin + ": " + parsed.error()};
    const json doc = std::move(parsed.value());
    if (!doc.is_object())
        return Error{origin + ": expected an object at the top"};
    for (auto it = doc.begin(); it != doc.end(); ++it)
        if (it.key() != "objects" && it.key() != "templates" && it.key() != "name" && it.key() != "layers" &&
            impl_->registry.findSettings(it.key()) == nullptr)
            return Error{origin + ": unknown key '" + it.key() + "'"};

    Build build(scene, *impl_, false);
    std::vector<SceneObject> newTemplates;
    const LayerTable layersBefore = scene.layers();
    auto fail = [&](const std::string& message) -> Result<void>
    {
        build.rollback();
        scene.layers() = layersBefore;
        for (SceneObject& t : newTemplates)
            impl_->templates.erase(std::remove_if(impl_->templates.begin(), impl_->templates.end(),
                                                  [&](const TemplateEntry& e) { return e.root == t; }),
                                   impl_->templates.end());
        return Error{origin + ": " + message};
    };

    // 0. Layer names, which the objects' "layer" keys use.
    if (doc.contains("layers"))
        if (auto named = applyLayers(scene.layers(), doc["layers"]); !named)
            return fail(named.error());

    // 1. Templates first, so objects may refer to them; all are also built once as checked prototypes, their
    //    objects first and their fields after, so templates may refer to each other in any order.
    impl_->templates.erase(std::remove_if(impl_->templates.begin(), impl_->templates.end(),
                                          [](const TemplateEntry& e) { return !e.root.alive(); }),
                           impl_->templates.end());
    if (doc.contains("templates"))
    {
        if (!doc["templates"].is_array())
            return fail("templates: expected a list");
        Build prototypes(scene, *impl_, true);
        for (std::size_t i = 0; i < doc["templates"].size(); ++i)
        {
            const json& t = doc["templates"][i];
            Location& at = prototypes.locations.emplace_back(Location{nullptr, "templates", i});
            auto made = createObject(prototypes, t, SceneObject(), at, 1, true);
            if (!made)
                return fail(made.error());
            SceneObject root = prototypes.roots.back();
            newTemplates.push_back(root);
            impl_->templates.push_back({root, t});
        }
        if (auto filled = finishBuild(prototypes); !filled)
            return fail(filled.error());
    }
    // 2. Objects, then their fields, then the settings blocks.
    if (doc.contains("objects"))
    {
        if (!doc["objects"].is_array())
            return fail("objects: expected a list");
        for (std::size_t i = 0; i < doc["objects"].size(); ++i)
        {
            Location& at = build.locations.emplace_back(Location{nullptr, "objects", i});
            auto made = createObject(build, doc["objects"][i], SceneObject(), at, 1, false);
            if (!made)
                return fail(made.error());
        }
    }
    if (auto finished = finishBuild(build); !finished)
        return fail(finished.error());
    for (auto it = doc.begin(); it != doc.end(); ++it)
        if (const SettingsInfo* settings = impl_->registry.findSettings(it.key()))
            if (auto applied = applySettings(build, *settings, *it, it.key()); !applied)
                return fail(applied.error());
    return {};
}

Result<std::string> SceneLoader::readSceneFile(const std::string& path)
{
    std::error_code ec;
    if (std::filesystem::is_directory(path, ec))
        return Error{path + ": is a folder, not a scene file"};
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return Error{path + ": cannot read the scene file"};
    // Chunk by chunk up to the limit, so an endless source (a device, a pipe) stops there.
    std::string text;
    char chunk[1 << 16];
    while (in.read(chunk, sizeof chunk) || in.gcount() > 0)
    {
        if (static_cast<std::size_t>(in.gcount()) > kMaxSceneFileBytes - text.size())
            return Error{path + ": the scene file is larger than the " + std::to_string(kMaxSceneFileBytes >> 20) +
                         " MiB a scene may hold"};
        text.append(chunk, static_cast<std::size_t>(in.gcount()));
    }
    if (in.bad())
        return Error{path + ": cannot read the scene file"};
    return text;
}

SceneObject SceneLoader::build(Scene& scene, const SceneObject& templ, glm::vec3 position, glm::quat rotation)
{
    for (const TemplateEntry& entry : impl_->templates)
    {
        if (!(entry.root == templ))
            continue;
        Build copy(scene, *impl_, false, "template " + templ.name());
        Location& at = copy.locations.emplace_back();
        auto made = createObject(copy, entry.data, SceneObject(), at, 1, false);
        if (made)
            made = finishBuild(copy);
        if (!made)
        {
            scene.log().error(made.error());
            copy.rollback();
            return SceneObject();
        }
        SceneObject root = copy.createdRoots.front();
        root.transform().setWorldPose(position, rotation);
        return root;
    }
    scene.log().error("no stored template '" + templ.name() + "'");
    return SceneObject();
}

void SceneLoader::setSceneText(const std::string& name, std::string text, std::string origin)
{
    sceneTexts_[name] = {std::move(text), std::move(origin)};
}

void SceneLoader::attachTo(Scene& scene)
{
    scene.setTemplateBuilder(this);
    scene.setSceneSource(
        [this](Scene& s, const std::string& name)
        {
            auto kept = sceneTexts_.find(name);
            if (kept == sceneTexts_.end())
            {
                auto file = sceneFiles_.find(name);
                const std::string path = file != sceneFiles_.end() ? file->second : sceneFolder_ + "/" + name + ".json";
                Result<std::string> text = readSceneFile(path);
                if (!text)
                {
                    s.log().error("scene '" + name + "' not loaded: " + text.error());
                    return false;
                }
                kept = sceneTexts_.emplace(name, SceneText{std::move(text.value()), path}).first;
            }
            auto loaded = loadText(s, kept->second.text, kept->second.origin);
            if (!loaded)
                s.log().error("scene '" + name + "' not loaded: " + loaded.error());
            return loaded.ok();
        });
}
} // namespace deepshaft
