// GamePanel: the in-race HUD (a shell until the HUD is built).
#pragma once

#include "UI/AUIPanel.h"

namespace Tarvo {

class GamePanel : public AUIPanel {};

}  // namespace Tarvo
