// ItemUnlockPopup: hands one item over: its picture, an auto-equip tick and a claim button.
#pragma once

#include <array>
#include <functional>
#include <string>

#include "Core/ClaimType.h"
#include "Core/UnlockableContentScriptable.h"
#include "Core/UnlockableContentType.h"
#include "UI/AClosablePopup.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/tween/Tween.h"

namespace engine {
class Object;
namespace ui {
class Image;
class Text;
class UiParticles;
}  // namespace ui
}  // namespace engine

namespace Tarvo {

class AUIManager;
class TriggerAnimator;

/// Opened with OpenPopup<ItemUnlockPopup>() and then Init: for a gift or a full gauge (claim type Shop) and for a
/// nation's prize after a tournament (Tournament). Claiming unlocks the item, equips it when the tick is set,
/// writes the save at once (a kill right after the claim keeps the item), celebrates for 1.5 s with clicks
/// blocked and closes through the "Close" animation. A tournament prize then raises
/// onClosePopupInTournamentAction and hides the popup without the framework's closing (onClosed is not raised);
/// every other claim type closes as any popup does. Durations are seconds of game time.
class ItemUnlockPopup : public AClosablePopup {
public:
    /// Claim types with a row in the button-name tables (Shop … Complimentary).
    static constexpr int kClaimTypeCount = 6;
    using ButtonNames = std::array<std::string, kClaimTypeCount>;

    /// Raised instead of the normal closing when the item was a tournament reward; kept across showings.
    std::function<void()> onClosePopupInTournamentAction;

    // Authored.
    engine::Ref<engine::Object> m_classicTitleGO;
    engine::Ref<engine::Object> m_oneTimeOfferTitleGO;
    /// Trigger "Show" pops the window in; "Close" shrinks it away and ends by calling OnCloseAE.
    engine::Ref<TriggerAnimator> m_animator;
    /// Swallows every touch while active.
    engine::Ref<engine::Object> m_blockClickGO;
    /// The tick's picture: shown means equip on claim.
    engine::Ref<engine::Object> m_tickAutoEquipGO;
    engine::Ref<engine::ui::UiParticles> m_particleSystem;
    engine::Ref<engine::ui::UiParticles> m_claimPS;
    engine::Ref<engine::ui::Image> m_icon;
    /// The item's name under its picture.
    engine::Ref<engine::ui::Text> m_nameText;
    engine::Ref<PushButton> m_autoEquipBtn;
    engine::Ref<PushButton> m_claimBtn;
    /// The decline button; it stays hidden.
    engine::Ref<PushButton> m_loseItBtn;
    /// Object names of the three buttons by claim type (the names their clicks log).
    ButtonNames m_claimBtnNames;
    ButtonNames m_loseItBtnNames;
    ButtonNames m_autoEquipBtnNames;

    /// Shows the title (classic, or the one-time offer), names the buttons after `type`, shows the claim button
    /// and takes the item: its kind, its index in the catalogue and its icon. `uiManager` is the caller's; the popup
    /// keeps the manager that registered it (none for one a screen holds inside itself, which the manager must not
    /// take for its open popup).
    virtual void Init(ClaimType type, const UnlockableContentScriptable& content, AUIManager* uiManager,
                      bool p_isOneTimeOffer);
    /// The end of the "Close" animation.
    void OnCloseAE();

    bool CanClick() const;
    bool isAutoEquipTicked() const;
    ClaimType claimType() const { return m_claimType; }
    int unlockableContentId() const { return m_unlockableContentId; }
    UnlockableContentType unlockItemType() const { return m_unlockItemType; }

    /// The popup under `canvas`, inactive, laid out in the game's look.
    static ItemUnlockPopup& Build(engine::Object& canvas);

protected:
    void Awake() override;
    void OnShow() override;
    void OnHide() override;

    /// The object names of the buttons for this showing.
    void NameButtons(const std::string& autoEquip, const std::string& claim, const std::string& loseIt);
    /// The claim button: unlocks (and equips) the item, saves and starts the celebration.
    virtual void OnClaim();
    /// The decline button: closes without the item.
    virtual void OnDecline();
    /// Blocks clicks and plays "Close".
    void StartClosing();
    /// Lays out `popup`'s widgets on its (inactive) object and wires its authored fields.
    static void Layout(ItemUnlockPopup& popup);

    ClaimType m_claimType = ClaimType::Shop;
    int m_unlockableContentId = -1;
    UnlockableContentType m_unlockItemType = UnlockableContentType::BODY;

private:
    void BlockClicks(bool block);
    engine::Routine Celebrate();

    engine::Tween m_iconPunch;
};

}  // namespace Tarvo
