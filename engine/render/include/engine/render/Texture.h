// A texture: RGBA pixels made in code (noise, gradients) or loaded from PNG, uploaded by the renderer on use.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "engine/core/MemoryLedger.h"
#include "engine/render/GpuResource.h"
#include "engine/render/ImageRgba.h"

namespace engine {

enum class TextureFilter { Linear, Nearest };
enum class TextureWrap { Repeat, Clamp };

/// Value noise blended between two colours.
struct NoiseTextureDef {
    int width = 64;
    int height = 64;
    /// Noise cells across the texture at the first octave.
    int cells = 8;
    int octaves = 3;
    std::uint64_t seed = 1;
    glm::vec4 low{0.8f, 0.8f, 0.8f, 1.0f};
    glm::vec4 high{1.0f};
};

class Texture {
public:
    explicit Texture(ImageRgba image, TextureFilter filter = TextureFilter::Linear,
                     TextureWrap wrap = TextureWrap::Repeat);

    /// nullptr and a log line when the file cannot be read.
    static std::shared_ptr<Texture> LoadPng(const std::string& path);
    static std::shared_ptr<Texture> Solid(glm::vec4 color);
    /// A vertical gradient, `top` in the first row; clamped so its ends stay clean.
    static std::shared_ptr<Texture> Gradient(glm::vec4 top, glm::vec4 bottom, int height = 64);
    /// A soft round dot (white, alpha falling to 0 at the rim): particles.
    static std::shared_ptr<Texture> SoftDot(int size = 32);
    static std::shared_ptr<Texture> Noise(const NoiseTextureDef& def = {});
    /// A white rounded square for nine-slicing (panels, buttons, soft shadows): corner radius `radius` texels, its
    /// edge `softness` texels in from the border and alpha falling from 1 to 0 across 2 × `softness` about it
    /// (about 1 gives a sharp anti-aliased edge). Side 2 × (radius + ceil(softness)) + 2 texels.
    static std::shared_ptr<Texture> RoundedBox(int radius, float softness);
    /// A shared 1×1 white texture.
    static const std::shared_ptr<Texture>& White();
    /// A texture whose pixels `make` draws the first time they are needed (uploaded or read), so content that
    /// registers many generated textures pays only for those a scene shows; once uploaded they are let go (the
    /// GPU holds them) and drawn again only if read. `make` should draw width × height pixels.
    static std::shared_ptr<Texture> Deferred(int width, int height, std::function<ImageRgba()> make,
                                             TextureFilter filter = TextureFilter::Linear,
                                             TextureWrap wrap = TextureWrap::Repeat);

    int width() const { return image_.width; }
    int height() const { return image_.height; }
    const ImageRgba& image() const;
    /// Replaces the pixels; the renderer uploads them again.
    void SetImage(ImageRgba image);
    /// Makes a deferred texture's pixels now when the backend has yet to receive them. The renderer calls it for
    /// every texture of a frame before handing the frame over, so `make` never runs inside the backend's drawing
    /// and may itself draw through a renderer of its own (an icon drawn from a model).
    void Prepare() const;
    /// Called by the backend once it holds the pixels: a deferred texture lets its copy go (its `make` can draw
    /// them again); any other keeps it.
    void Uploaded() const;
    TextureFilter filter() const { return filter_; }
    TextureWrap wrap() const { return wrap_; }
    unsigned version() const { return version_; }

    /// The backend's copy.
    mutable GpuSlot gpu;

private:
    /// Counts the pixels held now.
    void Count() const { counted_.Set(image_.pixels.capacity()); }

    mutable ImageRgba image_;
    mutable MemoryLedger::Entry counted_{MemoryKind::TexturePixels};
    std::function<ImageRgba()> make_;
    TextureFilter filter_;
    TextureWrap wrap_;
    unsigned version_ = 1;
};

}  // namespace engine
