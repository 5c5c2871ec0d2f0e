#include "World/Environments/BackdropBuilder.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "World/Environments/EnviroSky.h"
#include "World/Environments/LowPolyBuilder.h"
#include "World/Environments/PropBuilder.h"
#include "World/ParallaxManager.h"
#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"

namespace Tarvo {

namespace {

/// Half the width the race camera sees at one metre of distance, with a margin (40° lens, up to 21:9 screens).
constexpr float kHalfWidthPerMetre = 0.95f;
/// m: faces of the ridges are about this fraction of a wavelength wide, which keeps them faceted.
constexpr float kFacetsPerWavelength = 5.0f;
/// How much unlit backdrop faces darken when they turn from the sun.
constexpr float kBackdropShade = 0.35f;

float Hash(std::uint64_t seed, int i) {
    engine::Random random(seed * 0x9E3779B97F4A7C15ULL + static_cast<std::uint64_t>(i) * 0xBF58476D1CE4E5B9ULL);
    return random.Value();
}

/// 1D value noise with smoothstep interpolation, 0..1.
float Noise(std::uint64_t seed, float x) {
    const float cell = std::floor(x);
    const int i = static_cast<int>(cell);
    const float t = x - cell;
    const float s = t * t * (3.0f - 2.0f * t);
    return Hash(seed, i) + (Hash(seed, i + 1) - Hash(seed, i)) * s;
}

glm::vec4 LayerColor(const BackdropLayerDef& layer, float y) {
    if (y > layer.crest + layer.capAbove * layer.amplitude) return layer.cap;
    const float t = std::clamp((y - (layer.crest - layer.amplitude)) / (2.0f * layer.amplitude), 0.0f, 1.0f);
    return glm::mix(layer.low, layer.high, t);
}

void AddProps(LowPolyBuilder& builder, const BackdropLayerDef& layer, float x0, float x1) {
    if (layer.props.empty() || layer.propSpacing <= 0.0f) return;
    int index = 0;
    for (float x = x0; x < x1; x += layer.propSpacing, ++index) {
        const std::string& name = layer.props[static_cast<std::size_t>(index) % layer.props.size()];
        const EnviroLook* owner = nullptr;
        for (const EnviroLook& look : EnviroLook::All()) {
            for (const PropDef& prop : look.decoration) {
                if (prop.name == name) owner = &look;
            }
        }
        if (owner == nullptr) continue;
        // Sway the spacing and size a little so the row does not read as a fence.
        const float jitter = Hash(layer.seed + 7, index);
        const float px = x + (jitter - 0.5f) * 0.6f * layer.propSpacing;
        const float scale = layer.propScale * (0.8f + 0.4f * Hash(layer.seed + 11, index));
        const glm::mat4 place = Place({px, BackdropBuilder::Crest(layer, px) - 0.3f * scale, -0.5f},
                                      {0.0f, 360.0f * jitter, 0.0f}, glm::vec3(scale));
        for (const PropDef& prop : owner->decoration) {
            if (prop.name == name) PropBuilder::Add(builder, prop, place);
        }
    }
}

}  // namespace

float BackdropBuilder::Crest(const BackdropLayerDef& layer, float x) {
    const float u = x / std::max(layer.wavelength, 1.0f);
    const float rolling = 0.65f * Noise(layer.seed, u) + 0.35f * Noise(layer.seed + 1, u * 2.3f);
    // Ridged noise folds the rolling shape into sharp peaks.
    const float peaks = 1.0f - std::abs(2.0f * rolling - 1.0f);
    const float shape = glm::mix(rolling, peaks * peaks, layer.sharpness);
    return layer.crest + layer.amplitude * (2.0f * shape - 1.0f);
}

std::shared_ptr<engine::Mesh> BackdropBuilder::LayerMesh(const BackdropLayerDef& layer) {
    const float halfView = layer.distance * kHalfWidthPerMetre;
    const float x0 = -halfView;
    // The camera runs towards +x, so the layer slides left against it: it reaches further to the right.
    const float x1 = halfView + layer.speed * kCourseReach;
    const float bottom = layer.crest - layer.amplitude - layer.distance;
    const int columns = static_cast<int>((x1 - x0) / std::max(layer.wavelength, 1.0f) * kFacetsPerWavelength);
    LowPolyBuilder builder(kBackdropShade);
    builder.Ridge(x0, x1, columns, bottom, [&](float x) { return Crest(layer, x); },
                  [&](float y) { return LayerColor(layer, y); });
    if (layer.band.a > 0.0f) {
        builder.Quad({x0, bottom, -1.0f}, {x0, layer.bandTop, -1.0f}, {x1, layer.bandTop, -1.0f}, {x1, bottom, -1.0f},
                     layer.band);
    }
    AddProps(builder, layer, x0, x1);
    return builder.Build(3);
}

void BackdropBuilder::Build(engine::Object& root, const EnviroLook& look) {
    auto& manager = root.AddComponent<ParallaxManager>();
    root.AddComponent<EnviroSky>().sky = look.sky;
    int index = 0;
    for (const BackdropLayerDef& layer : look.backdrop) {
        engine::Object& child = root.scene().CreateObject("Layer " + std::to_string(index++), &root);
        child.transform().SetLocalPosition({0.0f, 0.0f, layer.distance});
        child.AddComponent<engine::MeshRenderer>(LayerMesh(layer), PropBuilder::UnlitMaterials());
        auto& element = child.AddComponent<ParallaxElement>();
        element.m_speedParallax = layer.speed;
        manager.m_parallaxElements.emplace_back(element);
    }
}

}  // namespace Tarvo
