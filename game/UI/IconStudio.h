// IconStudio: draws item pictures from the items' own models, through the renderer into a render target.
#pragma once

#include <memory>

#include "UI/IconRecipe.h"
#include "engine/core/Scene.h"
#include "engine/render/ImageRgba.h"
#include "engine/render/RenderTarget.h"

namespace engine {
class Camera;
class Renderer;
}  // namespace engine

namespace Tarvo {

/// A scene of its own with a camera, a sun and nothing else; each subject is built there, framed, drawn at twice
/// the icon size, read back, halved (smooth edges) and taken down. A live scene becomes the engine's current
/// one, so keep a studio only for a batch of pictures, never across frames. Needs the vehicle content registered
/// and a GL context; without one every picture comes back empty.
class IconStudio {
public:
    /// `size`: pixels per side of the pictures.
    explicit IconStudio(int size);
    ~IconStudio();
    IconStudio(const IconStudio&) = delete;
    IconStudio& operator=(const IconStudio&) = delete;

    /// Whether pictures come out (a GL context exists).
    bool drawsPixels() const;
    /// The picture, transparent around the subject; empty without GL.
    engine::ImageRgba Draw(const IconRecipe& recipe);
    /// A hash of everything the picture of `recipe` is made from (the built meshes, materials and textures, the
    /// pose, the size): the key of a cached copy, which changes whenever the picture would.
    std::uint64_t ContentHash(const IconRecipe& recipe);

private:
    engine::Object& Build(const IconRecipe& recipe);
    void Frame(engine::Object& subject, const IconRecipe& recipe);

    int size_;
    engine::Scene scene_;
    engine::Renderer* renderer_ = nullptr;
    engine::Camera* camera_ = nullptr;
    engine::RenderTarget target_;
};

}  // namespace Tarvo
