/*
 * Lays out a string with its font and appends one world-space quad per glyph, sharing the font's
 * atlas and one material. Awake fills in a missing font and material; empty text or a null font
 * draws nothing.
 */
#include "engine/render/TextMesh.h"

#include <array>

#include "engine/core/Transform.h"
#include "engine/render/ComponentRegistry.h"
#include "engine/render/DrawList.h"

namespace engine {

void TextMesh::Awake() {
    if (!font) font = Font::Default();
    if (!material) {
        material = std::make_shared<Material>(MaterialDef{.name = "Text", .shading = Shading::Unlit,
                                                          .blend = BlendMode::Transparent});
    }
}

void TextMesh::OnEnable() { ComponentRegistry<TextMesh>::Add(this); }
void TextMesh::OnDisable() { ComponentRegistry<TextMesh>::Remove(this); }

void TextMesh::AppendGeometry(DrawList& list) const {
    if (!font || text.empty()) return;
    const glm::mat4& toWorld = transform().localToWorld();
    auto corner = [&](glm::vec2 p, glm::vec2 uv) {
        // Layout positions are scaled by characterSize before the transform, so at 0.5 a glyph
        // corner at x = 4 lands at local x = 2, while its uv is untouched.
        return Vertex{glm::vec3(toWorld * glm::vec4(p * characterSize, 0.0f, 1.0f)), {0.0f, 0.0f, -1.0f}, uv, color};
    };
    for (const GlyphQuad& q : font->Layout(text, alignment)) {
        list.AddQuad({corner(q.min, {q.uv.x, q.uv.y}), corner({q.min.x, q.max.y}, {q.uv.x, q.uv.w}),
                      corner(q.max, {q.uv.z, q.uv.w}), corner({q.max.x, q.min.y}, {q.uv.z, q.uv.y})},
                     font->atlas().get(), material.get());
    }
}

}  // namespace engine
