// SettingsPopup: name, flag, haptics and sound (a shell until the settings are built).
#pragma once

#include "UI/AClosablePopup.h"

namespace Tarvo {

class SettingsPopup : public AClosablePopup {};

}  // namespace Tarvo
