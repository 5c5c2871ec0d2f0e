// BonusCardsPanel: the bonus cards after a win (a shell until the cards are built).
#pragma once

#include "UI/AUIPanel.h"

namespace Tarvo {

/// Its back button leads on to the menu with the next level.
class BonusCardsPanel : public AUIPanel {
public:
    void OnBackButtonPressed() override;
};

}  // namespace Tarvo
