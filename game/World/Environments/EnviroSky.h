// EnviroSky: sets the main camera's sky gradient and fog and the sun's light for the environment it belongs to.
#pragma once

#include "World/Environments/EnviroLook.h"
#include "engine/core/Component.h"

namespace Tarvo {

/// Sits on a background, which the level hangs under the main camera: when it wakes it gives that camera (the
/// first Camera among its ancestors, else the scene's main one) and the scene's sun the environment's sky, so the
/// sky changes together with the background.
class EnviroSky : public engine::Component {
public:
    EnviroSkyDef sky;

protected:
    void Start() override;
};

}  // namespace Tarvo
