// ScriptDump: the widget tree on screen, as text: names, rectangles, texts and buttons.
#pragma once

#include <string>

namespace engine {
class Scene;
}

namespace Tarvo {

class ScriptDump {
public:
    /// One line per active widget, canvases in drawing order, children indented under their parent:
    /// `Name [x y w h]` in canvas units (origin bottom left), then the text in quotes when it shows one and
    /// `button` or `button, not interactable` when it takes touches.
    static std::string Write(engine::Scene& scene);
};

}  // namespace Tarvo
