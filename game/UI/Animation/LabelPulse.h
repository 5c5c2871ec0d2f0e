// LabelPulse: the start buttons' breathing label.
#pragma once

#include "engine/math/Curve.h"
#include "engine/tween/Tween.h"

namespace engine {
class Object;
}

namespace Tarvo {

/// Kills `tween`, sets the label's scale to 1 and pulses it to 1.3 and back over 0.6 s along `ease`, forever.
void PulseLabel(engine::Object& label, const engine::Curve& ease, engine::Tween& tween);

}  // namespace Tarvo
