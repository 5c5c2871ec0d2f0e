/*
 * Keeps a pool of dots that only grows: a new count adds the missing ones, switches each on or off
 * by its index, then repaints. Count and index are independent, so they may be set in either
 * order.
 */
#include "UI/PagePointManager.h"

#include <algorithm>
#include <string>
#include <utility>

#include "UI/UiBuilder.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"

namespace Tarvo {

void PagePointManager::SetPageCount(int count) {
    m_pageCount = std::max(count, 0);
    // Going from 3 pages to 5 adds Dot3 and Dot4; dropping to 2 then adds none and hides three.
    while (std::cmp_less(m_dots.size(), m_pageCount)) {
        const std::string name = "Dot" + std::to_string(m_dots.size());
        engine::Object& dot = UiBuilder::Widget(object(), name, {0.0f, 0.5f}, {0.0f, 0.0f}, glm::vec2(m_dotSize));
        dot.AddComponent<engine::ui::LayoutElement>().preferredSize = glm::vec2(m_dotSize);
        auto& image = dot.AddComponent<engine::ui::Image>();
        image.cornerRadius = 0.5f * m_dotSize;
        image.raycastTarget = false;
        m_dots.emplace_back(image);
    }
    for (std::size_t i = 0; i < m_dots.size(); ++i) {
        if (engine::ui::Image* dot = m_dots[i].get()) dot->object().SetActive(std::cmp_less(i, m_pageCount));
    }
    Paint();
}

void PagePointManager::SetPageIndex(int index) {
    m_pageIndex = index;
    Paint();
}

void PagePointManager::Paint() {
    for (std::size_t i = 0; i < m_dots.size(); ++i) {
        if (engine::ui::Image* dot = m_dots[i].get()) {
            // cmp_equal compares signed with unsigned by value, so an index of -1 matches no dot.
            dot->color = std::cmp_equal(i, m_pageIndex) ? m_currentDotColor : m_dotColor;
        }
    }
}

}  // namespace Tarvo
