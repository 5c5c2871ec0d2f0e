// ScriptTouch: a script's finger: where a tap on a widget lands, what takes it, and the presses themselves.
#pragma once

#include <string>

#include <glm/glm.hpp>

namespace engine {
class Object;
class Scene;
namespace ui {
class PointerHandler;
}
}  // namespace engine

namespace Tarvo {

/// Presses go through the scene's touch input, so the UI hit-tests them as it does a player's finger.
class ScriptTouch {
public:
    explicit ScriptTouch(engine::Scene& scene) : m_scene(&scene) {}

    struct Aim {
        /// Window pixels, origin top left.
        glm::vec2 pixels{0.0f};
        /// Empty when the touch reaches the target; else "blocked by PATH" or why it cannot be aimed at.
        std::string error;
    };
    /// The centre of the target as drawn now (of its own graphic, else of the first drawn in its tree, with their
    /// scale and turn; of its rectangle when nothing in it is drawn). The touch reaches it when the button it belongs
    /// to (its own or the nearest one above) is what the UI would hand it to, and takes touches; a widget that
    /// is no button is reached when the top-most widget there is it or one of its children.
    Aim At(engine::Object& target) const;
    /// Window pixels of a canvas point (canvas units, origin bottom left), at the canvases' scale.
    glm::vec2 CanvasToPixels(glm::vec2 point) const;

    /// The button a touch on `object` belongs to, as the UI finds it from the widget hit: the object's own
    /// handler or the nearest above it on the same canvas; nullptr for none.
    static engine::ui::PointerHandler* HandlerOf(const engine::Object& object);

    void Down(glm::vec2 pixels) const;
    void Up(glm::vec2 pixels) const;

private:
    glm::vec2 ToPixels(glm::vec2 point, float scale) const;
    engine::Scene* m_scene;
};

}  // namespace Tarvo
