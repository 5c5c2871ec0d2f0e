// GaragePanel: the garage (a shell until the garage is built).
#pragma once

#include "UI/AUIPanel.h"

namespace Tarvo {

class GaragePanel : public AUIPanel {};

}  // namespace Tarvo
