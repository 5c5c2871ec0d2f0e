// TournamentStartPanel: the start screen of a tournament race (a shell until the tournament screens are built).
#pragma once

#include "UI/AUIPanel.h"

namespace Tarvo {

class TournamentStartPanel : public AUIPanel {};

}  // namespace Tarvo
