/*
 * Lays out the scene's canvases, draws them and routes touches to their handlers. Layout walks the
 * object trees and flattens them into nodes_, with each node holding its graphic, rectangle,
 * transform, fade and clip. Draw runs through that list forwards and GraphicAt backwards, so what
 * is drawn last is hit first. Both rebuild it, so nodes from an earlier call must not be kept.
 * RouteTouch remembers the pressed handler from the start of a touch to its end, and the focused
 * one beyond that.
 */
#include "engine/ui/UiSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/input/TouchInput.h"
#include "engine/render/ComponentRegistry.h"
#include "engine/render/DrawList.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Mask.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

namespace {
UiRect Intersect(const UiRect& a, const UiRect& b) {
    const glm::vec2 min = glm::max(a.min, b.min);
    // Boxes that do not overlap give an empty one instead of a negative size: 0..10 with 20..30
    // becomes 20..20.
    return {min, glm::max(min, glm::min(a.max, b.max))};
}

glm::vec2 Apply(const glm::mat3& m, glm::vec2 p) { return glm::vec2(m * glm::vec3(p, 1.0f)); }

/// The screen box of `rect` under `m`.
UiRect Bounds(const glm::mat3& m, const UiRect& rect) {
    // Starts at one corner and grows, so a turned rectangle gets the upright box around it.
    UiRect box{Apply(m, rect.min), Apply(m, rect.min)};
    for (glm::vec2 corner : {glm::vec2(rect.max.x, rect.min.y), rect.max, glm::vec2(rect.min.x, rect.max.y)}) {
        const glm::vec2 p = Apply(m, corner);
        box.min = glm::min(box.min, p);
        box.max = glm::max(box.max, p);
    }
    return box;
}

/// The object's own placement about `pivot` (canvas units): offset by its local position, then turned and
/// scaled. Most widgets sit still, so the identity is caught first.
bool LocalPlacement(const Transform& t, glm::vec2 pivot, glm::mat3& out) {
    const glm::vec3 offset = t.localPosition();
    const glm::vec3 scale = t.localScale();
    const glm::quat turn = t.localRotation();
    if (offset.x == 0.0f && offset.y == 0.0f && scale.x == 1.0f && scale.y == 1.0f && turn == glm::quat(1, 0, 0, 0)) {
        // out stays unset here, so the caller may read it just after a true result.
        return false;
    }
    // The rotation seen from the front: x and y rotations foreshorten the widget instead of tilting it away.
    const glm::mat3 r = glm::mat3_cast(turn);
    const glm::vec2 ax = glm::vec2(r[0]) * scale.x;
    const glm::vec2 ay = glm::vec2(r[1]) * scale.y;
    // Moves the scaled pivot back in place: pivot 10 at scale 2 would land on 20, so at is 10 - 20
    // = -10 and the pivot stays at 10.
    const glm::vec2 at = pivot + glm::vec2(offset) - ax * pivot.x - ay * pivot.y;
    out = glm::mat3(glm::vec3(ax, 0.0f), glm::vec3(ay, 0.0f), glm::vec3(at, 1.0f));
    return true;
}

float AxisScale(const glm::mat3& m) { return std::max(glm::length(glm::vec2(m[0])), glm::length(glm::vec2(m[1]))); }
}  // namespace

UiSystem::UiSystem(Scene& scene) : scene_(&scene) {
    // With no renderer nothing is drawn, yet layout and hit tests still work from viewport_.
    if (Renderer* renderer = Renderer::Of(scene)) {
        overlay_ = renderer->onOverlay.Join([this](DrawList& list, glm::ivec2) { Draw(list); });
    }
}

UiSystem& UiSystem::Of(Scene& scene) {
    if (auto* ui = scene.GetSystem<UiSystem>()) return *ui;
    return scene.AddSystem<UiSystem>(scene);
}

glm::ivec2 UiSystem::viewport() const {
    const Renderer* renderer = Renderer::Of(*scene_);
    return renderer != nullptr ? renderer->viewport() : viewport_;
}

