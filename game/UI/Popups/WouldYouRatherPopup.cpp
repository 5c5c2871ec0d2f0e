/*
 * Offers two ways to a reward and runs the callback behind the player's choice. Init stores the
 * callbacks and opens the popup; Choose takes out the one that was picked, and OnHide drops
 * whatever is left, so none carries over to another showing. Callbacks must therefore be stored
 * before the opening and taken out before the closing. The two choices close the popup at once,
 * while declining goes through the "Close" animation, which ends in OnCloseAE.
 */
#include "UI/Popups/WouldYouRatherPopup.h"

#include <string>

#include "Core/GameConfig.h"
#include "Core/GameDatas.h"
#include "Services/ZTAnalytics.h"
#include "UI/AUIManager.h"
#include "UI/Animation/PopAnimation.h"
#include "UI/Animation/TriggerAnimator.h"
#include "UI/IconPainter.h"
#include "UI/PushButton.h"
#include "UI/RewardBursts.h"
#include "UI/UiBuilder.h"
#include "World/GameServices.h"
#include "engine/core/Object.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiParticles.h"

namespace Tarvo {

namespace Palette = UiLook::Palette;
using engine::Object;

void WouldYouRatherPopup::Awake() {
    AClosablePopup::Awake();
    // Choose gets the member itself by reference, so this one listener, made in Awake, runs
    // whatever Init has attached for the present showing.
    if (PushButton* watch = m_claimRVBtn.get()) Listen(watch->onClick, [this] { Choose(tempClaimRVListerner); });
    if (PushButton* ticket = m_claimSkipTokenBtn.get()) {
        Listen(ticket->onClick, [this] { Choose(tempSkipTokenListerner); });
    }
    if (PushButton* no = m_noThanksBtn.get()) {
        Listen(no->onClick, [this] {
            // Declining runs the cancel action once, as the close animation starts.
            InvokeOnce(tempCancelListerner);
            // Without an animator nothing would ever call the end step, so it is called directly
            // and the popup still closes.
            if (TriggerAnimator* animator = m_animator.get()) {
                animator->SetTrigger("Close");
            } else {
                OnCloseAE();
            }
        });
    }
}

void WouldYouRatherPopup::Init(std::function<void()> actionForRVBtn, std::function<void()> actionForSkipTokenBtn,
                               std::string_view rvName, std::function<void()> onCancelAction) {
    GameServices& services = GameServices::Current();
    const bool ticketsOn = services.config != nullptr && services.config->game.skipItFeature != 0;
    // With the feature on, 0 tickets runs the watch action here and 1 ticket opens the chooser. A
    // missing config counts as the feature being off. The ticket and cancel actions are dropped on
    // this path, and past it `datas` is known to be set.
    if (!ticketsOn || services.datas == nullptr || services.datas->totalSkipItTokens() == 0) {
        if (actionForRVBtn) actionForRVBtn();
        return;
    }
    if (engine::ui::Text* t = m_claimBtnText.get()) t->text = "USE TICKET";
    if (engine::ui::Text* t = m_titleText.get()) t->text = "Watch an Ad or use a Ticket";
    if (engine::ui::Text* t = m_subText.get()) t->text = "USE SKIP IT TICKETs & get rewards without watching ads";
    if (PushButton* ticket = m_claimSkipTokenBtn.get()) ticket->object().SetName(std::string(kSkipTicketBtnName));
    tempClaimRVListerner = std::move(actionForRVBtn);
    if (rvName.empty()) {
        tempSkipTokenListerner = std::move(actionForSkipTokenBtn);
    } else {
        // The name is only a view of the caller's text, so it is copied into the event string now;
        // the click may come after that text is gone. For the name "Coins" the wrapper logs
        // "SkipTicketUsed:Coins" and then runs the action, if there is one.
        tempSkipTokenListerner = [action = std::move(actionForSkipTokenBtn), event = "SkipTicketUsed:" +
                                                                                    std::string(rvName)] {
            ZTAnalytics::NewDesignEvent(event, 0.0f);
            if (action) action();
        };
    }
    tempCancelListerner = std::move(onCancelAction);
    // Attached before it opens: the showing is what the actions belong to.
    if (UIManager) UIManager->OpenPopup<WouldYouRatherPopup>();
    GameDatas& datas = *services.datas;
    // The count is raised and saved before it is logged, so the event carries the new total: the
    // fifth opening sends 5.
    datas.SetTotalSkipTicketWyrOpened(datas.totalSkipTicketWyrOpened() + 1);
    services.Save();
    ZTAnalytics::NewDesignEvent("SkipTicketWyrOpened", static_cast<float>(datas.totalSkipTicketWyrOpened()));
}

// The action is moved to a local first, because OnHide empties the slots when the popup goes away.
// It runs last, after Close, so anything it opens comes after the chooser's own closing. An empty
// action just closes the popup.
void WouldYouRatherPopup::Choose(std::function<void()>& action) {
    std::function<void()> chosen = std::move(action);
    if (engine::ui::UiParticles* ps = m_claimPS.get()) {
        // Stopped before it is played, so that a burst still running from an earlier choice starts
        // over.
        ps->Stop(true);
        ps->Play();
    }
    Close();
    if (chosen) chosen();
}

void WouldYouRatherPopup::OnShow() {
    if (TriggerAnimator* animator = m_animator.get()) animator->SetTrigger("Show");
}

// Dropping the callbacks also releases whatever they captured, which would otherwise be held until
// the next Init.
void WouldYouRatherPopup::OnHide() {
    tempClaimRVListerner = nullptr;
    tempSkipTokenListerner = nullptr;
    tempCancelListerner = nullptr;
}

void WouldYouRatherPopup::OnCloseAE() { Close(); }

WouldYouRatherPopup& WouldYouRatherPopup::Build(Object& canvas) {
    Object& root = UiBuilder::Stretched(canvas, "WouldYouRatherPopup");
    // Awake looks up the buttons that are assigned below, so the root is inactive before the
    // component is added.
    root.SetActive(false);
    auto& popup = root.AddComponent<WouldYouRatherPopup>();
    constexpr glm::vec2 kWindow{1200.0f, 720.0f};
    Object& window = UiBuilder::PopupFrame(root, "Watch an Ad or use a Ticket", kWindow);
    window.AddComponent<engine::ui::CanvasGroup>();
    // The title comes from the frame that PopupFrame builds, so this path must match the names
    // used there.
    popup.m_titleText = window.Find("TitleBox/Title")->GetComponent<engine::ui::Text>();
    popup.m_subText = UiBuilder::Label(window, "SubText", "USE SKIP IT TICKETs & get rewards without watching ads",
                                       UiLook::TextStyle::Body, {0.5f, 1.0f}, {0.0f, -170.0f},
                                       {kWindow.x - 160.0f, 100.0f});
    // Two choices side by side, each a picture over its button: the video, and the ticket.
    constexpr glm::vec2 kChoice{440.0f, 150.0f};
    // Distance of each column from the window's middle. A button 440 wide then spans 50 to 490 on
    // its side, which leaves 100 between the two and 110 to the edge of the 1200 wide window.
    constexpr float kColumn = 270.0f;
    const float buttonY = UiLook::kSpacing * 3.0f;
    UiBuilder::Icon(window, "VideoPicture", {0.5f, 0.0f}, {-kColumn, buttonY + kChoice.y + 30.0f}, glm::vec2(200.0f),
                    IconPainter::kRewardedVideo, Palette::kSecondary);
    UiBuilder::Icon(window, "TicketPicture", {0.5f, 0.0f}, {kColumn, buttonY + kChoice.y + 30.0f}, glm::vec2(200.0f),
                    IconPainter::kSkipTicket, Palette::kTicket);
    PushButton& watch = UiBuilder::Button(window, "WouldYouRatherPopup_RV_WatchBtn", "WATCH AD",
                                          UiLook::ButtonRole::Secondary, {0.5f, 0.0f}, {-kColumn, buttonY}, kChoice);
    UiBuilder::ButtonIcon(watch, IconPainter::kRewardedVideo);
    popup.m_claimRVBtn = watch;
    // Named with the same constant that Init sets again on each opening, so the two cannot drift
    // apart.
    PushButton& ticket = UiBuilder::Button(window, std::string(kSkipTicketBtnName), "USE TICKET",
                                           UiLook::ButtonRole::Main, {0.5f, 0.0f}, {kColumn, buttonY}, kChoice);
    UiBuilder::ButtonIcon(ticket, IconPainter::kSkipTicket);
    ticket.m_isShining = true;
    popup.m_claimSkipTokenBtn = ticket;
    // The button's first text is the label that Init rewrites; `front` needs the button to have at
    // least one text.
    popup.m_claimBtnText = ticket.m_texts.front();
    PushButton& no = UiBuilder::Button(window, "WouldYouRatherPopup_NoThanksBtn", "X", UiLook::ButtonRole::Close,
                                       {1.0f, 1.0f}, {-UiLook::kSpacing, -UiLook::kSpacing}, UiLook::kIconButtonSize);
    popup.m_noThanksBtn = no;
    // Beside the popup, not in it: the burst plays on after the chooser has closed.
    popup.m_claimPS = UiBuilder::Widget(canvas, "WouldYouRatherConfetti", {0.5f, 0.5f},
                                        {kColumn, buttonY + kChoice.y - 0.5f * kWindow.y}, glm::vec2(10.0f))
                          .AddComponent<engine::ui::UiParticles>(RewardBursts::Confetti());
    auto& animator = root.AddComponent<TriggerAnimator>();
    // The callback holds the popup by reference, which works because the popup and the animator
    // are components of the same root.
    PopAnimation{}.Define(animator, window, [&popup] { popup.OnCloseAE(); });
    popup.m_animator = animator;
    return popup;
}

}  // namespace Tarvo
