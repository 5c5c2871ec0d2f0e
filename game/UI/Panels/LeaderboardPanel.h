// LeaderboardPanel: the world ranking after a win (a shell until the ranking is built).
#pragma once

#include "UI/AUIPanel.h"

namespace Tarvo {

class LeaderboardPanel : public AUIPanel {};

}  // namespace Tarvo
