// BackdropBuilder: builds an environment's parallax background (a ParallaxManager with one layer per ridge).
#pragma once

#include <functional>
#include <memory>
#include <string_view>

#include "World/Environments/EnviroLook.h"

namespace engine {
class Mesh;
class Object;
}  // namespace engine

namespace Tarvo {

class BackdropBuilder {
public:
    /// m: how far along x a race may take the camera; the layers are long enough to slide that far.
    static constexpr float kCourseReach = 2500.0f;

    /// Fills a background template's root: ParallaxManager, EnviroSky and a ParallaxElement child per layer.
    static void Build(engine::Object& root, const EnviroLook& look);
    /// The mesh of one layer, in its own frame (facing -z, the camera looking at it from its origin).
    static std::shared_ptr<engine::Mesh> LayerMesh(const BackdropLayerDef& layer);
    /// The crest height of `layer` at local x (m): deterministic rolling or jagged noise.
    static float Crest(const BackdropLayerDef& layer, float x);
};

}  // namespace Tarvo
