// ShopPanel: the shop (a shell until the shop is built).
#pragma once

#include "UI/AUIPanel.h"

namespace Tarvo {

class ShopPanel : public AUIPanel {};

}  // namespace Tarvo
