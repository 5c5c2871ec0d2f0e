/*
 * Turns a sprite into one quad of world-space vertices appended to a DrawList. Awake supplies a
 * transparent unlit material when none is assigned, enabling and disabling add and remove the
 * component in the registry, and a sprite without a texture adds nothing.
 */
#include "engine/render/SpriteRenderer.h"

#include <array>

#include "engine/core/Transform.h"
#include "engine/render/ComponentRegistry.h"
#include "engine/render/DrawList.h"

namespace engine {

void SpriteRenderer::Awake() {
    if (!material) {
        material = std::make_shared<Material>(MaterialDef{.name = "Sprite", .shading = Shading::Unlit,
                                                          .blend = BlendMode::Transparent});
    }
}

void SpriteRenderer::OnEnable() { ComponentRegistry<SpriteRenderer>::Add(this); }
void SpriteRenderer::OnDisable() { ComponentRegistry<SpriteRenderer>::Remove(this); }

void SpriteRenderer::AppendGeometry(DrawList& list) const {
    if (!sprite.texture) return;
    const glm::vec2 half = sprite.worldSize() * 0.5f;
    const glm::mat4& toWorld = transform().localToWorld();
    const glm::vec4 uv = sprite.uv;
    auto corner = [&](float x, float y, float u, float v) {
        return Vertex{glm::vec3(toWorld * glm::vec4(x, y, 0.0f, 1.0f)), {0.0f, 0.0f, -1.0f}, {u, v}, color};
    };
    // Corners run bottom-left, top-left, top-right, bottom-right in local space, pairing uv.x and
    // uv.y with the low corner and uv.z and uv.w with the high one.
    list.AddQuad({corner(-half.x, -half.y, uv.x, uv.y), corner(-half.x, half.y, uv.x, uv.w),
                  corner(half.x, half.y, uv.z, uv.w), corner(half.x, -half.y, uv.z, uv.y)},
                 sprite.texture.get(), material.get());
}

}  // namespace engine
