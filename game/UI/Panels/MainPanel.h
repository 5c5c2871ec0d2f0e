// MainPanel: the main menu (a shell: title and back button until the menu is built).
#pragma once

#include "UI/AUIPanel.h"

namespace Tarvo {

class MainPanel : public AUIPanel {};

}  // namespace Tarvo
