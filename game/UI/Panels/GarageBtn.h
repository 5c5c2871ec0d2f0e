// GarageBtn: one car of the garage's row: its picture, and its level or what owning it takes.
#pragma once

#include "Core/ClaimType.h"
#include "Core/UnlockableContentType.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"

namespace engine {
class Object;
namespace ui {
class Text;
class UiParticles;
}  // namespace ui
}  // namespace engine

namespace Tarvo {

class AUIManager;
class PushButton;
struct UnlockableContentScriptable;

/// The buttons talk to their panel through class-wide notifications that every button joins on creation.
class GarageBtn : public engine::Component {
public:
    /// A button asks the panel to block (false) or allow (true) clicks.
    static inline engine::Event<bool> SetCanClickAction;
    /// Every button refreshes its look.
    static inline engine::Event<> UpdateAllBtnAction;
    /// A car was chosen, by its index in the car array.
    static inline engine::Event<int> OnClickGarageBtnAction;

    // Authored.
    engine::Ref<PushButton> m_pushBtn;
    /// The frame of the car shown, and the tick of the car driven.
    engine::Ref<engine::Object> highlightedGO;
    engine::Ref<engine::Object> equippedTickGO;
    /// Shown when owned; holds the level line.
    engine::Ref<engine::Object> m_infoContainer;
    engine::Ref<engine::ui::Text> m_levelTxt;
    /// Not owned, claim type Shop: too expensive / affordable (both show the price, the button's text).
    engine::Ref<engine::Object> m_lockContainer;
    engine::Ref<engine::Object> m_purchasableContainer;
    /// Not owned: the badges of claim types RV, Tournament and Mission.
    engine::Ref<engine::Object> m_rvCache;
    engine::Ref<engine::Object> m_trophyCache;
    engine::Ref<engine::Object> m_missionContainer;
    /// The purchase celebration.
    engine::Ref<engine::Object> m_unlockFx;
    engine::Ref<engine::ui::UiParticles> m_unlockPS;

    /// Takes the car: icon, kind, claim type and its index in the car array (0 when it is not there).
    void SetButtonInfo(const UnlockableContentScriptable& content, AUIManager* uiManager);
    /// Shows what owning the car takes, or its level once owned, against the balance now.
    void UpdateBtnStatus();
    /// `equip`: makes the car the driven one (the player's vehicle and the preview swap it) and refreshes
    /// every button.
    void EquipItem(bool equip);
    /// The click: equips an owned car that is not driven yet, then tells the panel the car was chosen.
    void OnClickBtn();
    /// After the purchase is paid: owns and selects the car, then celebrates (about 1.5 s with clicks
    /// blocked) and equips it on the way.
    void UnlockAndEquipNewItem();
    bool IsEquiped() const;
    bool IsUnlocked() const;
    bool CompareItem(const UnlockableContentScriptable& item) const { return &item == m_content; }

    int itemIndex() const { return m_itemIndex; }
    ClaimType claimType() const { return m_claimType; }
    const UnlockableContentScriptable* content() const { return m_content; }

    /// The button under `parent` in the garage's look, named "GaragePanel_GarageBtn" + `index`.
    static GarageBtn& Build(engine::Object& parent, int index);

protected:
    void Awake() override;

private:
    int m_itemIndex = 0;
    const UnlockableContentScriptable* m_content = nullptr;
    UnlockableContentType m_type = UnlockableContentType::CAR;
    ClaimType m_claimType = ClaimType::Shop;
    engine::Tween m_punch;
};

}  // namespace Tarvo
