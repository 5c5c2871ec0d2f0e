/*
 * Turns the item popup into the daily gift by wrapping the base class: Init puts back the titles
 * and button names that the base has just changed, and both answers stamp the gift's date before
 * the base acts on them.
 */
#include "UI/Popups/DailyItemUnlockPopup.h"

#include "Core/GameDatas.h"
#include "UI/PushButton.h"
#include "UI/UiBuilder.h"
#include "World/GameServices.h"
#include "engine/core/Object.h"

namespace Tarvo {

namespace {

void StampGiftDay() {
    if (GameDatas* datas = GameServices::Current().datas) datas->UpdateLastDailyGiftDate();
}

}  // namespace

void DailyItemUnlockPopup::Init(ClaimType type, const UnlockableContentScriptable& content, AUIManager* uiManager,
                                bool p_isOneTimeOffer) {
    // The titles stay as authored (the one-time offer's): the base shows the one asked for, then they go back.
    const bool classic = ActiveSelf(m_classicTitleGO);
    const bool offer = ActiveSelf(m_oneTimeOfferTitleGO);
    ItemUnlockPopup::Init(type, content, uiManager, p_isOneTimeOffer);
    if (m_classicTitleGO) m_classicTitleGO->SetActive(classic);
    if (m_oneTimeOfferTitleGO) m_oneTimeOfferTitleGO->SetActive(offer);
    // Comes after the base call, which names the buttons from its claim type's row and would
    // overwrite these.
    NameButtons("DailyItemPopUp_autoEquipBtn", "DailyItemPopUp_RV_ClaimBtn", "DailyItemPopUp_NoThanksBtn");
}

void DailyItemUnlockPopup::OnClaim() {
    // Stamped first, so that the base claim's SaveDatas comes after the date has changed.
    StampGiftDay();
    ItemUnlockPopup::OnClaim();
}

void DailyItemUnlockPopup::OnDecline() {
    StampGiftDay();
    ItemUnlockPopup::OnDecline();
}

DailyItemUnlockPopup& DailyItemUnlockPopup::Build(engine::Object& canvas) {
    engine::Object& root = UiBuilder::Stretched(canvas, "DailyItemUnlockPopup");
    root.SetActive(false);
    auto& popup = root.AddComponent<DailyItemUnlockPopup>();
    Layout(popup);
    popup.m_classicTitleGO->SetActive(false);
    popup.m_oneTimeOfferTitleGO->SetActive(true);
    return popup;
}

}  // namespace Tarvo
