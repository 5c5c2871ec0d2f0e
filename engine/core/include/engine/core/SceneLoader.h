// Named scenes built in steps, loaded synchronously or over several frames with progress, and swapped in whole.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/core/Event.h"

namespace engine {

class Object;
class Scene;

/// A scene is a list of build steps; each step fills the scene's root object (objects made under it stay asleep
/// until the whole scene is activated, so a step may rely on nothing having woken yet).
struct SceneDefinition {
    std::string name;
    std::vector<std::function<void(Object& root)>> steps;
};

/// One asynchronous load, as common engines report it: progress climbs to 0.9 while building and holds there
/// until activation is allowed; after activation `isDone` is true and progress is 1.
class SceneLoadOperation {
public:
    float progress() const { return progress_; }
    bool isDone() const { return done_; }
    bool allowSceneActivation = true;
    const std::string& sceneName() const { return name_; }

private:
    friend class SceneLoader;
    std::string name_;
    float progress_ = 0.0f;
    bool done_ = false;
};

/// Builds registered scenes into the live Scene. Loading a scene replaces every root object except the
/// persistent ones (Object::SetPersistent) and those of the scene being loaded.
class SceneLoader : public EngineSystem {
public:
    static SceneLoader& Of(Scene& scene);

    /// Registers (or replaces) a scene definition; its build index is its registration order.
    static void Register(SceneDefinition definition);
    static int BuildIndex(std::string_view name);
    static const SceneDefinition* Definition(int buildIndex);

    explicit SceneLoader(Scene& scene) : scene_(&scene) {}

    /// Builds and activates the scene at once. False (and a log line) for an unknown name.
    bool Load(std::string_view name);
    /// Builds the scene at the end of each frame: one step a frame, or, with a budget (real seconds) while
    /// real-time budgets are on, as many steps as fit in it (at least one), so a cheap scene is not held back
    /// by the frame rate.
    std::shared_ptr<SceneLoadOperation> LoadAsync(std::string_view name, double stepBudget = 0.0);
    std::shared_ptr<SceneLoadOperation> LoadAsync(int buildIndex, double stepBudget = 0.0);
    /// Off by default: a budget measured in wall time would make the frame a scene wakes on depend on the
    /// machine's load, and fixed-step runs (headless races, screenshots, scripts, tests) must replay exactly.
    /// The interactive window turns it on.
    static void UseRealTimeBudgets(bool on);

    /// Name of the last activated scene, empty before the first.
    const std::string& activeSceneName() const { return active_; }
    /// Raised after a scene is activated, with its name.
    Event<const std::string&> onSceneLoaded;

    void EndFrame() override;

private:
    struct Pending {
        const SceneDefinition* definition;
        Object* root;
        std::size_t nextStep;
        double stepBudget;
        std::shared_ptr<SceneLoadOperation> operation;
    };
    Object& BeginBuild(const SceneDefinition& definition);
    void Activate(Object& root, const std::string& name);

    Scene* scene_;
    std::vector<Pending> pending_;
    std::string active_;
};

}  // namespace engine
