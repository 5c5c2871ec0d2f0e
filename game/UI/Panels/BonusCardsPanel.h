// BonusCardsPanel: the bonus cards after a win: pick one of three, take the others too for a video or a ticket.
#pragma once

#include <array>

#include <glm/glm.hpp>

#include "UI/AUIPanel.h"
#include "UI/Panels/BonusCardDraw.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/tween/Tween.h"

namespace engine {
class Object;
class Random;
namespace ui {
class CanvasGroup;
class Image;
class RectTransform;
class Text;
class UiParticles;
}  // namespace ui
}  // namespace engine

namespace Tarvo {

class BonusCard;
class PushButton;

/// Every showing rebuilds the draw: in shuffled mode the stakes are shown face up, shuffled and turned down
/// again before clicks are allowed; in plain mode clicks are allowed at once. What each card holds is decided
/// when the player picks. The pick zooms in, the get button claims it (an item is unlocked, an amount paid into
/// the coins), and the two other cards can then be taken too for a rewarded video or a skip ticket. Continue,
/// or claiming all three, leads behind the fade to the main menu with the next level.
class BonusCardsPanel : public AUIPanel {
public:
    // Authored.
    std::array<engine::Ref<BonusCard>, 3> m_bonusCardArray;
    std::array<engine::Ref<engine::ui::RectTransform>, 3> m_bonusCardsRectArray;
    engine::Ref<engine::ui::RectTransform> m_zoomedCardParent;
    engine::Ref<engine::ui::Image> m_zoomModal;
    /// Reveal effects by reward type, and the claim's burst.
    std::array<engine::Ref<engine::ui::UiParticles>, 2> m_revealPSArray;
    engine::Ref<engine::ui::UiParticles> m_claimPS;
    engine::Ref<engine::ui::CanvasGroup> m_zoomBtnCanvasGroup;
    engine::Ref<engine::ui::RectTransform> m_zoomBtnContainerRect;
    engine::Ref<PushButton> m_getBtn;
    engine::Ref<PushButton> m_autoEquipBtn;
    engine::Ref<engine::Object> m_autoEquipTickGO;
    engine::Ref<PushButton> m_continueBtn;
    engine::Ref<engine::ui::Text> m_continueBtnText;
    /// The title banner, revealed by growing its mask.
    engine::Ref<engine::ui::RectTransform> m_bannerMaskRectTfm;
    engine::Ref<engine::Object> m_blockClickGO;

    /// The placement of the take-too videos, for analytics.
    static constexpr const char* kTakeTooPlacement = "BonusCard Free RV";

    bool CanClick() const;
    BonusCard* currentCardSelected() const { return m_currentCardSelected.get(); }
    const BonusCardDraw::Stakes& stakes() const { return m_stakes; }
    /// Draws come from engine::Random::Global() unless another source is given (it must outlive the panel).
    void UseRandom(engine::Random& random) { m_random = &random; }

    // The buttons' actions.
    void Pick(int index);
    void Get();
    void ToggleAutoEquip();
    /// Offers the card for a video or a ticket through the would-you-rather chooser.
    void TakeToo(BonusCard& card);
    /// The chooser's two answers: the card zooms in once the video is watched (a failed one allows clicks
    /// again), or at once for a ticket (nothing happens without one).
    void WatchToTakeToo(BonusCard& card);
    void TicketToTakeToo(BonusCard& card);
    void Continue();

    /// The panel under `view` (its object).
    static BonusCardsPanel& Build(engine::Object& view);

protected:
    void Awake() override;
    void OnShow() override;

private:
    void BlockClicks(bool block);
    engine::Random& random() const;
    BonusCard* Card(int index) const;
    void PrepareStakes();
    void AssignRewards(int picked);
    void ShowModal();
    void MoveToZoom(BonusCard& card);
    void ZoomOn(BonusCard& card);
    void OnZoomFinished();
    void Claim(BonusCard& card);
    engine::Routine StartIdleBounce();
    engine::Routine ShuffleShow();
    engine::Routine PickSequence(int picked);
    engine::Routine ClaimSequence();

    engine::Ref<BonusCard> m_currentCardSelected;
    BonusCardDraw::Stakes m_stakes;
    glm::vec4 m_zoomModalColor{0.0f};
    glm::vec2 m_zoomBtnContainerPos{0.0f};
    glm::vec2 m_bannerSize{0.0f};
    std::array<glm::vec2, 3> m_cardStartPos{};
    bool m_claimedOnce = false;
    engine::Random* m_random = nullptr;
    engine::Tween m_bannerTween;
    engine::Tween m_modalTween;
    engine::Tween m_zoomBtnTween;
    engine::Tween m_zoomBtnFade;
    engine::Tween m_continueTween;
};

}  // namespace Tarvo
