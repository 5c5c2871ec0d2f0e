/*
 * Ties remote configuration and mediation to one scene system: Initialize finds or adds it and
 * restarts both services, Animate steps configuration before mediation, and the destructor shuts
 * both down. Repeating Initialize on a scene reuses its system.
 */
#include "Services/ZTSdk.h"

#include "Services/ZTMediation.h"
#include "Services/ZTRemoteConfig.h"
#include "engine/core/Scene.h"

namespace Tarvo {

ZTSdk& ZTSdk::Initialize(engine::Scene& scene, const ServiceSettings& settings,
                         std::unique_ptr<ZTHouseVideoPresenter> presenter) {
    ZTSdk* sdk = scene.GetSystem<ZTSdk>();
    if (sdk == nullptr) sdk = &scene.AddSystem<ZTSdk>();
    ZTRemoteConfig::Initialize(scene, settings);
    ZTMediation::Initialize(settings, std::move(presenter));
    return *sdk;
}

ZTSdk::~ZTSdk() {
    ZTRemoteConfig::Shutdown();
    ZTMediation::Shutdown();
}

void ZTSdk::Animate(float /*deltaTime*/, float unscaledDeltaTime) {
    ZTRemoteConfig::Update();
    ZTMediation::Update(unscaledDeltaTime);
}

}  // namespace Tarvo
