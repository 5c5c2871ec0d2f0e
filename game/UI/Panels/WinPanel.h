// WinPanel: the full-screen result of a won race (a shell until the results are built).
#pragma once

#include "UI/AUIPanel.h"

namespace Tarvo {

class WinPanel : public AUIPanel {};

}  // namespace Tarvo
