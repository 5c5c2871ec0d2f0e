// UnlockGaragePopup: the announcement shown once, when the player's rank opens the garage.
#pragma once

#include "UI/AUnlockPopup.h"

namespace Tarvo {

class UnlockGaragePopup : public AUnlockPopup {
public:
    /// The popup under `canvas`, inactive.
    static UnlockGaragePopup& Build(engine::Object& canvas);
};

}  // namespace Tarvo
