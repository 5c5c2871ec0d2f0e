// FreeTokenClaimPopup: hands out one free skip ticket (the daily ticket, and after the bonus cards at the ticket level).
#pragma once

#include "UI/AClosablePopup.h"
#include "engine/core/Ref.h"

namespace engine::ui {
class UiParticles;
}

namespace Tarvo {

/// Claim adds one ticket, records the free claim, writes the save at once, bursts and closes; the close button
/// closes without a ticket.
class FreeTokenClaimPopup : public AClosablePopup {
public:
    // Authored.
    engine::Ref<engine::ui::UiParticles> m_particleSystem;
    engine::Ref<engine::ui::UiParticles> m_claimPS;
    engine::Ref<PushButton> m_claimBtn;

    /// The popup under `canvas`, inactive.
    static FreeTokenClaimPopup& Build(engine::Object& canvas);

protected:
    void Awake() override;
    void OnShow() override;
};

}  // namespace Tarvo
