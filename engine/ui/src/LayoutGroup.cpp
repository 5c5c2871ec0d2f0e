#include "engine/ui/LayoutGroup.h"

#include <algorithm>

#include "engine/core/Object.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

UiRect LayoutGroup::Content(const UiRect& self) const {
    return {{self.min.x + padding.left, self.min.y + padding.bottom}, {self.max.x - padding.right, self.max.y - padding.top}};
}

void LayoutGroup::PlaceFromTopLeft(RectTransform& child, glm::vec2 offset, glm::vec2 size) {
    // The pivot stays the child's own, so a punch or a turn still happens about it.
    child.anchorMin = child.anchorMax = {0.0f, 1.0f};
    child.anchoredPosition = {offset.x + size.x * child.pivot.x, -offset.y - size.y * (1.0f - child.pivot.y)};
    child.sizeDelta = size;
}

namespace {

/// One child's wishes along one axis.
struct Wish {
    float min = 0.0f;
    float preferred = 0.0f;
    float flexible = 1.0f;
};

/// The child's element if it has an enabled one.
const LayoutElement* ElementOf(const RectTransform& child) {
    const auto* e = child.object().GetComponent<LayoutElement>();
    return e != nullptr && e->enabled() ? e : nullptr;
}

Wish WishOf(const LayoutElement* e, int axis) {
    Wish wish;
    if (e == nullptr) return wish;
    wish.min = std::max(0.0f, e->minSize[axis]);
    wish.preferred = std::max(wish.min, e->preferredSize[axis]);
    wish.flexible = e->flexibleSize[axis] >= 0.0f ? e->flexibleSize[axis] : 0.0f;
    return wish;
}

/// The child's size on an axis the group does not control: its preferred size if it names one.
float OwnSize(const RectTransform& child, const LayoutElement* e, int axis) {
    if (e != nullptr && e->preferredSize[axis] >= 0.0f) {
        return std::max(e->preferredSize[axis], e->minSize[axis]);
    }
    return child.sizeDelta[axis];
}

/// Minimums first, then towards the preferred sizes, then the rest by flexible weight.
std::vector<float> Share(const std::vector<const LayoutElement*>& elements, int axis, float room) {
    std::vector<Wish> wishes;
    float mins = 0.0f, preferred = 0.0f, flexible = 0.0f;
    for (const LayoutElement* e : elements) {
        wishes.push_back(WishOf(e, axis));
        mins += wishes.back().min;
        preferred += wishes.back().preferred;
        flexible += wishes.back().flexible;
    }
    const float towardsPreferred =
        preferred > mins ? std::clamp((room - mins) / (preferred - mins), 0.0f, 1.0f) : 1.0f;
    const float spare = std::max(0.0f, room - preferred);
    std::vector<float> sizes;
    for (const Wish& w : wishes) {
        const float base = w.min + (w.preferred - w.min) * towardsPreferred;
        sizes.push_back(base + (flexible > 0.0f ? spare * w.flexible / flexible : 0.0f));
    }
    return sizes;
}

}  // namespace

void LayoutGroup::ArrangeLine(const UiRect& self, const std::vector<RectTransform*>& children, int axis,
                              bool controlMain, bool controlCross) const {
    if (children.empty()) return;
    const UiRect content = Content(self);
    const glm::vec2 room = glm::max(content.size(), glm::vec2(0.0f));
    const int cross = 1 - axis;
    const float gaps = spacing * static_cast<float>(children.size() - 1);
    std::vector<const LayoutElement*> elements;
    elements.reserve(children.size());
    for (const RectTransform* c : children) elements.push_back(ElementOf(*c));
    std::vector<float> main;
    if (controlMain) {
        main = Share(elements, axis, std::max(0.0f, room[axis] - gaps));
    } else {
        for (std::size_t i = 0; i < children.size(); ++i) main.push_back(OwnSize(*children[i], elements[i], axis));
    }
    float total = gaps;
    for (float m : main) total += m;
    // Offsets run right and down from the top left; alignment y counts up, so it flips on the vertical axis.
    const glm::vec2 align{childAlignment.x, 1.0f - childAlignment.y};
    float along = (room[axis] - total) * align[axis];
    for (std::size_t i = 0; i < children.size(); ++i) {
        RectTransform* c = children[i];
        glm::vec2 size;
        size[axis] = main[i];
        size[cross] = controlCross ? room[cross] : OwnSize(*c, elements[i], cross);
        glm::vec2 offset{padding.left, padding.top};
        offset[axis] += along;
        offset[cross] += (room[cross] - size[cross]) * align[cross];
        PlaceFromTopLeft(*c, offset, size);
        along += size[axis] + spacing;
    }
}

}  // namespace engine::ui
