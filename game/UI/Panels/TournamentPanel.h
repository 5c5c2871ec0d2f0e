// TournamentPanel: the tournament map (a shell until the tournament screens are built).
#pragma once

#include "UI/AUIPanel.h"

namespace Tarvo {

class TournamentPanel : public AUIPanel {};

}  // namespace Tarvo
