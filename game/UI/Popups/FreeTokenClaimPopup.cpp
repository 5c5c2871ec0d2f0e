/*
 * Builds and runs a popup with one reward: a single skip ticket. Build creates the widgets under
 * an inactive root and wires them into the fields that Awake and OnShow read. A press on the claim
 * button adds the ticket, records the claim in the save data, starts the confetti and closes, in
 * that order. Opening the popup only restarts the sparkles.
 */
#include "UI/Popups/FreeTokenClaimPopup.h"

#include "Core/ApplicationManager.h"
#include "Core/GameDatas.h"
#include "UI/IconPainter.h"
#include "UI/PushButton.h"
#include "UI/RewardBursts.h"
#include "UI/UiBuilder.h"
#include "World/GameServices.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiParticles.h"

namespace Tarvo {

namespace Palette = UiLook::Palette;
using engine::Object;

namespace {

// Stopping before playing makes a burst that is still running start over; an unset reference does
// nothing.
void Restart(const engine::Ref<engine::ui::UiParticles>& particles) {
    if (engine::ui::UiParticles* ps = particles.get()) {
        ps->Stop(true);
        ps->Play();
    }
}

}  // namespace

void FreeTokenClaimPopup::Awake() {
    AClosablePopup::Awake();
    if (PushButton* claim = m_claimBtn.get()) {
        Listen(claim->onClick, [this] {
            // Comes before SaveDatas, so that the write follows both the ticket and the flag.
            ApplicationManager::AddSkipTokens(1);
            if (GameDatas* datas = GameServices::Current().datas) {
                datas->SetHasClaimedFreeToken(true);
                // Written now, as every claim is: quitting at once keeps the ticket.
                datas->SaveDatas();
            }
            Restart(m_claimPS);
            Close();
        });
    }
}

void FreeTokenClaimPopup::OnShow() { Restart(m_particleSystem); }

FreeTokenClaimPopup& FreeTokenClaimPopup::Build(Object& canvas) {
    Object& root = UiBuilder::Stretched(canvas, "FreeTokenClaimPopup");
    // Awake listens to m_claimBtn only if it is already set, so the fields have to be wired before
    // the popup first wakes; the root stays inactive meanwhile.
    root.SetActive(false);
    auto& popup = root.AddComponent<FreeTokenClaimPopup>();
    constexpr glm::vec2 kWindow{1000.0f, 780.0f};
    Object& window = UiBuilder::PopupFrame(root, "FREE TICKET!", kWindow);
    popup.m_closeButton = UiBuilder::CloseButton(window, "FreeTokenClaimPopup_CloseBtn");
    engine::ui::Image& glow =
        UiBuilder::Icon(window, "Glow", {0.5f, 0.5f}, {0.0f, 100.0f}, glm::vec2(220.0f), Palette::kPanelInset);
    // Half of the 220 side, which rounds the square into a disc.
    glow.cornerRadius = 110.0f;
    popup.m_particleSystem = UiBuilder::Widget(window, "OpenSparkles", {0.5f, 0.5f}, {0.0f, 100.0f}, glm::vec2(10.0f))
                                 .AddComponent<engine::ui::UiParticles>(RewardBursts::Sparkles(Palette::kTicket));
    UiBuilder::Icon(window, "Ticket", {0.5f, 0.5f}, {0.0f, 100.0f}, glm::vec2(230.0f), IconPainter::kSkipTicket,
                    Palette::kTicket);
    UiBuilder::Label(window, "Text", "Skip a video with a ticket and get the reward at once!", UiLook::TextStyle::Body,
                     {0.5f, 0.5f}, {0.0f, -75.0f}, {kWindow.x - 160.0f, 130.0f});
    PushButton& claim = UiBuilder::Button(window, "FreeTokenClaimPopup_ClaimBtn", "CLAIM", UiLook::ButtonRole::Main,
                                          {0.5f, 0.0f}, {0.0f, UiLook::kSpacing * 2.0f});
    claim.m_isShining = true;
    popup.m_claimBtn = claim;
    // Beside the popup, not in it: the burst plays on after the popup has closed, by the ticket counter.
    popup.m_claimPS = UiBuilder::Widget(canvas, "FreeTicketConfetti", {0.5f, 0.5f}, {0.0f, -200.0f}, glm::vec2(10.0f))
                          .AddComponent<engine::ui::UiParticles>(RewardBursts::Confetti());
    return popup;
}

}  // namespace Tarvo
