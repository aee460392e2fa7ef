// Scene data loading. Sections: document and objects | references | field values | templates.
#include "platform/scene/SceneLoader.h"

#include "platform/core/MathUtil.h"
#include "platform/core/Layers.h"
#include "platform/core/ComponentSchema.h"
#include "platform/scene/JsonFields.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <fstream>
#include <sstream>
#include <unordered_map>

namespace deepshaft
{
using nlohmann::json;

namespace
{
struct PendingComponent
{
    SceneObject object;
    std::unique_ptr<Component> component;
    const ClassInfo* info;
    const json* data;
    std::string path;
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
    Build(Scene& s, SceneLoader::Impl& i, bool templates) : scene(s), impl(i), asTemplate(templates) {}

    Scene& scene;
    SceneLoader::Impl& impl;
    bool asTemplate;
    std::vector<SceneObject> createdRoots;
    std::unordered_map<std::string, SceneObject> paths;
    std::unordered_map<const ObjectNode*, std::vector<std::string>> classesOn;
    std::vector<PendingComponent> pending;

    Result<SceneObject> resolve(const json& value, const std::string& where) override;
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
    if (auto it = paths.find(path); it != paths.end())
        return it->second;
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

Result<void> createObject(Build& build, const json& data, SceneObject parent, const std::string& parentPath,
                          const std::string& where, bool templateRoot)
{
    static const char* const kObjectKeys[] = {"name",  "tag",        "layer",      "active",  "position",
                                              "rotation", "scale",   "components", "children"};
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
    const std::string path = parentPath + "/" + name;
    build.paths.emplace(path, object);
    if (data.contains("tag"))
    {
        if (!data["tag"].is_string())
            return Error{where + ".tag: expected text"};
        object.setTag(data["tag"].get<std::string>());
    }
    if (data.contains("layer"))
    {
        const int layer = data["layer"].is_string() ? layerIndex(data["layer"].get<std::string>()) : -1;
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
            const std::string at = where + ".components[" + std::to_string(i) + "]";
            if (!comps[i].is_object() || !comps[i].contains("type") || !comps[i]["type"].is_string())
                return Error{at + ": expected an object with a \"type\""};
            const std::string type = comps[i]["type"].get<std::string>();
            const ClassInfo* info = build.impl.registry.find(type);
            if (info == nullptr)
                return Error{at + ".type: unknown component class '" + type + "'"};
            build.classesOn[object.node()].push_back(type);
            build.pending.push_back({object, info->make(), info, &comps[i], at});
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
            auto made = createObject(build, children[i], object, path, where + ".children[" + std::to_string(i) + "]",
                                     false);
            if (!made)
                return made;
        }
    }
    return {};
}

Result<void> fillComponent(Build& build, const PendingComponent& p, Component& component)
{
    const json& data = *p.data;
    for (auto it = data.begin(); it != data.end(); ++it)
    {
        const std::string& key = it.key();
        if (key == "type")
            continue;
        const std::string at = p.path + "." + key;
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
            return Error{p.path + ": " + p.info->name + " needs the field '" + field.name + "'"};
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

SceneLoader::SceneLoader(const ComponentRegistry& registry) : impl_(std::make_unique<Impl>(registry))
{
}

SceneLoader::~SceneLoader() = default;

Result<void> SceneLoader::loadText(Scene& scene, const std::string& text, const std::string& origin)
{
    json doc;
    try
    {
        doc = json::parse(text);
    }
    catch (const json::exception& e)
    {
        return Error{origin + ": not valid JSON: " + e.what()};
    }
    if (!doc.is_object())
        return Error{origin + ": expected an object at the top"};
    for (auto it = doc.begin(); it != doc.end(); ++it)
        if (it.key() != "objects" && it.key() != "templates" && it.key() != "name" &&
            impl_->registry.findSettings(it.key()) == nullptr)
            return Error{origin + ": unknown key '" + it.key() + "'"};

    Build build(scene, *impl_, false);
    std::vector<SceneObject> newTemplates;
    auto fail = [&](const std::string& message) -> Result<void> {
        build.rollback();
        for (SceneObject& t : newTemplates)
            impl_->templates.erase(std::remove_if(impl_->templates.begin(), impl_->templates.end(),
                                                  [&](const TemplateEntry& e) { return e.root == t; }),
                                   impl_->templates.end());
        return Error{origin + ": " + message};
    };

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
            auto made = createObject(prototypes, t, SceneObject(), "", "templates[" + std::to_string(i) + "]", true);
            if (!made)
                return fail(made.error());
            SceneObject root = prototypes.paths.at("/" + t["name"].get<std::string>());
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
            auto made = createObject(build, doc["objects"][i], SceneObject(), "", "objects[" + std::to_string(i) + "]",
                                     false);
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

Result<void> SceneLoader::loadFile(Scene& scene, const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return Error{path + ": cannot read the scene file"};
    std::stringstream text;
    text << in.rdbuf();
    return loadText(scene, text.str(), path);
}

SceneObject SceneLoader::build(Scene& scene, const SceneObject& templ, glm::vec3 position, glm::quat rotation)
{
    for (const TemplateEntry& entry : impl_->templates)
    {
        if (!(entry.root == templ))
            continue;
        Build copy(scene, *impl_, false);
        auto made = createObject(copy, entry.data, SceneObject(), "", "template " + templ.name(), false);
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

void SceneLoader::attachTo(Scene& scene)
{
    scene.setTemplateBuilder(this);
    scene.setSceneSource([this](Scene& s, const std::string& name) {
        auto it = sceneFiles_.find(name);
        const std::string path = it != sceneFiles_.end() ? it->second : sceneFolder_ + "/" + name + ".json";
        auto loaded = loadFile(s, path);
        if (!loaded)
            s.log().error("scene '" + name + "' not loaded: " + loaded.error());
        return loaded.ok();
    });
}
} // namespace deepshaft
