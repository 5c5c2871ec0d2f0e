// A material: how a surface is shaded, blended and queued, with named float, colour and texture properties.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/Texture.h"

namespace engine {

/// Additive adds the colour (times its alpha) to what lies behind: glows, spray and sparkles.
enum class BlendMode { Opaque, Transparent, Additive };
enum class Shading { Lit, Unlit };

struct MaterialDef {
    std::string name = "Material";
    Shading shading = Shading::Lit;
    BlendMode blend = BlendMode::Opaque;
    /// Whether the horizon fog tints it.
    bool fog = true;
    /// Draw order between queues; -1 picks 2000 for opaque and 3000 for transparent materials.
    int renderQueue = -1;
    /// Hidden behind nearer surfaces of the world; false draws it over whatever came before (world labels, in a
    /// late queue such as kOverlayQueue).
    bool depthTest = true;
    glm::vec4 color{1.0f};
    std::shared_ptr<Texture> texture = nullptr;
};

/// Properties the shader reads:
/// - "_Color" (colour, multiplies texture and vertex colour), "_MainTex" (texture, white when unset);
/// - "_Speed" (float, texture scroll along u in texture widths per second of game time, default 0);
/// - "_Saturation" (float, 0 grey .. 1 as authored, default 1);
/// - "_Opacity" (float, 0..1 multiplies alpha, default 1; seen only on transparent materials);
/// - "_DistanceField" (float, 0 off (default); else the texture's alpha is a signed distance field and the shape
///   drawn is where it exceeds this value, 0.5 being the field's own edge and less growing it outwards, with an
///   edge a screen pixel soft).
/// Other names are stored for game code and ignored by the shader.
class Material {
public:
    explicit Material(MaterialDef def = {});

    const std::string& name() const { return name_; }
    Shading shading() const { return shading_; }
    BlendMode blend() const { return blend_; }
    void SetBlend(BlendMode blend) { blend_ = blend; }
    bool fog() const { return fog_; }
    int renderQueue() const;
    void SetRenderQueue(int queue) { renderQueue_ = queue; }
    bool depthTest() const { return depthTest_; }

    /// A queue after the world's transparent one: labels drawn over the world.
    static constexpr int kOverlayQueue = 4000;

    void SetFloat(std::string_view name, float value);
    float GetFloat(std::string_view name, float fallback = 0.0f) const;
    void SetColor(std::string_view name, glm::vec4 value);
    glm::vec4 GetColor(std::string_view name, glm::vec4 fallback = glm::vec4(1.0f)) const;
    void SetTexture(std::string_view name, std::shared_ptr<Texture> texture);
    const Texture* GetTexture(std::string_view name) const;
    bool HasProperty(std::string_view name) const;

    /// "_Color".
    glm::vec4 color() const { return GetColor("_Color"); }
    void SetColor(glm::vec4 value) { SetColor("_Color", value); }
    /// "_MainTex", or nullptr.
    const Texture* mainTexture() const { return GetTexture("_MainTex"); }

private:
    template <class T>
    using Table = std::vector<std::pair<std::string, T>>;
    template <class T>
    static const T* Find(const Table<T>& table, std::string_view name);
    template <class T>
    static void Put(Table<T>& table, std::string_view name, T value);

    std::string name_;
    Shading shading_;
    BlendMode blend_;
    bool fog_;
    int renderQueue_;
    bool depthTest_;
    Table<float> floats_;
    Table<glm::vec4> colors_;
    Table<std::shared_ptr<Texture>> textures_;
};

}  // namespace engine
