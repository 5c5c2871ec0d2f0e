/*
 * Holds one decibel level per group, set and read by the group's name, and turns levels into the
 * linear gains that voices take. A group's output gain is its own gain times the master's, so
 * lowering Master lowers everything.
 */
#include "engine/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"

namespace engine {

// An unknown name changes nothing and returns false; a known one has its level clamped to the
// mixer's range before it is stored.
bool AudioMixer::SetFloat(std::string_view name, float decibels) {
    const std::optional<MixerGroup> group = GroupNamed(name);
    if (!group) {
        Log::Debug("Audio mixer: no exposed parameter ", name);
        return false;
    }
    decibels_[Index(*group)] = std::clamp(decibels, kSilentDecibels, kMaxDecibels);
    return true;
}

std::optional<float> AudioMixer::GetFloat(std::string_view name) const {
    const std::optional<MixerGroup> group = GroupNamed(name);
    if (!group) return std::nullopt;
    return decibels_[Index(*group)];
}

// Master is returned alone here, since multiplying it by itself would apply its level twice.
float AudioMixer::OutputGain(MixerGroup group) const {
    const float master = DecibelsToGain(decibels(MixerGroup::Master));
    return group == MixerGroup::Master ? master : master * DecibelsToGain(decibels(group));
}

// The floor is cut to true zero, because the power formula only approaches it. Above the floor,
// -20 dB gives 10^-1 = 0.1.
float AudioMixer::DecibelsToGain(float decibels) {
    if (decibels <= kSilentDecibels) return 0.0f;
    return std::pow(10.0f, decibels / 20.0f);
}

// Linear in decibels, not in gain: 0 gives -80 dB, 0.5 gives -40 dB and 1 gives 0 dB.
float AudioMixer::VolumeToDecibels(float volume) { return volume * 80.0f - 80.0f; }

std::string_view AudioMixer::NameOf(MixerGroup group) {
    switch (group) {
        case MixerGroup::Master: return "Master";
        case MixerGroup::Music: return "Music";
        case MixerGroup::Sfx: return "Sfx";
    }
    return "Master";
}

std::optional<MixerGroup> AudioMixer::GroupNamed(std::string_view name) {
    for (MixerGroup group : {MixerGroup::Master, MixerGroup::Music, MixerGroup::Sfx}) {
        if (NameOf(group) == name) return group;
    }
    return std::nullopt;
}

}  // namespace engine
