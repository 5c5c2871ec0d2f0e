/*
 * Holds named scene definitions and swaps a scene's contents for one of them. A load creates a
 * dormant root and runs the definition's steps on it; Activate then destroys the other
 * non-persistent roots and wakes the new one. Load does all this in one call, while LoadAsync
 * queues the work for EndFrame to advance, reporting through a shared SceneLoadOperation. The
 * definitions are shared by all loaders, but pending loads and the active name belong to one.
 */
#include "engine/core/SceneLoader.h"

#include <algorithm>
#include <chrono>
#include <deque>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"

namespace engine {

namespace {

bool g_realTimeBudgets = false;
// A deque keeps definitions in place while later ones register.
std::deque<SceneDefinition>& Registry() {
    static std::deque<SceneDefinition> registry;
    return registry;
}
}  // namespace

SceneLoader& SceneLoader::Of(Scene& scene) {
    if (auto* loader = scene.GetSystem<SceneLoader>()) return *loader;
    return scene.AddSystem<SceneLoader>(scene);
}

// Replacing in place keeps the definition's build index and its address, which pending loads hold.
void SceneLoader::Register(SceneDefinition definition) {
    auto& registry = Registry();
    auto it = std::find_if(registry.begin(), registry.end(),
                           [&](const SceneDefinition& d) { return d.name == definition.name; });
    if (it != registry.end()) {
        *it = std::move(definition);
    } else {
        registry.push_back(std::move(definition));
    }
}

int SceneLoader::BuildIndex(std::string_view name) {
    const auto& registry = Registry();
    for (std::size_t i = 0; i < registry.size(); ++i) {
        if (registry[i].name == name) return static_cast<int>(i);
    }
    return -1;
}

const SceneDefinition* SceneLoader::Definition(int buildIndex) {
    const auto& registry = Registry();
    if (buildIndex < 0 || static_cast<std::size_t>(buildIndex) >= registry.size()) return nullptr;
    return &registry[static_cast<std::size_t>(buildIndex)];
}

Object& SceneLoader::BeginBuild(const SceneDefinition& definition) {
    return scene_->CreateDormantRoot(definition.name);
}

void SceneLoader::Activate(Object& root, const std::string& name) {
    for (Object* other : scene_->RootObjects()) {
        if (other != &root && !other->persistent()) other->Destroy();
    }
    // The old scene goes before the new one wakes, so no singleton meets its predecessor.
    scene_->FlushDestroyed();
    scene_->WakeDormantRoot(root);
    active_ = name;
    onSceneLoaded.Raise(name);
}

bool SceneLoader::Load(std::string_view name) {
    const SceneDefinition* definition = Definition(BuildIndex(name));
    if (definition == nullptr) {
        Log::Error("Unknown scene: ", name);
        return false;
    }
    Object& root = BeginBuild(*definition);
    for (const auto& step : definition->steps) step(root);
    Activate(root, definition->name);
    return true;
}

std::shared_ptr<SceneLoadOperation> SceneLoader::LoadAsync(std::string_view name, double stepBudget) {
    return LoadAsync(BuildIndex(name), stepBudget);
}

// The dormant root is created here at once; the steps wait for EndFrame. An unknown name arrives
// as index -1 and ends in nullptr.
std::shared_ptr<SceneLoadOperation> SceneLoader::LoadAsync(int buildIndex, double stepBudget) {
    const SceneDefinition* definition = Definition(buildIndex);
    if (definition == nullptr) {
        Log::Error("Unknown scene: ", buildIndex);
        return nullptr;
    }
    auto operation = std::make_shared<SceneLoadOperation>();
    operation->name_ = definition->name;
    pending_.push_back({definition, &BeginBuild(*definition), 0, stepBudget, operation});
    return operation;
}

void SceneLoader::UseRealTimeBudgets(bool on) { g_realTimeBudgets = on; }

void SceneLoader::EndFrame() {
    if (pending_.empty()) return;
    Pending& p = pending_.front();
    const std::size_t total = p.definition->steps.size();
    if (p.nextStep < total) {
        const auto start = std::chrono::steady_clock::now();
        // At least one step runs per call, and exactly one when real-time budgets are off. The
        // budget is checked between steps, so a slow step can overrun it.
        do {
            p.definition->steps[p.nextStep++](*p.root);
        } while (g_realTimeBudgets && p.nextStep < total &&
                 std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() < p.stepBudget);
        // With four steps, progress reads 0.225 after the first and 0.9 after the last. Activation
        // waits for a later call, even if it is already allowed.
        p.operation->progress_ = 0.9f * static_cast<float>(p.nextStep) / static_cast<float>(total);
        return;
    }
    p.operation->progress_ = 0.9f;
    if (!p.operation->allowSceneActivation) return;
    // Copied and removed before Activate, whose callbacks may queue further loads. done_ is set
    // only afterwards, so onSceneLoaded listeners still see the operation as unfinished.
    Pending done = p;
    pending_.erase(pending_.begin());
    Activate(*done.root, done.definition->name);
    done.operation->progress_ = 1.0f;
    done.operation->done_ = true;
}

}  // namespace engine
