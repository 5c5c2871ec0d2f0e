// WinPanel: the full-screen result of a won race (a shell until the results are built).
#pragma once

#include "UI/AUIPanel.h"

namespace Tarvo {

/// Its back button leads on to the menu with the next level.
class WinPanel : public AUIPanel {
public:
    void OnBackButtonPressed() override;
};

}  // namespace Tarvo
