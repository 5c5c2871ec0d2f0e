// WouldYouRatherPopup: the chooser before a rewarded video that a skip ticket can replace: watch, or use a ticket.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "UI/AClosablePopup.h"
#include "engine/core/Ref.h"

namespace engine {
namespace ui {
class Text;
class UiParticles;
}  // namespace ui
}  // namespace engine

namespace Tarvo {

class TriggerAnimator;

/// Callers reach it with GetPopup<WouldYouRatherPopup>() and call Init; they never open it themselves. The
/// caller's ticket action spends the ticket (RemoveSkipTokens) and grants the reward; its watch action asks for
/// the video. The actions last for one showing.
class WouldYouRatherPopup : public AClosablePopup {
public:
    static constexpr std::string_view kSkipTicketBtnName = "WouldYouRatherPopup_SkipTicket_UseBtn";

    // Authored.
    engine::Ref<engine::ui::UiParticles> m_claimPS;
    /// Trigger "Show" pops the window in; "Close" shrinks it away and ends by calling OnCloseAE.
    engine::Ref<TriggerAnimator> m_animator;
    engine::Ref<engine::ui::Text> m_titleText;
    engine::Ref<engine::ui::Text> m_claimBtnText;
    engine::Ref<engine::ui::Text> m_subText;
    engine::Ref<PushButton> m_claimRVBtn;
    engine::Ref<PushButton> m_claimSkipTokenBtn;
    engine::Ref<PushButton> m_noThanksBtn;

    /// With skip tickets switched off (skipItFeature 0) or none owned, runs `actionForRVBtn` at once and shows
    /// nothing. Otherwise opens the chooser with the actions attached for this showing: the watch button runs
    /// `actionForRVBtn`, the ticket button `actionForSkipTokenBtn` (and logs "SkipTicketUsed:<rvName>" when
    /// `rvName` is not empty), no thanks runs `onCancelAction` when given; and counts the opening
    /// (totalSkipTicketWyrOpened, design event "SkipTicketWyrOpened").
    void Init(std::function<void()> actionForRVBtn, std::function<void()> actionForSkipTokenBtn,
              std::string_view rvName, std::function<void()> onCancelAction = {});
    /// The end of the "Close" animation: closes the popup.
    void OnCloseAE();

    /// The popup under `canvas`, inactive.
    static WouldYouRatherPopup& Build(engine::Object& canvas);

protected:
    void Awake() override;
    void OnShow() override;
    void OnHide() override;

private:
    /// Closes at once, then runs the action that was attached.
    void Choose(std::function<void()>& action);

    std::function<void()> tempClaimRVListerner;
    std::function<void()> tempSkipTokenListerner;
    std::function<void()> tempCancelListerner;
};

}  // namespace Tarvo