const std::vector<UiSystem::Node>& UiSystem::Layout() {
    nodes_.clear();
    std::vector<Canvas*> canvases;
    ComponentRegistry<Canvas>::InScene(*scene_, canvases);
    // Lower orders come first and so lie beneath; a stable sort keeps ties in registry order.
    std::stable_sort(canvases.begin(), canvases.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    const glm::vec2 pixels(viewport());
    for (Canvas* canvas : canvases) {
        const float scale = canvas->ScaleFactor(pixels);
        const glm::mat3 toPixels(glm::vec3(scale, 0.0f, 0.0f), glm::vec3(0.0f, scale, 0.0f), glm::vec3(0.0f, 0.0f, 1.0f));
        Visit(canvas->object(), {{0.0f, 0.0f}, canvas->Size(pixels)}, {toPixels, scale, 1.0f, true, false, {}});
    }
    return nodes_;
}

// walk is a copy, so what an object adds reaches its descendants but not its siblings.
void UiSystem::Visit(Object& object, const UiRect& parent, Placement walk) {
    if (!object.activeInHierarchy()) return;
    UiRect rect = parent;
    auto* rt = object.GetComponent<RectTransform>();
    const bool isCanvas = object.GetComponent<Canvas>() != nullptr;
    // A canvas keeps the rectangle it was handed and ignores its own placement.
    if (rt != nullptr && !isCanvas) rect = rt->Compute(parent);
    if (rt != nullptr) rt->SetComputedRect(rect);
    glm::mat3 placement;
    const glm::vec2 pivot = rect.min + rect.size() * (rt != nullptr ? rt->pivot : glm::vec2(0.5f));
    if (!isCanvas && LocalPlacement(object.transform(), pivot, placement)) {
        // The object's own placement acts first, then its ancestors'.
        walk.toPixels = walk.toPixels * placement;
        walk.scale = AxisScale(walk.toPixels);
    }
    if (const auto* group = object.GetComponent<CanvasGroup>(); group && group->enabled()) {
        walk.alpha *= group->alpha;
        // One group that lets touches through switches them off for its whole subtree.
        walk.catchesTouch = walk.catchesTouch && group->blocksRaycasts;
    }
    const auto* mask = object.GetComponent<Mask>();
    const bool masking = mask != nullptr && mask->enabled();
    auto* graphic = object.GetComponent<Graphic>();
    if (graphic != nullptr && graphic->enabled() && (!masking || mask->showMaskGraphic)) {
        Node node{walk, graphic, rect};
        node.catchesTouch = walk.catchesTouch && graphic->raycastTarget;
        nodes_.push_back(node);
    }
    // Comes after the object's own node, so a mask clips its descendants but not its own graphic.
    if (masking) {
        const UiRect pixels = Bounds(walk.toPixels, rect);
        walk.clip = walk.clipped ? Intersect(walk.clip, pixels) : pixels;
        walk.clipped = true;
    }
    if (const auto* layout = object.GetComponent<LayoutGroup>(); layout && layout->enabled()) {
        std::vector<RectTransform*> children;
        for (Object* child : object.children()) {
            auto* c = child->GetComponent<RectTransform>();
            if (c == nullptr || !child->activeInHierarchy()) continue;
            const auto* element = child->GetComponent<LayoutElement>();
            if (element == nullptr || !element->enabled() || !element->ignoreLayout) children.push_back(c);
        }
        // Arrange writes the children's RectTransforms, so it must run before the walk below
        // computes their rectangles.
        layout->Arrange(rect, children);
    }
    for (Object* child : object.children()) Visit(*child, rect, walk);
}

void UiSystem::Draw(DrawList& list) {
    for (const Node& node : Layout()) {
        if (node.clipped) {
            // Rounds outwards to whole pixels: 10.4 to 20.2 becomes 10 to 21, 11 wide.
            const glm::ivec2 min(glm::floor(node.clip.min));
            const glm::ivec2 max(glm::ceil(node.clip.max));
            list.PushClip({min.x, min.y, max.x - min.x, max.y - min.y});
        }
        // Marks where this graphic's vertices begin, so the transform to pixels leaves earlier
        // ones alone.
        const std::size_t first = list.vertices().size();
        node.graphic->Draw(list, node.rect, CanvasTransform{node.scale}, node.alpha);
        if (node.toPixels != glm::mat3(1.0f)) list.TransformVertices(first, node.toPixels);
        if (node.clipped) list.PopClip();
    }
}

Graphic* UiSystem::GraphicAt(glm::vec2 windowPixels) {
    // Touches count y from the top, the layout from the bottom: 100 in an 800-high view becomes
    // 700.
    const glm::vec2 p{windowPixels.x, static_cast<float>(viewport().y) - windowPixels.y};
    const auto& nodes = Layout();
    for (auto it = nodes.rbegin(); it != nodes.rend(); ++it) {
        if (!it->catchesTouch || (it->clipped && !it->clip.Contains(p))) continue;
        // A widget squashed flat (scale 0, or turned edge-on) has no inverse and catches nothing.
        const glm::mat3& m = it->toPixels;
        if (std::abs(m[0][0] * m[1][1] - m[0][1] * m[1][0]) < 1e-6f) continue;
        // Testing in canvas units keeps turned widgets exact, whereas the clip is an upright box.
        if (it->rect.Contains(Apply(glm::inverse(m), p))) return it->graphic;
    }
    return nullptr;
}

PointerHandler* UiSystem::HandlerAt(glm::vec2 windowPixels) {
    Graphic* hit = GraphicAt(windowPixels);
    // Climbs from the graphic to the nearest enabled handler, so a label inside a button finds the
    // button, and goes no higher than the canvas.
    for (Object* o = hit ? &hit->object() : nullptr; o != nullptr; o = o->parent()) {
        if (auto* h = o->GetComponent<PointerHandler>(); h && h->enabled()) return h;
        if (o->GetComponent<Canvas>() != nullptr) break;
    }
    return nullptr;
}

void UiSystem::Select(PointerHandler* handler) {
    PointerHandler* focused = focused_.get();
    if (focused == handler) return;
    // Focus is dropped before OnDeselect, so the handler no longer finds itself selected while it
    // reacts.
    focused_.Reset();
    if (focused != nullptr) focused->OnDeselect();
    if (handler != nullptr) focused_ = *handler;
}

void UiSystem::AfterFixedSteps(float /*interpolation*/) { RouteTouch(); }

void UiSystem::RouteTouch() {
    const TouchInput* input = scene_->GetSystem<TouchInput>();
    if (input == nullptr || input->touchCount() == 0) return;
    const Touch& touch = input->GetTouch();
    PointerHandler* pressed = pressed_.get();
    switch (touch.phase) {
        case TouchPhase::Began: {
            PointerHandler* target = HandlerAt(touch.position);
            if (PointerHandler* focused = focused_.get(); focused && focused != target) {
                focused->OnDeselect();
                focused_.Reset();
            }
            // A target that is not interactable is not remembered, so the rest of the touch does
            // nothing.
            pressed_ = target != nullptr && target->IsInteractable() ? target : nullptr;
            if (PointerHandler* p = pressed_.get()) p->OnPointerDown(touch.position);
            break;
        }
        case TouchPhase::Moved:
        case TouchPhase::Stationary:
            // The handler pressed first keeps the touch even when it slides off; the flag tells it
            // which.
            if (pressed) pressed->OnPointerDrag(touch.position, HandlerAt(touch.position) == pressed);
            break;
        case TouchPhase::Ended:
        case TouchPhase::Canceled:
            if (pressed == nullptr) break;
            // Released before the callbacks, which therefore see no press in progress.
            pressed_.Reset();
            pressed->OnPointerUp(touch.position);
            // A click needs a lift over the same handler; a cancelled touch gets just OnPointerUp.
            if (touch.phase == TouchPhase::Ended && HandlerAt(touch.position) == pressed) {
                focused_ = pressed;
                pressed->OnPointerClick();
            }
            break;
    }
}

}  // namespace engine::ui
