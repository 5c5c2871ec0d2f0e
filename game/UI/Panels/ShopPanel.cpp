/*
 * Runs the shop for paint, wheels and flags: it sorts the catalogue into pages, builds the item
 * buttons and sells random unlocks. BuildLists sorts once at waking; after that, tab and page
 * changes go through ShowPage, which rebuilds the buttons from the current tab and page and
 * refreshes tabs, arrows, dots and price. Those two indices are the state the methods share, and
 * they survive hiding, while the item buttons do not. Leaving by the back button blocks clicks,
 * slides the groups out and opens the main panel when the slowest slide is done.
 */
#include "UI/Panels/ShopPanel.h"

#include <algorithm>
#include <cstdint>
#include <utility>

#include "Core/ApplicationManager.h"
#include "Core/GameDatas.h"
#include "Core/MainSceneManager.h"
#include "UI/AUIManager.h"
#include "UI/CarPreview.h"
#include "UI/CompactNumber.h"
#include "UI/IconPainter.h"
#include "UI/MoneyTopCanvas.h"
#include "UI/PagePointManager.h"
#include "UI/Panels/GaragePanel.h"
#include "UI/Panels/MainPanel.h"
#include "UI/Panels/SkinBtn.h"
#include "UI/Popups/WouldYouRatherPopup.h"
#include "UI/PushButton.h"
#include "UI/RVTicketIconReplacer.h"
#include "UI/UiBuilder.h"
#include "World/GameServices.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/UiTweens.h"

