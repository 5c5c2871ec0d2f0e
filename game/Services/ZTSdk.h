// ZTSdk: starts the service layer for a launch and steps it with the frame loop.
#pragma once

#include <memory>

#include "Services/ServiceSettings.h"
#include "Services/ZTHouseVideoPresenter.h"
#include "engine/core/EngineSystem.h"

namespace engine {
class Scene;
}

namespace Tarvo {

/// One per scene. Its services live as long as it does: destroying the scene ends the launch (ZTRemoteConfig
/// and ZTMediation are shut down).
class ZTSdk final : public engine::EngineSystem {
public:
    /// Starts remote configuration and mediation and adds the layer to `scene` (or restarts the one there).
    static ZTSdk& Initialize(engine::Scene& scene, const ServiceSettings& settings,
                             std::unique_ptr<ZTHouseVideoPresenter> presenter = {});

    ~ZTSdk() override;

    /// After the frame step, so a value or a video that arrives is seen by everyone from the next frame on.
    void Animate(float deltaTime, float unscaledDeltaTime) override;
};

}  // namespace Tarvo
