// EnviroLook: everything that makes one environment look like itself: palette, ground tones, props and backdrop.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "Core/EnviroType.h"
#include "World/Environments/PropDef.h"

namespace Tarvo {

/// Sky, fog and light of an environment (colours linear 0..1 RGB(A), as the renderer takes them).
struct EnviroSkyDef {
    glm::vec4 top{0.33f, 0.62f, 0.95f, 1.0f};
    glm::vec4 horizon{0.80f, 0.92f, 1.0f, 1.0f};
    /// m from the camera.
    float fogStart = 45.0f;
    float fogEnd = 170.0f;
    glm::vec3 sunColor{1.0f, 0.96f, 0.88f};
    float sunIntensity = 0.75f;
    glm::vec3 ambientSky{0.55f, 0.60f, 0.70f};
    glm::vec3 ambientGround{0.35f, 0.32f, 0.30f};
};

/// One terrain material's texture: value noise between two tones, with `cellsU` cells along the course and
/// `cellsV` across, and optional darker stripes (wheel ruts on the road, strata on the wall) every `stripeEvery`
/// of the texture's height.
struct GroundToneDef {
    glm::vec4 low{0.5f, 0.5f, 0.5f, 1.0f};
    glm::vec4 high{0.7f, 0.7f, 0.7f, 1.0f};
    int cellsU = 96;
    int cellsV = 4;
    float stripeEvery = 0.0f;
    float stripeDepth = 0.0f;
};

/// One parallax layer: a ridge wall facing the camera at `distance` in front of it, with optional props on its
/// crest and an optional flat band (a sea or a lava lake) below it.
struct BackdropLayerDef {
    /// m in front of the camera, along its view.
    float distance = 300.0f;
    /// How much of the camera's motion the layer cancels (0 rides along, 1 stays in the world).
    float speed = 0.05f;
    /// m, camera-local: the crest line's mean height and how far it rises above it.
    float crest = 0.0f;
    float amplitude = 30.0f;
    /// m: typical distance between two crests.
    float wavelength = 120.0f;
    /// 0 rolling hills .. 1 jagged peaks.
    float sharpness = 0.3f;
    std::uint64_t seed = 1;
    glm::vec4 low{0.4f, 0.5f, 0.6f, 1.0f};
    glm::vec4 high{0.6f, 0.7f, 0.8f, 1.0f};
    /// Faces whose centre is above crest + capAbove × amplitude take `cap` (snow, glowing rims).
    glm::vec4 cap{1.0f};
    float capAbove = 2.0f;
    /// Props stood on the crest, cycling through the names, every `propSpacing` m, scaled by `propScale`.
    std::vector<std::string> props = {};
    float propSpacing = 0.0f;
    float propScale = 1.0f;
    /// A flat band from below the view up to `bandTop` (camera-local m) in front of the ridge; alpha 0 for none.
    glm::vec4 band{0.0f};
    float bandTop = 0.0f;
};

struct EnviroLook {
    EnviroType type = EnviroType::Green;
    /// The environment's name in asset names ("Green" → "Background_Green", "Mat_Ground_Green_Top" …).
    std::string name;
    EnviroSkyDef sky;
    /// Road surface, front bevel, back bevel, front slope, front wall: the five terrain sub-meshes.
    std::array<GroundToneDef, 5> ground;
    /// Water, loose rock and mud tones.
    glm::vec4 water{0.2f, 0.5f, 0.8f, 0.7f};
    glm::vec4 rock{0.5f, 0.5f, 0.5f, 1.0f};
    glm::vec4 mud{0.35f, 0.25f, 0.15f, 1.0f};
    /// The decoration set, in catalogue order (then any extra ones).
    std::vector<PropDef> decoration;
    /// Far to near.
    std::vector<BackdropLayerDef> backdrop;

    /// The seven environments, indexed by EnviroType.
    static const std::vector<EnviroLook>& All();
    static const EnviroLook& For(EnviroType type);
};

}  // namespace Tarvo
