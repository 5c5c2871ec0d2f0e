// UnlockGaragePopup: the announcement shown once, when the player's rank opens the garage.
#pragma once

#include "UI/AUnlockPopup.h"
#include "engine/core/Ref.h"

namespace engine::ui {
class Image;
}  // namespace engine::ui

namespace Tarvo {

class UnlockGaragePopup : public AUnlockPopup {
public:
    /// The player's car, shown as what the garage now upgrades (a tick while the catalogue has no picture).
    engine::Ref<engine::ui::Image> m_carIcon;

    /// The popup under `canvas`, inactive.
    static UnlockGaragePopup& Build(engine::Object& canvas);

protected:
    void OnShow() override;
};

}  // namespace Tarvo
