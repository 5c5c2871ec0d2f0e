/*
 * Copies the environment's sky, fog and light values into a camera and the sun when Start runs, so
 * `sky` must be filled in before then.
 */
#include "World/Environments/EnviroSky.h"

#include "engine/core/Object.h"
#include "engine/render/Camera.h"
#include "engine/render/DirectionalLight.h"

namespace Tarvo {

void EnviroSky::Start() {
    engine::Camera* camera = object().GetComponentInParent<engine::Camera>();
    if (camera == nullptr) camera = engine::Camera::Main(scene());
    if (camera != nullptr) {
        camera->skyTop = sky.top;
        camera->skyHorizon = sky.horizon;
        camera->fogStart = sky.fogStart;
        camera->fogEnd = sky.fogEnd;
    }
    // Independent of the camera above: a scene without one still gets its light.
    if (engine::DirectionalLight* sun = engine::DirectionalLight::Main(scene())) {
        sun->color = sky.sunColor;
        sun->intensity = sky.sunIntensity;
        sun->ambientSky = sky.ambientSky;
        sun->ambientGround = sky.ambientGround;
    }
}

}  // namespace Tarvo
