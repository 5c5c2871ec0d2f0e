// WinPopup: the result popup of a won race (a shell until the results are built).
#pragma once

#include "UI/AClosablePopup.h"

namespace Tarvo {

class WinPopup : public AClosablePopup {};

}  // namespace Tarvo
