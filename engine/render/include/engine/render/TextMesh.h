// Text placed in the world (name tags, distance flags), drawn from the font atlas facing the camera.
#pragma once

#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/render/Font.h"
#include "engine/render/Material.h"

namespace engine {

class DrawList;

/// Lines of text in the object's xy plane, the first baseline through the object's origin, aligned about it.
class TextMesh : public Component {
public:
    std::string text;
    /// The bundled font when unset.
    std::shared_ptr<Font> font;
    /// Metres per em.
    float characterSize = 1.0f;
    TextAlign alignment = TextAlign::Center;
    glm::vec4 color{1.0f};
    /// Unlit, transparent, the font's atlas, by default.
    std::shared_ptr<Material> material;

    void AppendGeometry(DrawList& list) const;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