namespace Tarvo {

namespace {

// May be null; the callers test it before use.
GameDatas* Datas() { return GameServices::Current().datas; }

/// Where the groups rest while the panel is out of sight, relative to their places.
constexpr float kBottomHiddenY = -380.0f;
// Far enough down to carry the tall page out of sight; the offset is added to the place recorded
// in Awake.
constexpr float kMainHiddenY = -1800.0f;
constexpr float kBackHiddenY = 240.0f;
constexpr float kBottomSlide = 0.5f;
// The longest of the three slides. SlideOut waits exactly this long, so a longer one added
// elsewhere would be cut off.
constexpr float kMainSlide = 0.7f;
constexpr float kBackSlide = 0.3f;

// Indexed by tab, so the order has to match TabKind.
constexpr std::array<const char*, 3> kKindNames{"Body", "Wheel", "Flag"};

}  // namespace

// Tab 0 and anything out of range both give BODY. Awake's list of tab buttons and the names in
// kKindNames follow the same order.
UnlockableContentType ShopPanel::TabKind(int tabIndex) {
    switch (tabIndex) {
        case 1: return UnlockableContentType::WHEEL;
        case 2: return UnlockableContentType::FLAG;
        default: return UnlockableContentType::BODY;
    }
}

// The lists hold pointers into items, so that vector must outlive them and must not be resized
// afterwards. Within a group the catalogue order is kept: tournament T, shop S1, mission M, shop
// S2 comes out as S1, S2, M, T in the classic list.
ShopPanel::ShopLists ShopPanel::SortForShop(const std::vector<UnlockableContentScriptable>& items) {
    ShopLists lists;
    // Missions and tournaments are set aside first, so that they can follow the purchasable items
    // wherever they stand in the catalogue.
    std::vector<const UnlockableContentScriptable*> missions;
    std::vector<const UnlockableContentScriptable*> tournaments;
    for (const UnlockableContentScriptable& item : items) {
        switch (item.claimType) {
            case ClaimType::Shop: lists.classicAssets.push_back(&item); break;
            case ClaimType::RV: lists.RV_Assets.push_back(&item); break;
            case ClaimType::Included:
            // Items the player has from the start and those given free share one list.
            case ClaimType::Complimentary: lists.complimentaryAssets.push_back(&item); break;
            case ClaimType::Mission: missions.push_back(&item); break;
            case ClaimType::Tournament: tournaments.push_back(&item); break;
        }
    }
    lists.classicAssets.insert(lists.classicAssets.end(), missions.begin(), missions.end());
    lists.classicAssets.insert(lists.classicAssets.end(), tournaments.begin(), tournaments.end());
    return lists;
}

// The three lists are paged side by side, so the longest decides. With 3 complimentary, 1 video
// and 13 classic items at 6 per page they need 2, 1 and 3 pages, which gives 3.
int ShopPanel::PageCount(std::size_t complimentary, std::size_t video, std::size_t classic, int perPage) {
    // Rounds up: 13 items at 6 per page is (13 + 5) / 6 = 3.
    const auto pages = [](std::size_t count, std::size_t per) { return static_cast<int>((count + per - 1) / per); };
    // At least 1, which keeps the division from being by zero.
    const std::size_t grid = static_cast<std::size_t>(std::max(perPage, 1));
    // The 2 is the number of large buttons BuildButtons places in each half of the top row. The
    // final 1 gives an empty catalogue one empty page.
    return std::max({pages(complimentary, 2), pages(video, 2), pages(classic, grid), 1});
}

// Priced by how many items of the kind are owned, so the answer can change after an unlock and is
// worked out anew for each refresh and purchase.
int ShopPanel::RandomUnlockPrice(UnlockableContentType type) {
    const GameServices& services = GameServices::Current();
    // Without the services the price is 0; a caller must not take that as a free item.
    if (!services.filled()) return 0;
    const GameDatas& datas = *services.datas;
    const auto owned = [&]() -> std::size_t {
        switch (type) {
            case UnlockableContentType::WHEEL: return datas.unlockedWheels().size();
            case UnlockableContentType::FLAG: return datas.unlockedFlags().size();
            case UnlockableContentType::FX: return datas.unlockedFxs().size();
            case UnlockableContentType::CAR: return datas.unlockedCars().size();
            // Leaves the switch for the return below it, which counts bodies.
            case UnlockableContentType::BODY: break;
        }
        return datas.unlockedBodies().size();
    }();
    const GameSettings& game = services.config->game;
    // With one item owned the first price still holds; from the second on it is the classic one.
    return owned < 2 ? game.firstBuyPrice : game.classicBuyPrice;
}

// Indexed by the value of the enum, while BuildLists fills by position. The two agree as long as
// the enum runs body, wheel, flag, effect from 0. A type beyond the array gets the first entry.
const ShopPanel::ShopLists& ShopPanel::lists(UnlockableContentType type) const {
    const auto index = static_cast<std::size_t>(type);
    return m_lists[index < m_lists.size() ? index : 0];
}

bool ShopPanel::CanClick() const { return !ActiveSelf(m_blockClickGO); }

void ShopPanel::Awake() {
    AUIPanel::Awake();
    // The resting places are read here, before a slide has moved anything; read later, they could
    // catch a group halfway.
    if (engine::ui::RectTransform* back = m_backBtnRectTfm.get()) m_backBtnShownPos = back->anchoredPosition;
    RecordSlidePoses(m_rightBtnContainer.get(), m_rightBtnsPoses, m_slideOffset);
    RecordSlidePoses(m_leftBtnContainer.get(), m_leftBtnsPoses, -m_slideOffset);
    if (engine::ui::RectTransform* bottom = m_bottomContainer.get()) m_bottomShownPos = bottom->anchoredPosition;
    if (engine::ui::RectTransform* main = m_mainContainer.get()) m_mainShownPos = main->anchoredPosition;

    const auto subscribe = [this](const engine::Ref<PushButton>& button, auto action) {
        if (PushButton* b = button.get()) Listen(b->onClick, action);
    };
    subscribe(m_leftArrowBtn, [this] { PreviousPage(); });
    subscribe(m_rightArrowBtn, [this] { NextPage(); });
    // The position in this array is the tab index used throughout the panel.
    m_tabBtns = {m_bodyTabBtn, m_wheelTabBtn, m_flagTabBtn};
    for (int tab = 0; tab < static_cast<int>(m_tabBtns.size()); ++tab) {
        // The index is captured by value, so each button keeps its own tab.
        subscribe(m_tabBtns[static_cast<std::size_t>(tab)], [this, tab] { SelectTab(tab); });
    }
    subscribe(m_randomBuyBtn, [this] { RandomUnlock(); });
    subscribe(m_freeMoneyRVBtn, [this] { GetMoney(); });
    subscribe(m_garageBtn, [this] {
        if (!UIManager) return;
        // Set before the panel changes, because OnHide reads it to decide whether the car preview
        // stays.
        m_toGarage = true;
        UIManager->OpenPanel<GaragePanel>();
    });
    // The event says whether clicking is allowed and the catcher does the opposite, hence the
    // negation.
    Listen(SkinBtn::SetCanClickAction, [this](bool canClick) { BlockClicks(!canClick); });
    Listen(GameDatas::onEquipUnlockableContentAction, [this](const UnlockableContentScriptable& item) {
        // The event is shared, and an equip can come from elsewhere; while the shop is hidden its
        // preview is left alone.
        if (CarPreview* preview = m_carPreview.get(); preview != nullptr && object().activeInHierarchy()) {
            preview->EquipUnlockableContent(item);
        }
    });
    // The sorting happens once. Later showings reuse these lists and do not read the catalogue
    // again.
    BuildLists();
    m_currentTabIndex = 0;
}

void ShopPanel::BuildLists() {
    const GameAssets* assets = GameServices::Current().assets;
    if (assets == nullptr) return;
    // The order fixes the index in m_lists that lists() looks up, so a new kind has to take the
    // place its enum value gives it.
    const std::array<const std::vector<UnlockableContentScriptable>*, 4> arrays{
        &assets->unlockableBodyScriptableArray, &assets->unlockableWheelScriptableArray,
        &assets->unlockableFlagScriptableArray, &assets->unlockableFxScriptableArray};
    for (std::size_t kind = 0; kind < arrays.size(); ++kind) {
        // Stores the sorted lists and keeps a reference to the stored entry, so the page count is
        // written into it and not into a copy.
        ShopLists& lists = m_lists[kind] = SortForShop(*arrays[kind]);
        lists.pageCount = PageCount(lists.complimentaryAssets.size(), lists.RV_Assets.size(),
                                    lists.classicAssets.size(), m_btnCountPerPage);
    }
}

void ShopPanel::OnShow() {
    if (CarPreview* preview = m_carPreview.get()) {
        preview->ShowPreview(MenuType::SHOP);
        preview->SetCurrentEquippedGear();
    }
    // HidePanel leaves the two side groups at their hidden poses and ShowPanel does not slide them
    // back, so they are put in place here.
    if (engine::ui::RectTransform* right = m_rightBtnContainer.get()) right->anchoredPosition = m_rightBtnsPoses[1];
    if (engine::ui::RectTransform* left = m_leftBtnContainer.get()) left->anchoredPosition = m_leftBtnsPoses[1];
    const GameDatas* datas = Datas();
    // Must come before RefreshGarageBadge, which looks at whether the button is active.
    SetActive(m_garageBtn, datas != nullptr && datas->garageIsUnlocked());
    RefreshGarageBadge();
    if (UIManager) UIManager->ShowTopCanvas<MoneyTopCanvas>();
    if (PushButton* money = m_freeMoneyRVBtn.get(); money != nullptr && GameServices::Current().config != nullptr) {
        // The label states what GainMoney will add, both read from the same setting.
        money->SetText("+" + CompactNumber(GameServices::Current().config->game.softGainByMoneyRV));
    }
    ShowPanel();
    // Started after ShowPanel, so the tab bar is laid out while the first page is already up.
    StartRoutine(LayOutTabBar());
}

void ShopPanel::OnHide() {
    // On the way to the garage the preview stays up and moves to the garage's place.
    if (CarPreview* preview = m_carPreview.get(); preview != nullptr && !m_toGarage) preview->HidePreview();
    // Good for one hide; left set, it would keep the preview up the next time the shop closes.
    m_toGarage = false;
    // The item buttons live for one showing; ShowPage builds them again.
    DestroyButtons();
    for (engine::Tween* tween : {&m_bottomTween, &m_mainTween, &m_backTween, &m_rightTween, &m_leftTween}) {
        // A tween left running would go on moving its group, and the next showing sets the
        // positions itself.
        tween->Kill();
    }
}

engine::Routine ShopPanel::LayOutTabBar() {
    // RefreshTabs moves the current tab to the end of the siblings, so index order has to be
    // restored before the layout reads it.
    for (std::size_t i = 0; i < m_tabBtns.size(); ++i) {
        if (PushButton* tab = m_tabBtns[i].get()) tab->object().SetSiblingIndex(static_cast<int>(i));
    }
    engine::ui::HorizontalLayoutGroup* bar = m_horizontalLayoutGroup.get();
    if (bar == nullptr) co_return;
    // Laid out once in index order; off afterwards, so raising the current tab above its neighbours keeps places.
    bar->SetEnabled(true);
    co_await engine::NextFrame{};
    // Laid out here, once the panel's children are active: a headless frame lays nothing out unless asked.
    engine::ui::UiSystem::Of(scene()).Layout();
    co_await engine::NextFrame{};
    bar->SetEnabled(false);
    // Raises the current tab again, now that the bar is off and the new order no longer shifts it.
    RefreshTabs();
}

// Starts from wherever the group is, so leaving during the slide in turns round without a jump.
// ShowPanel places the group first when a fixed start is wanted.
void ShopPanel::Slide(engine::ui::RectTransform* group, glm::vec2 to, float duration, engine::Tween& tween) {
    tween.Kill();
    if (group == nullptr) return;
    tween = engine::ui::UiTweens::AnchorPos(*group, to, duration).SetEase(engine::Ease::OutQuad);
}

void ShopPanel::ShowPanel() {
    const auto slideIn = [this](engine::ui::RectTransform* group, glm::vec2 shown, glm::vec2 offset, float duration,
                                engine::Tween& tween) {
        if (group == nullptr) return;
        // The bottom row, for example, starts 380 units below its place and rises from there.
        group->anchoredPosition = shown + offset;
        Slide(group, shown, duration, tween);
    };
    slideIn(m_bottomContainer.get(), m_bottomShownPos, {0.0f, kBottomHiddenY}, kBottomSlide, m_bottomTween);
    slideIn(m_mainContainer.get(), m_mainShownPos, {0.0f, kMainHiddenY}, kMainSlide, m_mainTween);
    slideIn(m_backBtnRectTfm.get(), m_backBtnShownPos, {0.0f, kBackHiddenY}, kBackSlide, m_backTween);
    // The tab index is the one left from the last showing, so the shop reopens where it was.
    // ShowPage also takes the click catcher down.
    ShowPage(m_currentTabIndex);
}

bool ShopPanel::OnBackAction() {
    // Back takes the same way out as HidePanel: the slides first, then SlideOut opens the main
    // panel.
    HidePanel();
    return false;
}

void ShopPanel::HidePanel() {
    // The line below raises the catcher, so a second back press during the slide stops here and
    // cannot start SlideOut twice.
    if (!CanClick()) return;
    BlockClicks(true);
    // The preview goes at once, ahead of the groups that are still sliding.
    if (CarPreview* preview = m_carPreview.get()) preview->HidePreview();
    Slide(m_rightBtnContainer.get(), m_rightBtnsPoses[0], kBottomSlide, m_rightTween);
    Slide(m_leftBtnContainer.get(), m_leftBtnsPoses[0], kBottomSlide, m_leftTween);
    Slide(m_bottomContainer.get(), m_bottomShownPos + glm::vec2(0.0f, kBottomHiddenY), kBottomSlide, m_bottomTween);
    Slide(m_backBtnRectTfm.get(), m_backBtnShownPos + glm::vec2(0.0f, kBackHiddenY), kBackSlide, m_backTween);
    Slide(m_mainContainer.get(), m_mainShownPos + glm::vec2(0.0f, kMainHiddenY), kMainSlide, m_mainTween);
    StartRoutine(SlideOut());
}

// Waits for the page, whose 0.7 s outlasts the 0.5 s and 0.3 s of the other groups.
engine::Routine ShopPanel::SlideOut() {
    co_await engine::Wait{kMainSlide};
    if (!UIManager) co_return;
    UIManager->OpenPanel<MainPanel>();
    // Follows OpenPanel, since it concerns the panel that is current by then.
    UIManager->SetCurrentPanelAsRoot();
}

// The single way to change what is on display. It first brings tab and page into range, then
// rebuilds the buttons, and lastly refreshes the controls that depend on them.
void ShopPanel::ShowPage(int tabIndex) {
    m_currentTabIndex = std::clamp(tabIndex, 0, static_cast<int>(m_tabBtns.size()) - 1);
    // A catalogue that shrank between showings leaves no page past its end.
    if (m_currentPageIndex >= lists(TabKind(m_currentTabIndex)).pageCount) m_currentPageIndex = 0;
    // This also ends a block left by HidePanel, so showing a page makes the shop pressable.
    BlockClicks(false);
    BuildButtons(m_currentPageIndex);
    RefreshRandomButton();
    RefreshTabs();
    RefreshPageDots();
}

// Wraps round: with 3 pages, page 2 leads to page 0. The arrow is hidden on the last page, so
// pressing it does not get that far.
void ShopPanel::NextPage() {
    const int pages = lists(TabKind(m_currentTabIndex)).pageCount;
    m_currentPageIndex = m_currentPageIndex + 1 >= pages ? 0 : m_currentPageIndex + 1;
    ShowPage(m_currentTabIndex);
}

void ShopPanel::PreviousPage() {
    const int pages = lists(TabKind(m_currentTabIndex)).pageCount;
    // Page 0 leads to the last one, index 2 of 3.
    m_currentPageIndex = m_currentPageIndex <= 0 ? pages - 1 : m_currentPageIndex - 1;
    ShowPage(m_currentTabIndex);
}

void ShopPanel::SelectTab(int tabIndex) {
    // A page number belongs to one tab's list, so it is cleared before the other tab is shown.
    m_currentPageIndex = 0;
    ShowPage(tabIndex);
}

void ShopPanel::DestroyButtons() {
    for (const engine::Ref<SkinBtn>& button : m_skinBtns) {
        // The reference may be empty if the button is already gone; such entries are dropped with
        // the clear below.
        if (SkinBtn* b = button.get()) {
            // Out of the layout and the name lookups at once; the object goes at the end of the frame.
            b->object().SetActive(false);
            b->object().Destroy();
        }
    }
    // Emptied so that RandomUnlock's search sees the buttons of the page built next and no others.
    m_skinBtns.clear();
}

// Adds the entries from first up to first + count, stopping at the list's end. With 8 items, first
// 6 and count 6 this makes buttons 6 and 7; a first past the end makes none.
void ShopPanel::AddButtons(const std::vector<const UnlockableContentScriptable*>& list, std::size_t first,
                           std::size_t count, engine::Object& parent, const std::string& suffix, glm::vec2 size) {
    const std::string prefix = kButtonPrefixes[static_cast<std::size_t>(m_currentTabIndex)];
    for (std::size_t i = first; i < std::min(first + count, list.size()); ++i) {
        // The number in the name is the item's place in its whole list, not on the page, so names
        // differ from page to page.
        SkinBtn& button = SkinBtn::Build(parent, prefix + std::to_string(i) + suffix, size);
        // The item is filled in before the button is switched on.
        button.SetButtonInfo(*list[i]);
        button.object().SetActive(true);
        m_skinBtns.emplace_back(button);
    }
}

// Fills three areas from one page number: two video items, two complimentary ones and a grid of
// classic ones. A list that has run out leaves its area empty and hidden while the others go on.
void ShopPanel::BuildButtons(int page) {
    DestroyButtons();
    const ShopLists& shown = lists(TabKind(m_currentTabIndex));
    const auto p = static_cast<std::size_t>(page);
    // The same lower limit as in PageCount, so both divide the grid alike.
    const auto n = static_cast<std::size_t>(std::max(m_btnCountPerPage, 1));
    bool largeRow = false;
    const auto half = [&](const engine::Ref<engine::Object>& parent,
                          const std::vector<const UnlockableContentScriptable*>& list, const std::string& suffix) {
        engine::Object* o = parent.get();
        if (o == nullptr) return;
        // Two per page: with 3 items, page 0 takes 0 and 1, page 1 takes 2, and page 2 finds none.
        AddButtons(list, 2 * p, 2, *o, suffix, m_bigBtnSize);
        const bool shownHalf = list.size() > 2 * p;
        o->SetActive(shownHalf);
        // Gathers over both calls, so the row stays up if either half has something.
        largeRow = largeRow || shownHalf;
    };
    half(m_RVSkinBtnParent, shown.RV_Assets, "Btn_RV");
    half(m_complimentarySkinBtnParent, shown.complimentaryAssets, "Btn_Free");
    // Comes after both halves, once largeRow holds the final answer.
    SetActive(m_bigSkinBtnLineContainer, largeRow);
    if (engine::Object* grid = m_gridSkinBtnParent.get()) {
        AddButtons(shown.classicAssets, n * p, n, *grid, "Btn", m_gridBtnSize);
        // Uses the same bound as the loop in AddButtons: at 6 per page, 8 items fill the grid on
        // pages 0 and 1 and hide it on page 2.
        grid->SetActive(shown.classicAssets.size() > n * p);
    }
}

// A badge needs a visible garage button as well as something to buy, so a locked garage shows
// none.
void ShopPanel::RefreshGarageBadge() {
    const GameDatas* datas = Datas();
    const bool garageShown = ActiveSelf(m_garageBtn);
    SetActive(m_garageNotificationGO, garageShown && datas != nullptr && datas->HasGaragePurchaseAvailable());
}

void ShopPanel::RefreshRandomButton() {
    // Done here as well, since the balance may have changed what the garage has on offer. It comes
    // before the early return so that it runs in either case.
    RefreshGarageBadge();
    const GameDatas* datas = Datas();
    const UnlockableContentType kind = TabKind(m_currentTabIndex);
    // With nothing left to draw, there is no reason to offer the money button either, so both go.
    if (datas == nullptr || datas->RandomUnlockableContentRemainingCount(kind) <= 0) {
        SetActive(m_randomBuyBtn, false);
        SetActive(m_freeMoneyRVBtn, false);
        return;
    }
    m_currentPrice = RandomUnlockPrice(kind);
    // Compared unsigned: a balance past 2^31 coins still affords the draw.
    const bool affordable = std::cmp_greater_equal(datas->softCurrency(), m_currentPrice);
    if (PushButton* button = m_randomBuyBtn.get()) {
        // The object's name follows the tab, for example "Shop_UnlockRndBtn - Wheel".
        button->object().SetName(std::string("Shop_UnlockRndBtn - ") + kKindNames[static_cast<std::size_t>(m_currentTabIndex)]);
        button->object().SetActive(true);
        button->SetInteractable(affordable);
    }
    if (engine::ui::Text* price = m_randomBuyPriceText.get()) {
        // Held at 0 or above, as a negative price would turn into a huge number when made
        // unsigned.
        price->text = CompactNumber(static_cast<std::uint64_t>(std::max(m_currentPrice, 0)));
    }
    // The reward is offered only when the balance falls short: with 400 coins and a price of 500
    // it shows, with 500 coins it does not.
    SetActive(m_freeMoneyRVBtn, !affordable);
}

void ShopPanel::RefreshTabs() {
    for (std::size_t i = 0; i < m_tabBtns.size(); ++i) {
        PushButton* tab = m_tabBtns[i].get();
        if (tab == nullptr) continue;
        // Compares an unsigned index with a signed one by value, without a conversion that could
        // change either.
        const bool current = std::cmp_equal(i, m_currentTabIndex);
        // The current tab cannot be pressed again, so SelectTab does not send the player back to
        // its first page by accident.
        tab->SetInteractable(!current);
        engine::Object* content = tab->m_animationTransform.get();
        if (engine::Object* face = content != nullptr ? content->Find("Face") : nullptr) {
            face->GetComponent<engine::ui::Image>()->color =
                UiLook::ButtonColor(current ? UiLook::ButtonRole::Main : UiLook::ButtonRole::Secondary);
        }
        // The last sibling draws on top, which lifts the current tab over its neighbours.
        if (current) tab->object().SetAsLastSibling();
    }
}

void ShopPanel::RefreshPageDots() {
    const int pages = lists(TabKind(m_currentTabIndex)).pageCount;
    // Each arrow goes at its own end of the list, and with a single page both are off.
    SetActive(m_leftArrowBtn, m_currentPageIndex > 0);
    SetActive(m_rightArrowBtn, m_currentPageIndex + 1 != pages);
    if (PagePointManager* dots = m_pagePointManager.get()) {
        // The count is set first, so that the index below refers to the right number of dots.
        dots->SetPageCount(pages);
        dots->SetPageIndex(m_currentPageIndex);
    }
}

void ShopPanel::BlockClicks(bool block) { SetActive(m_blockClickGO, block); }

// Draws a random item of the current tab's kind for coins, turns to the page it stands on and lets
// its button play the unlock. The conditions are checked again here and do not rely on the button
// having been disabled.
void ShopPanel::RandomUnlock() {
    GameDatas* datas = Datas();
    const UnlockableContentType kind = TabKind(m_currentTabIndex);
    // Worked out afresh instead of taking m_currentPrice, so the charge matches the items owned
    // now.
    const int price = RandomUnlockPrice(kind);
    if (datas == nullptr || datas->RandomUnlockableContentRemainingCount(kind) <= 0 ||
        std::cmp_less(datas->softCurrency(), price)) {
        return;
    }
    ApplicationManager::RemoveSoftCurrency(static_cast<std::uint64_t>(price));
    const UnlockableContentScriptable* item = datas->UnlockRandomUnlockableContent(kind, 0);
    const auto& classic = lists(kind).classicAssets;
    // Compares addresses, not contents: the lists point into the catalogue, and so must the item
    // drawn.
    const auto found = std::find(classic.begin(), classic.end(), item);
    if (item == nullptr || found == classic.end()) {
        engine::Log::Error("unlockedItem not found in shop's custom lists");
        return;
    }
    const auto position = static_cast<int>(found - classic.begin());
    // Position 8 at 6 per page lies on page 1.
    m_currentPageIndex = position / std::max(m_btnCountPerPage, 1);
    // The page has to be built before the search below, since buttons exist only for the page on
    // display.
    ShowPage(m_currentTabIndex);
    for (const engine::Ref<SkinBtn>& button : m_skinBtns) {
        if (SkinBtn* b = button.get(); b != nullptr && b->CompareItem(*item)) {
            b->UnlockAndEquipNewItem();
            RefreshRandomButton();
            return;
        }
    }
    engine::Log::Error("item not found in page");
}

// Both ways of earning the reward, the video and the ticket, end here. The refresh afterwards can
// make the draw affordable and take the money button away.
void ShopPanel::GainMoney() {
    ApplicationManager::AddSoftCurrency(GameServices::Current().config->game.softGainByMoneyRV);
    RefreshRandomButton();
}

// Lets the player choose between watching a video and spending a ticket; nothing is granted until
// one of the two callbacks runs.
void ShopPanel::GetMoney() {
    auto* chooser = UIManager ? UIManager->GetPopup<WouldYouRatherPopup>() : nullptr;
    if (chooser == nullptr) return;
    const auto watch = [this] {
        const bool started = MainSceneManager::ShowRewardedVideo(
            [this](RewardedVideoEvent event) {
                // The other events of the video bring no money.
                if (event == RewardedVideoEvent::Rewarded) GainMoney();
            },
            "RV_ShopPanel_FreeMoney");
        if (started) BlockClicks(false);
    };
    const auto ticket = [this] {
        const GameDatas* datas = Datas();
        // Counted when the choice is made, not when the popup opens, so a ticket spent in between
        // is noticed.
        if (datas == nullptr || datas->totalSkipItTokens() == 0) return;
        ApplicationManager::RemoveSkipTokens(1);
        GainMoney();
    };
    chooser->Init(watch, ticket, "RV_ShopPanel_FreeMoney");
}

namespace {

using engine::Object;
namespace Palette = UiLook::Palette;

/// Canvas units. The page takes the right of the screen, the car preview the left.
constexpr float kMainWidth = 800.0f;
// The gap between item buttons and between tabs. The sizes of the tab bar, the halves, the grid
// and the page offsets are calculated with it.
constexpr float kCellSpacing = 16.0f;
// The width enters the bar's size below, so a change carries over.
constexpr glm::vec2 kTabSize{260.0f, UiLook::kMinTouch};
/// From the safe area's top to the page: the row of the back button, the tabs and the money.
constexpr float kPageTop = UiLook::kSpacing + UiLook::kMinTouch + 2.0f * UiLook::kSpacing;
constexpr float kBottomMargin = 36.0f;
constexpr float kBottomHeight = 150.0f;
// The three bottom buttons share one height, so they stand in line.
constexpr glm::vec2 kRandomSize{440.0f, kBottomHeight};
constexpr glm::vec2 kMoneySize{300.0f, kBottomHeight};
constexpr glm::vec2 kGarageSize{300.0f, kBottomHeight};

/// A row that centres its children at their own sizes.
Object& Row(Object& parent, const std::string& name, glm::vec2 anchor, glm::vec2 position, glm::vec2 size) {
    Object& row = UiBuilder::Widget(parent, name, anchor, position, size);
    auto& layout = row.AddComponent<engine::ui::HorizontalLayoutGroup>();
    layout.spacing = kCellSpacing;
    layout.childAlignment = {0.5f, 0.5f};
    return row;
}

/// The tabs along the top, right of the back button and clear of the money overlay.
void BuildTabs(ShopPanel& panel, Object& safe) {
    const float x = UiLook::kMargin + UiLook::kMinTouch + UiLook::kSpacing;
    // Just wide enough for three tabs and two gaps: 3 * 260 + 2 * 16 = 812 units.
    Object& bar = Row(safe, "TabBar", {0.0f, 1.0f}, {x, -UiLook::kSpacing},
                      {3.0f * kTabSize.x + 2.0f * kCellSpacing, kTabSize.y});
    panel.m_horizontalLayoutGroup = bar.GetComponent<engine::ui::HorizontalLayoutGroup>();
    // In tab order; the assignments at the end of the function rely on it.
    const std::array<std::pair<const char*, const char*>, 3> tabs{
        {{"Shop_BodyTabBtn", "PAINT"}, {"Shop_WheelTabBtn", "WHEELS"}, {"Shop_FlagTabBtn", "FLAGS"}}};
    std::array<PushButton*, 3> made{};
    for (std::size_t i = 0; i < tabs.size(); ++i) {
        PushButton& tab = UiBuilder::Button(bar, tabs[i].first, tabs[i].second, UiLook::ButtonRole::Secondary,
                                            {0.0f, 1.0f}, {0.0f, 0.0f}, kTabSize);
        // The current tab is lit, not veiled: it cannot be pressed because it is already shown.
        tab.m_veil = engine::Ref<Object>();
        // The tab must have been built with this child, as the result of Find is used directly.
        tab.m_animationTransform->Find("Face/ShineMask")->SetActive(false);
        made[i] = &tab;
    }
    panel.m_bodyTabBtn = *made[0];
    panel.m_wheelTabBtn = *made[1];
    panel.m_flagTabBtn = *made[2];
}

/// The large row (video items left, owned items right), the grid under it, and the pager under both.
void BuildPage(ShopPanel& panel, Object& main) {
    // Two large buttons and the gap between them.
    const float halfWidth = 2.0f * panel.m_bigBtnSize.x + kCellSpacing;
    Object& line = UiBuilder::Widget(main, "BigSkinBtnLine", {0.5f, 1.0f}, {0.0f, 0.0f},
                                     {kMainWidth, panel.m_bigBtnSize.y});
    panel.m_bigSkinBtnLineContainer = line;
    panel.m_RVSkinBtnParent = Row(line, "RVSkins", {0.0f, 0.5f}, {0.0f, 0.0f}, {halfWidth, panel.m_bigBtnSize.y});
    panel.m_complimentarySkinBtnParent =
        Row(line, "FreeSkins", {1.0f, 0.5f}, {0.0f, 0.0f}, {halfWidth, panel.m_bigBtnSize.y});

    // The grid starts one gap below the large row, and the pager's place follows from the grid's,
    // so a different button size moves everything under it.
    const float gridTop = panel.m_bigBtnSize.y + kCellSpacing;
    const float gridHeight = 2.0f * panel.m_gridBtnSize.y + kCellSpacing;
    Object& grid = UiBuilder::Widget(main, "GridSkins", {0.5f, 1.0f}, {0.0f, -gridTop}, {kMainWidth, gridHeight});
    auto& layout = grid.AddComponent<engine::ui::GridLayoutGroup>();
    layout.cellSize = panel.m_gridBtnSize;
    layout.cellSpacing = glm::vec2(kCellSpacing);
    // Half the page's count per line: 6 buttons give 3 columns. The count should be even, because
    // the height above allows for two rows and no more.
    layout.columns = panel.m_btnCountPerPage / 2;
    layout.childAlignment = {0.5f, 1.0f};
    panel.m_gridSkinBtnParent = grid;

    const float pagerTop = gridTop + gridHeight + 8.0f;
    Object& pager = UiBuilder::Widget(main, "Pager", {0.5f, 1.0f}, {0.0f, -pagerTop}, {kMainWidth, UiLook::kMinTouch});
    panel.m_leftArrowBtn = UiBuilder::Button(pager, "Shop_LeftArrowBtn", "<", UiLook::ButtonRole::Secondary,
                                             {0.0f, 0.5f}, {0.0f, 0.0f}, UiLook::kIconButtonSize);
    panel.m_rightArrowBtn = UiBuilder::Button(pager, "Shop_RightArrowBtn", ">", UiLook::ButtonRole::Secondary,
                                              {1.0f, 0.5f}, {0.0f, 0.0f}, UiLook::kIconButtonSize);
    // The dots keep 500 of the 800 units, which leaves 150 at each end for the arrows.
    Object& dots = Row(pager, "PageDots", {0.5f, 0.5f}, {0.0f, 0.0f}, {kMainWidth - 300.0f, 40.0f});
    panel.m_pagePointManager = dots.AddComponent<PagePointManager>();
}

/// The bottom row: the random unlock under the page, get money at the right, the garage at the left.
void BuildBottom(ShopPanel& panel, Object& safe) {
    // Measured from the right edge: margin plus 800 - 440 = 360. This puts the left edge of the
    // button under the left edge of the page and leaves 60 units before the money button.
    Object& bottom = UiBuilder::Widget(safe, "BottomButtons", {1.0f, 0.0f},
                                       {-(UiLook::kMargin + kMainWidth - kRandomSize.x), kBottomMargin}, kRandomSize);
    panel.m_bottomContainer = UiBuilder::Rect(bottom);
    // Named for the first tab; RefreshRandomButton renames it as tabs change.
    PushButton& random = UiBuilder::Button(bottom, "Shop_UnlockRndBtn - Body", "", UiLook::ButtonRole::Main,
                                           {0.5f, 0.5f}, {0.0f, 0.0f}, kRandomSize);
    Object& face = *random.m_animationTransform->Find("Face");
    UiBuilder::Label(face, "Title", "UNLOCK RANDOM", UiLook::TextStyle::Heading, {0.5f, 1.0f}, {0.0f, -10.0f},
                     {kRandomSize.x - 40.0f, 62.0f});
    // The icon lies on the button and must let touches through to it.
    UiBuilder::Icon(face, "Coin", {0.5f, 0.0f}, {-70.0f, 14.0f}, glm::vec2(58.0f), IconPainter::kCoin, Palette::kCoin)
        .raycastTarget = false;
    panel.m_randomBuyPriceText =
        &UiBuilder::Label(face, "Price", "", UiLook::TextStyle::Number, {0.5f, 0.0f}, {40.0f, 10.0f}, {170.0f, 66.0f});
    random.m_isShining = true;
    panel.m_randomBuyBtn = random;

    Object& right = UiBuilder::Widget(safe, "RightButtons", {1.0f, 0.0f}, {-UiLook::kMargin, kBottomMargin}, kMoneySize);
    panel.m_rightBtnContainer = UiBuilder::Rect(right);
    // A placeholder text; OnShow replaces it with the amount.
    PushButton& money = UiBuilder::Button(right, "Shop_FreeMoneyBtn", "+", UiLook::ButtonRole::Secondary,
                                          {0.5f, 0.5f}, {0.0f, 0.0f}, kMoneySize);
    UiBuilder::ButtonIcon(money, IconPainter::kRewardedVideo).object().AddComponent<RVTicketIconReplacer>();
    money.m_isBouncing = true;
    panel.m_freeMoneyRVBtn = money;

    Object& left = UiBuilder::Widget(safe, "LeftButtons", {0.0f, 0.0f}, {UiLook::kMargin, kBottomMargin}, kGarageSize);
    panel.m_leftBtnContainer = UiBuilder::Rect(left);
    PushButton& garage = UiBuilder::Button(left, "Shop_GarageBtn", "GARAGE", UiLook::ButtonRole::Secondary,
                                           {0.5f, 0.5f}, {0.0f, 0.0f}, kGarageSize);
    panel.m_garageBtn = garage;
    panel.m_garageNotificationGO = UiBuilder::NotificationBadge(garage);
}

}  // namespace

ShopPanel& ShopPanel::Build(Object& canvas) {
    Object& root = UiBuilder::Stretched(canvas, "ShopPanel");
    // Inactive before the component is added, because Awake copies the tab buttons and resting
    // places that are set further down.
    root.SetActive(false);
    auto& panel = root.AddComponent<ShopPanel>();
    UiBuilder::Backdrop(root, "Backdrop");
    Object& safe = UiBuilder::SafeArea(root);
    PushButton& back = UiBuilder::BackButton(safe);
    panel.m_backButton = back;
    // The back button slides separately from the other groups, so its rectangle is kept beside the
    // button itself.
    panel.m_backBtnRectTfm = UiBuilder::Rect(back.object());
    BuildTabs(panel, safe);
    // Left of the page the car preview, a view of its own above the panels, turns in its frame.

    Object& main = UiBuilder::Widget(safe, "MainContainer", {1.0f, 1.0f}, {-UiLook::kMargin, -kPageTop},
                                     {kMainWidth, 620.0f});
    panel.m_mainContainer = UiBuilder::Rect(main);
    BuildPage(panel, main);
    BuildBottom(panel, safe);

    // Created last under the root, so that it lies over the rest of the panel and catches touches
    // first.
    panel.m_blockClickGO = UiBuilder::Backdrop(root, "BlockClick", glm::vec4(0.0f)).object();
    // The shop starts open to clicks, unlike the main menu: it has no opening sequence to protect.
    panel.m_blockClickGO->SetActive(false);
    return panel;
}

}  // namespace Tarvo
