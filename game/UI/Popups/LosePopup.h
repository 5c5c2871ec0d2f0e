// LosePopup: the result popup of a lost race (a shell until the results are built).
#pragma once

#include "UI/AClosablePopup.h"

namespace Tarvo {

class LosePopup : public AClosablePopup {};

}  // namespace Tarvo
