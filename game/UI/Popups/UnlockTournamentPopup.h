// UnlockTournamentPopup: the announcement shown once, when the player's rank opens the tournaments.
#pragma once

#include "UI/AUnlockPopup.h"

namespace Tarvo {

class UnlockTournamentPopup : public AUnlockPopup {
public:
    /// The popup under `canvas`, inactive.
    static UnlockTournamentPopup& Build(engine::Object& canvas);
};

}  // namespace Tarvo
