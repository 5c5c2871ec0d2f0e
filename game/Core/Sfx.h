// Sfx: one sound effect of the audio library, its clip and the volume it is played at.
#pragma once

#include <memory>
#include <string>

#include "engine/audio/AudioClip.h"

namespace Tarvo {

struct Sfx {
    /// The name the game plays it by, which is also its clip's name.
    std::string name;
    /// nullptr while the clips are not loaded, when its clip could not be read, or for a clip loaded on play.
    std::shared_ptr<const engine::AudioClip> audioClip;
    /// 0..1; the volume factors of the play calls multiply it.
    float volume = 0.8f;
    /// The clip is read each time the sound starts on a source, and goes with the source's next clip: the long
    /// ambience loops, one per environment, of which only the current one need be held.
    bool loadOnPlay = false;
};

}  // namespace Tarvo
