/*
 * Works out where a finger must land on a widget and whether the UI would give it the touch.
 * Aiming takes a pixel from the current layout, asks the UI system what lies there, and returns a
 * mismatch as text without pressing. The caller passes the pixel on to the press and release
 * calls, which go straight to the scene's touch input.
 */
#include "Script/ScriptTouch.h"

#include <vector>

#include "Script/ScriptFinder.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/input/TouchInput.h"
#include "engine/render/ComponentRegistry.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace Tarvo {

namespace {

// The root counts as inside itself; a null object is inside nothing.
bool IsWithin(const engine::Object* object, const engine::Object& root) {
    for (; object != nullptr; object = object->parent()) {
        if (object == &root) return true;
    }
    return false;
}

}  // namespace

engine::ui::PointerHandler* ScriptTouch::HandlerOf(const engine::Object& object) {
    for (const engine::Object* o = &object; o != nullptr; o = o->parent()) {
        if (auto* h = o->GetComponent<engine::ui::PointerHandler>(); h && h->enabled()) return h;
        // Tested after the handler, so a handler on the canvas's own object still counts while
        // those above it do not.
        if (o->GetComponent<engine::ui::Canvas>() != nullptr) break;
    }
    return nullptr;
}

ScriptTouch::Aim ScriptTouch::At(engine::Object& target) const {
    const std::string path = ScriptFinder::PathOf(target);
    const auto* rect = target.GetComponent<engine::ui::RectTransform>();
    const auto* canvas = target.GetComponentInParent<engine::ui::Canvas>();
    if (rect == nullptr || canvas == nullptr) return {{}, path + " is not a widget on a canvas"};

    engine::ui::UiSystem& ui = engine::ui::UiSystem::Of(*m_scene);
    const glm::vec2 viewport(ui.viewport());
    // Fallback for a target with nothing drawn; the loop below overwrites it once it finds a
    // graphic in the target's tree.
    glm::vec2 pixels = ToPixels(rect->rect().center(), canvas->ScaleFactor(viewport));
    // Where it is drawn: the first widget drawn in its tree (its own graphic when it has one), scaled and turned.
    for (const engine::ui::UiSystem::Node& node : ui.Layout()) {
        if (!IsWithin(&node.graphic->object(), target)) continue;
        const glm::vec2 drawn(node.toPixels * glm::vec3(node.rect.center(), 1.0f));
        // Drawn positions count y from the bottom, window pixels from the top: in a viewport 1080
        // high, a drawn y of 300 becomes 780.
        pixels = {drawn.x, viewport.y - drawn.y};
        break;
    }
    if (pixels.x < 0.0f || pixels.y < 0.0f || pixels.x > viewport.x || pixels.y > viewport.y) {
        return {pixels, path + " is off the screen"};
    }
    const engine::ui::Graphic* hit = ui.GraphicAt(pixels);
    const engine::Object* hitObject = hit != nullptr ? &hit->object() : nullptr;
    if (engine::ui::PointerHandler* wanted = HandlerOf(target)) {
        engine::ui::PointerHandler* got = ui.HandlerAt(pixels);
        // A finger on a disabled button does nothing; in a script that is a mistake worth stopping at.
        if (got == wanted && !wanted->IsInteractable()) {
            return {pixels, ScriptFinder::PathOf(wanted->object()) + " is not interactable"};
        }
        if (got == wanted) return {pixels, {}};
        // When another handler would win, the error names its object rather than the graphic under
        // the finger.
        if (got != nullptr) hitObject = &got->object();
    } else if (hitObject == nullptr || IsWithin(hitObject, target)) {
        return {pixels, {}};
    }
    if (hitObject == nullptr) return {pixels, "nothing at the centre of " + path + " takes the touch"};
    return {pixels, "blocked by " + ScriptFinder::PathOf(*hitObject)};
}

glm::vec2 ScriptTouch::CanvasToPixels(glm::vec2 point) const {
    const glm::vec2 viewport(engine::ui::UiSystem::Of(*m_scene).viewport());
    std::vector<engine::ui::Canvas*> canvases;
    engine::ComponentRegistry<engine::ui::Canvas>::InScene(*m_scene, canvases);
    // The first canvas found sets the scale for the point; with no canvas, one unit is one pixel.
    return ToPixels(point, canvases.empty() ? 1.0f : canvases.front()->ScaleFactor(viewport));
}

glm::vec2 ScriptTouch::ToPixels(glm::vec2 point, float scale) const {
    const float height = static_cast<float>(engine::ui::UiSystem::Of(*m_scene).viewport().y);
    // At scale 2 in a viewport 1080 high, (100, 50) becomes (200, 980).
    return {point.x * scale, height - point.y * scale};
}

void ScriptTouch::Down(glm::vec2 pixels) const { engine::TouchInput::Of(*m_scene).PointerDown(pixels); }

void ScriptTouch::Up(glm::vec2 pixels) const { engine::TouchInput::Of(*m_scene).PointerUp(pixels); }

}  // namespace Tarvo
