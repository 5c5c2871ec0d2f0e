#include "World/ParallaxManager.h"

#include <algorithm>

#include "World/Level.h"
#include "engine/core/EngineSystem.h"
#include "engine/core/Scene.h"

namespace Tarvo {

namespace {

/// Steps the backgrounds of one scene at the after-movement phase. Systems run in the order they were added, so
/// this one, added when the first background wakes, comes after the renderer that places the main camera.
class ParallaxSystem : public engine::EngineSystem {
public:
    static ParallaxSystem& Of(engine::Scene& scene) {
        if (auto* system = scene.GetSystem<ParallaxSystem>()) return *system;
        return scene.AddSystem<ParallaxSystem>();
    }
    void Add(ParallaxManager* manager) { managers_.push_back(manager); }
    void Remove(ParallaxManager* manager) { std::erase(managers_, manager); }
    void AfterLateUpdate() override {
        // A layer's step never creates or destroys a background, so the list is stable while it is walked.
        for (ParallaxManager* manager : managers_) manager->StepLayers();
    }

private:
    std::vector<ParallaxManager*> managers_;
};

}  // namespace

void ParallaxManager::Awake() {
    SetGlobalSpeed(1.0f);
    Listen(Level::OnBackgroundSpawned, [this](engine::Object& background, float speed) {
        if (&background == &object()) SetGlobalSpeed(speed);
    });
}

void ParallaxManager::OnEnable() { ParallaxSystem::Of(scene()).Add(this); }

void ParallaxManager::OnDisable() { ParallaxSystem::Of(scene()).Remove(this); }

void ParallaxManager::SetGlobalSpeed(float value) {
    m_globalSpeed = value;
    for (auto& element : m_parallaxElements) {
        if (ParallaxElement* layer = element.get()) layer->MultiplySpeed(value);
    }
}

void ParallaxManager::StepLayers() {
    for (auto& element : m_parallaxElements) {
        ParallaxElement* layer = element.get();
        if (layer != nullptr && layer->isActiveAndEnabled()) layer->Step();
    }
}

}  // namespace Tarvo
