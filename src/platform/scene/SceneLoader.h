// Builds scene objects from scene data (JSON) and copies templates at run time.
//
// A document holds "objects" (the scene's root objects), "templates" (objects copied at run time, such as
// the fireball) and "render" (fog and light). Each object has a name, tag, layer, active flag, local
// position / rotation (Euler degrees) / scale, "components" (each with its "type" and field values) and
// "children". References to objects are paths ("/Player/CameraMarker"); {"template": "Fireball"} names a
// template. Control bindings are {"target": path, "call": "GameManager.EnterGame"}.
//
// Everything is checked: an unknown class, field or operation, a wrong type, a dangling reference or a
// missing required field stops the load with one message naming the JSON path, and nothing of that load
// is left in the scene.
#pragma once
#include "platform/core/Result.h"
#include "platform/core/Scene.h"

#include <map>
#include <memory>
#include <string>

namespace deepshaft
{
class ComponentRegistry;
class EngineLog;

class SceneLoader final : public TemplateBuilder
{
public:
    explicit SceneLoader(const ComponentRegistry& registry);
    ~SceneLoader() override;

    // Scene data from text; `origin` names the source in messages.
    Result<void> loadText(Scene& scene, const std::string& text, const std::string& origin);
    Result<void> loadFile(Scene& scene, const std::string& path);

    // Copies a template of a loaded document (TemplateBuilder).
    SceneObject build(Scene& scene, const SceneObject& templ, glm::vec3 position, glm::quat rotation) override;

    // Scene names map to files: a name given here, else `<folder>/<name>.json`.
    void setSceneFolder(std::string folder) { sceneFolder_ = std::move(folder); }
    void setSceneFile(const std::string& name, std::string path) { sceneFiles_[name] = std::move(path); }
    // Installs this loader as the scene's template builder and scene source; errors go to the scene's log.
    void attachTo(Scene& scene);

    struct Impl; // the stored templates; public so the loader's helpers can reach it

private:
    std::unique_ptr<Impl> impl_;
    std::string sceneFolder_;
    std::map<std::string, std::string> sceneFiles_;
};
} // namespace deepshaft
