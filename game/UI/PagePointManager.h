// PagePointManager: the page-dot indicator under a paged list: one dot a page, the current one lit.
#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "UI/UiLook.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine::ui {
class Image;
}

namespace Tarvo {

/// Lays its dots out in a row on its own object (a horizontal layout group); dots are made as a larger count
/// asks for them and kept, hidden, when the count drops.
class PagePointManager : public engine::Component {
public:
    /// Canvas units a side of a dot.
    float m_dotSize = 28.0f;
    glm::vec4 m_dotColor = UiLook::Palette::kPanelInset;
    glm::vec4 m_currentDotColor = UiLook::Palette::kCoin;

    /// Shows `count` dots (none below 1).
    void SetPageCount(int count);
    /// Lights dot `index`; an index outside the dots shown lights none.
    void SetPageIndex(int index);
    int pageCount() const { return m_pageCount; }
    int pageIndex() const { return m_pageIndex; }

private:
    void Paint();

    std::vector<engine::Ref<engine::ui::Image>> m_dots;
    int m_pageCount = 0;
    int m_pageIndex = 0;
};

}  // namespace Tarvo
