// MoneyTopCanvas: the overlay at the top of the menus with the soft-currency and skip-ticket counters.
#pragma once

#include "UI/AUITopCanvas.h"
#include "engine/core/Ref.h"

namespace engine {
class Object;
}

namespace Tarvo {

class CurrencyCounter;

/// Follows the balances from its start: each change of a balance animates its counter. The ticket counter shows
/// only when the configuration enables skip tickets. The hard currency has no counter here.
class MoneyTopCanvas : public AUITopCanvas {
public:
    engine::Ref<CurrencyCounter> m_softCounter;
    engine::Ref<CurrencyCounter> m_skipTokenCounter;

    /// Both counters take the current balances at once and slide in or out.
    void SetVisible(bool visible) override;
    void ShakeCoinDisplay();

    /// The overlay with its two counters in the top-right corner of `canvas`'s safe area, hidden.
    static MoneyTopCanvas& Build(engine::Object& canvas);

protected:
    void Start() override;

private:
    void ApplyTicketFeature();
};

}  // namespace Tarvo
