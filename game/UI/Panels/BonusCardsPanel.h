// BonusCardsPanel: the bonus cards after a win (a shell until the cards are built).
#pragma once

#include "UI/AUIPanel.h"

namespace Tarvo {

class BonusCardsPanel : public AUIPanel {};

}  // namespace Tarvo
