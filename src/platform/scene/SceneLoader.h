// Builds scene objects from scene data (JSON) and copies templates at run time.
//
// A document holds "objects" (the scene's root objects), "templates" (objects copied at run time, such as
// the fireball), "render" (fog and light) and "layers" (layer names and numbers, {"Surface": 8}; the
// names a scene gives replace the defaults of those numbers, see Layers.h). Each object has a name, tag, layer, active
// flag, local position / rotation (Euler degrees) / scale, "components" (each with its "type" and field values) and
// "children". References to objects are paths ("/Player/CameraMarker"); {"template": "Fireball"} names a
// template. Control bindings are {"target": path, "call": "GameManager.EnterGame"}.
//
// Everything is checked: an unknown class, field or operation, a wrong type, a dangling reference or a
// missing required field stops the load with one message naming the JSON path, and nothing of that load
// is left in the scene.
//
// Scene data is outside input, so its size is bounded too: a file holds at most kMaxSceneFileBytes,
// objects nest at most kMaxObjectDepth levels (a root object is level 1), and no JSON value nests deeper
// than kMaxJsonDepth levels. Past a limit the load stops with a message naming the JSON path. Nothing
// recurses deeper than these limits, and memory grows linearly with the data.
#pragma once
#include "platform/core/Result.h"
#include "platform/core/Scene.h"

#include <cstddef>
#include <map>
#include <memory>
#include <string>

namespace deepshaft
{
constexpr std::size_t kMaxSceneFileBytes = std::size_t{64} * 1024 * 1024;
constexpr std::size_t kMaxObjectDepth = 256;
constexpr std::size_t kMaxJsonDepth = 1024;

class ComponentRegistry;
class EngineLog;

class SceneLoader final : public TemplateBuilder
{
  public:
    explicit SceneLoader(const ComponentRegistry& registry);
    ~SceneLoader() override;

    // Scene data from text; `origin` names the source in messages.
    Result<void> loadText(Scene& scene, const std::string& text, const std::string& origin);
    // A scene file's text; an error for a file that cannot be read or is larger than kMaxSceneFileBytes.
    static Result<std::string> readSceneFile(const std::string& path);

    // Copies a template of a loaded document (TemplateBuilder).
    SceneObject build(Scene& scene, const SceneObject& templ, glm::vec3 position, glm::quat rotation) override;

    // Scene names map to files: a name given here, else `<folder>/<name>.json`. Each file is read once, at
    // its first load, and every later load of that scene uses the text kept then: a pipe can be read only
    // once, and a file removed or changed during a run must not take the scene away.
    void setSceneFolder(std::string folder) { sceneFolder_ = std::move(folder); }
    void setSceneFile(const std::string& name, std::string path) { sceneFiles_[name] = std::move(path); }
    // A scene's text read already (the executables read a scene file given to them to check it first);
    // `origin` names it in messages.
    void setSceneText(const std::string& name, std::string text, std::string origin);
    // Installs this loader as the scene's template builder and scene source; errors go to the scene's log.
    void attachTo(Scene& scene);

    struct Impl; // the stored templates; public so the loader's helpers can reach it

  private:
    std::unique_ptr<Impl> impl_;
    std::string sceneFolder_;
    std::map<std::string, std::string> sceneFiles_;
    struct SceneText
    {
        std::string text;
        std::string origin;
    };
    std::map<std::string, SceneText> sceneTexts_;
};
} // namespace deepshaft
