// UnlockTournamentPopup: the tournament unlocks (a shell until the tournament screens are built).
#pragma once

#include "UI/AClosablePopup.h"

namespace Tarvo {

class UnlockTournamentPopup : public AClosablePopup {};

}  // namespace Tarvo
