// Draws a sprite in the world, centred on its object, in the object's xy plane.
#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/render/Material.h"
#include "engine/render/Sprite.h"

namespace engine {

class DrawList;

class SpriteRenderer : public Component {
public:
    Sprite sprite;
    glm::vec4 color{1.0f};
    /// Unlit, transparent, by default.
    std::shared_ptr<Material> material;

    void AppendGeometry(DrawList& list) const;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
