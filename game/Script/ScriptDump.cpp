/*
 * Writes the active widget tree as indented text. Write brings the layout up to date, sorts the
 * scene's canvases and starts WriteObject at each outermost one, which then recurses through the
 * children and appends to a single string.
 */
#include "Script/ScriptDump.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/render/ComponentRegistry.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"

namespace Tarvo {

namespace {

// Rounds to the nearest whole unit, halves away from zero, so 10.5 reads 11.
std::string Whole(float value) { return std::to_string(std::lround(value)); }

void WriteObject(const engine::Object& object, int depth, std::string& out) {
    // Returning here drops the whole subtree, and so does a missing RectTransform below.
    if (!object.activeInHierarchy() || object.isDestroying()) return;
    const auto* rect = object.GetComponent<engine::ui::RectTransform>();
    if (rect == nullptr) return;
    const engine::ui::UiRect& r = rect->rect();
    out += std::string(static_cast<std::size_t>(depth) * 2, ' ') + object.name() + " [" + Whole(r.min.x) + " " +
           Whole(r.min.y) + " " + Whole(r.size().x) + " " + Whole(r.size().y) + "]";
    if (const auto* text = object.GetComponent<engine::ui::Text>(); text && text->enabled()) {
        out += " \"" + text->text + "\"";
    }
    if (const auto* handler = object.GetComponent<engine::ui::PointerHandler>(); handler && handler->enabled()) {
        out += handler->IsInteractable() ? " button" : " button, not interactable";
    }
    out += '\n';
    for (const engine::Object* child : object.children()) WriteObject(*child, depth + 1, out);
}

}  // namespace

std::string ScriptDump::Write(engine::Scene& scene) {
    // Must come first, since the rectangles written below are read as they stand.
    engine::ui::UiSystem::Of(scene).Layout();
    std::vector<engine::ui::Canvas*> canvases;
    engine::ComponentRegistry<engine::ui::Canvas>::InScene(scene, canvases);
    // The stable sort keeps canvases of equal sortingOrder in the order the registry gave them.
    std::stable_sort(canvases.begin(), canvases.end(), [](const engine::ui::Canvas* a, const engine::ui::Canvas* b) {
        return a->sortingOrder < b->sortingOrder;
    });
    std::string out;
    for (const engine::ui::Canvas* canvas : canvases) {
        // A canvas inside another is written with its parent's tree.
        const engine::Object* parent = canvas->object().parent();
        // The search starts at the parent because the canvas itself would otherwise be able to
        // match.
        if (parent == nullptr || parent->GetComponentInParent<engine::ui::Canvas>() == nullptr) {
            WriteObject(canvas->object(), 0, out);
        }
    }
    return out;
}

}  // namespace Tarvo
