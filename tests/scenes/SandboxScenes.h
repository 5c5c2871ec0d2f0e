// Registered fixture scenes: each fills an empty Scene, for the sandbox run, tests and benchmarks.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

namespace engine {
class Object;
class Scene;
namespace ui {
class Text;
}
}

namespace sandbox {

struct SceneInfo {
    std::string name;
    std::string description;
    std::function<void(engine::Scene&)> build;
};

/// Every registered scene, sorted by name.
std::vector<SceneInfo> Scenes();
const SceneInfo* FindScene(std::string_view name);

/// Registers a scene from a static object in a *Scenes.cpp file: `const SceneRegistrar r{{"name", "what", build}};`
struct SceneRegistrar {
    explicit SceneRegistrar(SceneInfo info);
};

// Builders shared with benchmarks.
/// `count` objects, each with one component whose steps do nothing.
void BuildIdleObjects(engine::Scene& scene, int count);
/// Car model `index` of the catalogue on its wheels, with a paint and a flag, as the vehicle assembles it but
/// without physics, at `at` (local to `parent`). The vehicle content must be registered.
engine::Object* PlaceCar(engine::Scene& scene, glm::vec3 at, int index, engine::Object* parent = nullptr);
/// The main camera, a race camera rig at `position` and the sun.
void AddCamera(engine::Scene& scene, glm::vec3 position);
/// A canvas root (the scene's UI system added on first use).
engine::Object& AddCanvas(engine::Scene& scene);
/// An object with a rectangle under `parent`.
engine::Object& Widget(engine::Scene& scene, const char* name, engine::Object& parent);
/// A text stretched over `parent`, `size` canvas units per em.
engine::ui::Text& Label(engine::Scene& scene, engine::Object& parent, const std::string& text, float size);

}  // namespace sandbox
