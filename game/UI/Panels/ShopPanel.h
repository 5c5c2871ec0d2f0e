// ShopPanel: the shop of paints, wheels and flags, a tab each, page by page; the random unlock and get money.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "Core/UnlockableContentScriptable.h"
#include "UI/AUIPanel.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"

namespace engine {
class Object;
namespace ui {
class HorizontalLayoutGroup;
class RectTransform;
class Text;
}  // namespace ui
}  // namespace engine

namespace Tarvo {

class CarPreview;
class PagePointManager;
class SkinBtn;

/// Opened from the main menu and the garage. A page shows a large row (two video items, then two items every
/// player owns) above a grid of `m_btnCountPerPage` items: the Shop items, then the mission items, then the
/// tournament items, each in catalogue order. Locked Shop items come only from the random unlock, which draws
/// one, pays for it, turns to its page and celebrates it. The tab and the page survive closing.
class ShopPanel : public AUIPanel {
public:
    /// One kind's display lists, in the order shown.
    struct ShopLists {
        std::vector<const UnlockableContentScriptable*> classicAssets;
        std::vector<const UnlockableContentScriptable*> RV_Assets;
        std::vector<const UnlockableContentScriptable*> complimentaryAssets;
        int pageCount = 1;
    };

    // Authored.
    engine::Ref<engine::ui::RectTransform> m_backBtnRectTfm;
    engine::Ref<engine::ui::HorizontalLayoutGroup> m_horizontalLayoutGroup;
    engine::Ref<PushButton> m_bodyTabBtn;
    engine::Ref<PushButton> m_wheelTabBtn;
    engine::Ref<PushButton> m_flagTabBtn;
    engine::Ref<PagePointManager> m_pagePointManager;
    engine::Ref<PushButton> m_randomBuyBtn;
    engine::Ref<engine::ui::Text> m_randomBuyPriceText;
    engine::Ref<PushButton> m_freeMoneyRVBtn;
    engine::Ref<PushButton> m_garageBtn;
    engine::Ref<engine::Object> m_garageNotificationGO;
    engine::Ref<PushButton> m_leftArrowBtn;
    engine::Ref<PushButton> m_rightArrowBtn;
    engine::Ref<engine::ui::RectTransform> m_bottomContainer;
    engine::Ref<engine::ui::RectTransform> m_mainContainer;
    engine::Ref<engine::ui::RectTransform> m_rightBtnContainer;
    engine::Ref<engine::ui::RectTransform> m_leftBtnContainer;
    engine::Ref<engine::Object> m_bigSkinBtnLineContainer;
    /// The equipped car, turning in its frame left of the page.
    engine::Ref<CarPreview> m_carPreview;
    engine::Ref<engine::Object> m_RVSkinBtnParent;
    engine::Ref<engine::Object> m_complimentarySkinBtnParent;
    engine::Ref<engine::Object> m_gridSkinBtnParent;
    int m_btnCountPerPage = 10;
    /// Canvas units of a large-row button and a grid button.
    glm::vec2 m_bigBtnSize{188.0f, 176.0f};
    glm::vec2 m_gridBtnSize{147.0f, 140.0f};
    engine::Ref<engine::Object> m_blockClickGO;

    /// Canvas units the right group rests right of its place while hidden, the left group left of it.
    float m_slideOffset = 330.0f;

    std::array<engine::Ref<PushButton>, 3> m_tabBtns;
    /// The buttons of the page shown.
    std::vector<engine::Ref<SkinBtn>> m_skinBtns;
    int m_currentPrice = 0;
    int m_currentPageIndex = 0;
    int m_currentTabIndex = 0;

    /// The page buttons' object names start with these, by tab.
    static constexpr std::array<const char*, 3> kButtonPrefixes{"Shop_BodySkin", "Shop_WheelSkin", "Shop_FlagSkin"};

    /// The kind a tab shows: bodies, wheels, flags.
    static UnlockableContentType TabKind(int tabIndex);
    /// Sorts a kind's catalogue array into its display lists (pages left at 1).
    static ShopLists SortForShop(const std::vector<UnlockableContentScriptable>& items);
    /// The pages a kind needs: as many as its largest list fills, two large-row items or `perPage` grid items a
    /// page; at least one.
    static int PageCount(std::size_t complimentary, std::size_t video, std::size_t classic, int perPage);
    /// The random unlock's price for the kind: the first price while the kind owns fewer than two items, the
    /// classic price after.
    static int RandomUnlockPrice(UnlockableContentType type);

    /// The kind's display lists (effects have no tab but are listed too).
    const ShopLists& lists(UnlockableContentType type) const;
    /// Slides the panel in and shows the current tab.
    void ShowPanel();
    /// The back button: slides out and opens the main menu.
    void HidePanel();
    /// Shows `tabIndex` on the current page.
    void ShowPage(int tabIndex);
    void NextPage();
    void PreviousPage();
    /// A tab's click: its first page.
    void SelectTab(int tabIndex);
    /// Pays, draws an item of the tab's kind, turns to its page and celebrates it.
    void RandomUnlock();
    /// Offers coins for a video or a ticket, through the chooser.
    void GetMoney();
    bool CanClick() const;

    /// The panel under `canvas`, inactive.
    static ShopPanel& Build(engine::Object& canvas);

    /// Going back slides the panel out to the main menu instead of leaving at once.
    bool OnBackAction() override;

protected:
    void Awake() override;
    void OnShow() override;
    void OnHide() override;

private:
    void BuildLists();
    void BuildButtons(int page);
    void AddButtons(const std::vector<const UnlockableContentScriptable*>& list, std::size_t first,
                    std::size_t count, engine::Object& parent, const std::string& suffix, glm::vec2 size);
    void DestroyButtons();
    void RefreshRandomButton();
    void RefreshGarageBadge();
    void RefreshTabs();
    void RefreshPageDots();
    void BlockClicks(bool block);
    void GainMoney();
    engine::Routine LayOutTabBar();
    engine::Routine SlideOut();
    void Slide(engine::ui::RectTransform* group, glm::vec2 to, float duration, engine::Tween& tween);

    std::array<ShopLists, 4> m_lists{};
    glm::vec2 m_backBtnShownPos{0.0f};
    std::array<glm::vec2, 2> m_rightBtnsPoses{};
    std::array<glm::vec2, 2> m_leftBtnsPoses{};
    glm::vec2 m_bottomShownPos{0.0f};
    glm::vec2 m_mainShownPos{0.0f};
    engine::Tween m_bottomTween;
    engine::Tween m_mainTween;
    engine::Tween m_backTween;
    engine::Tween m_rightTween;
    engine::Tween m_leftTween;
    bool m_toGarage = false;
};

}  // namespace Tarvo
