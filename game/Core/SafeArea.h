// SafeArea: fits a screen rectangle to the part of the display that notches and rounded corners leave free.
#pragma once

#include "engine/core/Component.h"

namespace Tarvo {

/// On waking, sets its RectTransform's anchors to the device's safe area relative to the screen: lower anchor =
/// position / screen size, upper anchor = (position + size) / screen size, per axis.
class SafeArea : public engine::Component {
protected:
    void Awake() override;
};

}  // namespace Tarvo
