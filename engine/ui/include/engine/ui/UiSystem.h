// Lays out, draws and routes the touch to every canvas of a scene.
#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "engine/core/EngineSystem.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/UiRect.h"

namespace engine {
class DrawList;
class Object;
class Scene;
}  // namespace engine

namespace engine::ui {

class Canvas;
class Graphic;

/// Draws the canvases through the scene's Renderer overlay, after the 3D scene, lowest sortingOrder first and
/// each tree parent before children, children in sibling order. Each widget is laid out in its parent's frame and
/// then turned and scaled about its pivot by its object's local scale and rotation (x and y rotations foreshorten,
/// as a card flip should) and moved by its local position (canvas units); children inherit it all. A canvas
/// object's own transform is not applied, and a rotated mask clips to its bounding box on screen. The touch
/// (engine::TouchInput) is routed after the frame's input is read and before the components' Update: it reaches
/// the top-most graphic under it that catches touches, and the nearest PointerHandler at or above that graphic
/// handles it.
class UiSystem : public EngineSystem {
public:
    explicit UiSystem(Scene& scene);
    /// The scene's UI system, added on first use.
    static UiSystem& Of(Scene& scene);

    /// The viewport used without a renderer (tests), pixels.
    void SetViewport(glm::ivec2 pixels) { viewport_ = pixels; }
    glm::ivec2 viewport() const;

    /// What a widget takes from the objects above it and its own.
    struct Placement {
        /// From the widget's frame to window pixels (y up): canvas scale and every object's scale, rotation and
        /// offset.
        glm::mat3 toPixels;
        /// Pixels per canvas unit along the widget's larger axis.
        float scale;
        float alpha;
        bool catchesTouch;
        bool clipped;
        /// Pixels, y up.
        UiRect clip;
    };
    /// One widget as laid out for the current viewport, in draw order.
    struct Node : Placement {
        Graphic* graphic;
        /// Canvas units, in the widget's own frame before its turn and scale.
        UiRect rect;
    };
    /// Lays out every canvas for the current viewport and lists the drawn widgets.
    const std::vector<Node>& Layout();
    /// Lays out every canvas and writes its widgets into `list`, window pixels (y up), with masks as clips. The
    /// renderer's overlay calls it each frame.
    void Draw(DrawList& list);
    /// The top-most graphic at window pixels (origin top left), or nullptr.
    Graphic* GraphicAt(glm::vec2 windowPixels);
    /// The handler a touch at window pixels would reach, or nullptr.
    PointerHandler* HandlerAt(glm::vec2 windowPixels);
    /// Gives `handler` the focus a touch on it would: the next touch elsewhere deselects it. The widget focused
    /// before is deselected first; nullptr only deselects.
    void Select(PointerHandler* handler);
    PointerHandler* selected() const { return focused_.get(); }

    void AfterFixedSteps(float interpolation) override;

private:
    void Visit(Object& object, const UiRect& parent, Placement walk);
    void RouteTouch();

    Scene* scene_;
    glm::ivec2 viewport_{1920, 1080};
    std::vector<Node> nodes_;
    Ref<PointerHandler> pressed_;
    Ref<PointerHandler> focused_;
    Subscription overlay_;
};

}  // namespace engine::ui
