// OpponentCarTemplate: the AI opponents' vehicles, built like the player's, with the probe points drivers read.
#pragma once

#include "Opponents/OpponentTuningFile.h"

namespace Tarvo {

/// Tagged "Enemy", without the flip reward; each template's probe points, throttle reach and speed limit are its
/// tuning (content/opponents.json), and its probes see the layers the game treats as ground. The car model, paint
/// (greyed) and tyres (opponent mode) come from the items the level draws for it. Registering also keeps
/// opponents from colliding with the player's car and with each other.
class OpponentCarTemplate {
public:
    /// The physics layer of the opponents' bodies: it does not collide with the player's (layer 0) or its own.
    static constexpr int kLayer = 11;
    /// Registers the classic, second-generation and tournament opponents under the catalogue's names, each with
    /// its entry of `tunings` (the defaults without one).
    static void Register(const OpponentTunings& tunings);
};

}  // namespace Tarvo
