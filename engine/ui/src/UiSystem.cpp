#include "engine/ui/UiSystem.h"

#include <algorithm>

#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/input/TouchInput.h"
#include "engine/render/ComponentRegistry.h"
#include "engine/render/DrawList.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Mask.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

namespace {
UiRect Intersect(const UiRect& a, const UiRect& b) {
    const glm::vec2 min = glm::max(a.min, b.min);
    return {min, glm::max(min, glm::min(a.max, b.max))};
}
}  // namespace

UiSystem::UiSystem(Scene& scene) : scene_(&scene) {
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
    std::stable_sort(canvases.begin(), canvases.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    const glm::vec2 pixels(viewport());
    for (Canvas* canvas : canvases) {
        const float scale = canvas->ScaleFactor(pixels);
        Visit(canvas->object(), {{0.0f, 0.0f}, canvas->Size(pixels)}, {scale, 1.0f, true, false, {}});
    }
    return nodes_;
}

void UiSystem::Visit(Object& object, const UiRect& parent, Walk walk) {
    if (!object.activeInHierarchy()) return;
    UiRect rect = parent;
    auto* rt = object.GetComponent<RectTransform>();
    if (rt != nullptr && object.GetComponent<Canvas>() == nullptr) rect = rt->Compute(parent);
    if (rt != nullptr) rt->SetComputedRect(rect);
    if (const auto* group = object.GetComponent<CanvasGroup>(); group && group->enabled()) {
        walk.alpha *= group->alpha;
        walk.catchesTouch = walk.catchesTouch && group->blocksRaycasts;
    }
    const auto* mask = object.GetComponent<Mask>();
    const bool masking = mask != nullptr && mask->enabled();
    auto* graphic = object.GetComponent<Graphic>();
    if (graphic != nullptr && graphic->enabled() && (!masking || mask->showMaskGraphic)) {
        nodes_.push_back({graphic, rect, walk.scale, walk.alpha, walk.catchesTouch && graphic->raycastTarget,
                          walk.clipped, walk.clip});
    }
    if (masking) {
        const UiRect pixels{rect.min * walk.scale, rect.max * walk.scale};
        walk.clip = walk.clipped ? Intersect(walk.clip, pixels) : pixels;
        walk.clipped = true;
    }
    if (const auto* layout = object.GetComponent<LayoutGroup>(); layout && layout->enabled()) {
        std::vector<RectTransform*> children;
        for (Object* child : object.children()) {
            if (auto* c = child->GetComponent<RectTransform>(); c && child->activeInHierarchy()) children.push_back(c);
        }
        layout->Arrange(rect, children);
    }
    for (Object* child : object.children()) Visit(*child, rect, walk);
}

void UiSystem::Draw(DrawList& list) {
    for (const Node& node : Layout()) {
        if (node.clipped) {
            const glm::ivec2 min(glm::floor(node.clip.min));
            const glm::ivec2 max(glm::ceil(node.clip.max));
            list.PushClip({min.x, min.y, max.x - min.x, max.y - min.y});
        }
        node.graphic->Draw(list, node.rect, CanvasTransform{node.scale}, node.alpha);
        if (node.clipped) list.PopClip();
    }
}

Graphic* UiSystem::GraphicAt(glm::vec2 windowPixels) {
    const glm::vec2 p{windowPixels.x, static_cast<float>(viewport().y) - windowPixels.y};
    const auto& nodes = Layout();
    for (auto it = nodes.rbegin(); it != nodes.rend(); ++it) {
        if (!it->catchesTouch || (it->clipped && !it->clip.Contains(p))) continue;
        if (it->rect.Contains(p / it->scale)) return it->graphic;
    }
    return nullptr;
}

PointerHandler* UiSystem::HandlerAt(glm::vec2 windowPixels) {
    Graphic* hit = GraphicAt(windowPixels);
    for (Object* o = hit ? &hit->object() : nullptr; o != nullptr; o = o->parent()) {
        if (auto* h = o->GetComponent<PointerHandler>(); h && h->enabled()) return h;
        if (o->GetComponent<Canvas>() != nullptr) break;
    }
    return nullptr;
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
            pressed_ = target != nullptr && target->IsInteractable() ? target : nullptr;
            if (PointerHandler* p = pressed_.get()) p->OnPointerDown(touch.position);
            break;
        }
        case TouchPhase::Moved:
        case TouchPhase::Stationary:
            if (pressed) pressed->OnPointerDrag(touch.position, HandlerAt(touch.position) == pressed);
            break;
        case TouchPhase::Ended:
        case TouchPhase::Canceled:
            if (pressed == nullptr) break;
            pressed_.Reset();
            pressed->OnPointerUp(touch.position);
            if (touch.phase == TouchPhase::Ended && HandlerAt(touch.position) == pressed) {
                focused_ = pressed;
                pressed->OnPointerClick();
            }
            break;
    }
}

}  // namespace engine::ui
