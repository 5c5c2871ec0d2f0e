// Base of the layout groups: arranges the active child rectangles of its object within padding.
#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/ui/UiRect.h"

namespace engine::ui {

class RectTransform;

struct Padding {
    float left = 0.0f;
    float right = 0.0f;
    float top = 0.0f;
    float bottom = 0.0f;
};

/// Children are placed from the top left of the padded rectangle: their anchors are set to the parent's top left
/// and their position and size written; each keeps its pivot. Canvas units. A child's LayoutElement can leave it
/// out or give its sizes (see there).
class LayoutGroup : public Component {
public:
    Padding padding;
    /// Canvas units between neighbours.
    float spacing = 0.0f;
    /// Where the block of children sits in spare room: x 0 left .. 1 right, y 0 bottom .. 1 top.
    glm::vec2 childAlignment{0.0f, 1.0f};

    /// Sets the children's rectangles for this group's rectangle `self`.
    virtual void Arrange(const UiRect& self, const std::vector<RectTransform*>& children) const = 0;

protected:
    /// The padded content rectangle.
    UiRect Content(const UiRect& self) const;
    /// Places `child` with its top-left corner `offset` right of and below the group's top left.
    static void PlaceFromTopLeft(RectTransform& child, glm::vec2 offset, glm::vec2 size);
    /// A row (axis 0) or column (axis 1) of children.
    void ArrangeLine(const UiRect& self, const std::vector<RectTransform*>& children, int axis, bool controlMain,
                     bool controlCross) const;
};

/// Children left to right.
class HorizontalLayoutGroup : public LayoutGroup {
public:
    /// Size the children's widths from their LayoutElements (equal shares without) instead of keeping them.
    bool controlChildWidth = false;
    /// Stretch each child to the content height.
    bool controlChildHeight = false;
    void Arrange(const UiRect& self, const std::vector<RectTransform*>& children) const override {
        ArrangeLine(self, children, 0, controlChildWidth, controlChildHeight);
    }
};

/// Children top to bottom.
class VerticalLayoutGroup : public LayoutGroup {
public:
    bool controlChildWidth = false;
    bool controlChildHeight = false;
    void Arrange(const UiRect& self, const std::vector<RectTransform*>& children) const override {
        ArrangeLine(self, children, 1, controlChildHeight, controlChildWidth);
    }
};

}  // namespace engine::ui
