/*
 * Lets the player pick a nation on the world map and stores the pick as soon as it is tapped.
 * Build makes one selector per territory, and its position in m_btns is the nation index that the
 * click event carries and the game data keeps. OnShow brings highlights and confirm button in line
 * with the stored index, OnTerritoryClicked moves both on, and OnConfirm refreshes the menu and
 * closes. OnShow and OnHide also share a flag for putting the money overlay back.
 */
#include "UI/Popups/SelectFlagPopup.h"

#include "Core/GameDatas.h"
#include "Core/NationInfo.h"
#include "UI/AUIManager.h"
#include "UI/MoneyTopCanvas.h"
#include "UI/Map/MapShape.h"
#include "UI/Map/TerritorySelector.h"
#include "UI/Map/WorldMap.h"
#include "UI/Panels/MainPanel.h"
#include "UI/PushButton.h"
#include "UI/UiBuilder.h"
#include "World/GameServices.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"

namespace Tarvo {

void SelectFlagPopup::Awake() {
    AClosablePopup::Awake();
    // The event belongs to the selector class, not to one selector, so a single subscription
    // serves the whole map and the index tells which territory was tapped.
    Listen(TerritorySelector::onClickTerritoryAction, [this](int index) { OnTerritoryClicked(index); });
    if (PushButton* confirm = m_confirmBtn.get()) Listen(confirm->onClick, [this] { OnConfirm(); });
}

// Gives null for -1 (no nation chosen) and for an index beyond the list, so callers can pass the
// stored index unchecked. The sign is tested before the cast, which would turn -1 into a huge
// number.
TerritorySelector* SelectFlagPopup::Territory(int index) const {
    if (index < 0 || index >= static_cast<int>(m_btns.size())) return nullptr;
    return m_btns[static_cast<std::size_t>(index)].get();
}

void SelectFlagPopup::OnHide() {
    // The overlay comes back if OnShow was what hid it; one that was already hidden stays so.
    // Clearing the flag keeps a later hide from showing it again.
    if (m_overlayWasShown && UIManager) UIManager->ShowTopCanvas<MoneyTopCanvas>();
    m_overlayWasShown = false;
}

void SelectFlagPopup::OnShow() {
    // The map takes the whole height: the money overlay, which draws over popups, steps aside meanwhile.
    const AUITopCanvas* overlay = UIManager ? UIManager->GetTopCanvas<MoneyTopCanvas>() : nullptr;
    // Must be read before the overlay is hidden, or OnHide would not know to restore it.
    m_overlayWasShown = overlay != nullptr && overlay->Visible();
    if (m_overlayWasShown) UIManager->HideTopCanvas<MoneyTopCanvas>();
    const GameDatas* datas = GameServices::Current().datas;
    const int chosen = datas != nullptr ? datas->selectedNationIndex() : -1;
    // Clears the whole map first, because the highlight from an earlier showing may no longer
    // match the stored nation.
    for (const auto& btn : m_btns) {
        if (TerritorySelector* t = btn.get()) t->SetSelected(false);
    }
    if (PushButton* confirm = m_confirmBtn.get()) confirm->object().SetActive(chosen != -1);
    if (TerritorySelector* t = Territory(chosen)) t->SetSelected(true);
}

void SelectFlagPopup::OnTerritoryClicked(int index) {
    GameServices& services = GameServices::Current();
    // The shared event can arrive while this popup is not on screen; such taps must not change the
    // nation.
    if (services.datas == nullptr || !object().activeInHierarchy()) return;
    // The old index has to be read before the new one overwrites it. Tapping the chosen nation
    // again switches its highlight off and then on, so it stays marked.
    if (TerritorySelector* old = Territory(services.datas->selectedNationIndex())) old->SetSelected(false);
    services.datas->SetSelectedNationIndex(index);
    services.Save();
    if (TerritorySelector* chosen = Territory(index)) chosen->SetSelected(true);
    if (PushButton* confirm = m_confirmBtn.get()) confirm->object().SetActive(true);
}

void SelectFlagPopup::OnConfirm() {
    if (UIManager) {
        // The tap has already saved the choice, so the menu's nameplate is all that is left to
        // update.
        if (MainPanel* menu = UIManager->GetPanel<MainPanel>()) menu->RefreshNameUI();
    }
    Close();
}

SelectFlagPopup& SelectFlagPopup::Build(engine::Object& canvas, const std::vector<NationInfo>& nations) {
    constexpr glm::vec2 kWindow{1800.0f, 1040.0f};
    constexpr float kMapScale = 0.98f;
    engine::Object& root = UiBuilder::Stretched(canvas, "SelectFlagPopup");
    root.SetActive(false);
    auto& popup = root.AddComponent<SelectFlagPopup>();
    engine::Object& window = UiBuilder::PopupFrame(root, "CHOOSE YOUR NATION", kWindow);
    popup.m_closeButton = UiBuilder::CloseButton(window);
    engine::ui::Image& sea = UiBuilder::Panel(window, "Sea", {0.5f, 0.5f}, {0.0f, -5.0f},
                                              {kWindow.x - 80.0f, kWindow.y - 330.0f}, {0.09f, 0.30f, 0.55f, 1.0f});
    sea.gradient = engine::ui::GradientDirection::Vertical;
    sea.gradientColor = {0.22f, 0.55f, 0.80f, 1.0f};
    sea.raycastTarget = false;
    // The islands at the map's rim stay inside the sea.
    sea.object().AddComponent<engine::ui::Mask>().showMaskGraphic = true;
    std::vector<WorldMap::Territory> territories;
    engine::Object& map = WorldMap::Build(sea.object(), nations, territories);
    // Fits the map to the sea's height, which is 1040 - 330 = 710: at 0.98 the map is 695.8 units
    // high. The 330 must match the one in the sea panel's size.
    map.transform().SetLocalScale(glm::vec3(kMapScale * (kWindow.y - 330.0f) / WorldMap::kSize.y));
    for (std::size_t i = 0; i < territories.size(); ++i) {
        const WorldMap::Territory& t = territories[i];
        // The touch area is the territory's whole square: small nations stay near a finger's size.
        engine::Object& hit = UiBuilder::Stretched(*t.root, "Hit");
        // Fully transparent: the image is there to give the button an area to touch, not to be
        // seen.
        hit.AddComponent<engine::ui::Image>().color = glm::vec4(0.0f);
        auto& button = hit.AddComponent<PushButton>();
        hit.SetName("Territory_" + std::to_string(i));
        t.root->SetName("Nation_" + std::to_string(i));
        auto& selector = t.root->AddComponent<TerritorySelector>();
        selector.index = static_cast<int>(i);
        selector.m_pushButton = button;
        selector.m_selector = *t.highlight;
        // Added in the order of the territories, so that m_btns[i] holds the selector with index
        // i, as Territory expects.
        popup.m_btns.emplace_back(selector);
    }
    popup.m_confirmBtn = UiBuilder::Button(window, "ConfirmButton", "CONFIRM", UiLook::ButtonRole::Main, {0.5f, 0.0f},
                                           {0.0f, UiLook::kSpacing});
    return popup;
}

}  // namespace Tarvo
