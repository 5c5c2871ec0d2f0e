/*
 * Plays a component's sounds through the scene's audio system, holding voice ids rather than the
 * voices themselves. One main voice belongs to Play, while PlayOneShot adds overlapping voices to
 * a list. The audio system calls Refresh on registered sources each frame, which pushes volume,
 * pitch, group and distance to the running voices and drops the one-shots that ended.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace engine {
namespace {

// Voices need a pitch above 0, so zero and negative values become 0.01.
float PlayablePitch(float pitch) { return std::clamp(pitch, 0.01f, 10.0f); }

}  // namespace

void AudioSource::OnEnable() {
    system_ = &AudioSystem::Of(scene());
    system_->Register(*this);
}

// Voices are stopped while the source still knows its system. The null check covers a source that
// was never enabled or whose system has already gone and cleared the pointer.
void AudioSource::OnDisable() {
    Stop();
    if (system_ != nullptr) system_->Unregister(*this);
}

bool AudioSource::CanPlay() const {
    if (system_ != nullptr && isActiveAndEnabled()) return true;
    Log::Debug("Audio: cannot play a disabled audio source");
    return false;
}

// Restarts the main voice and leaves running one-shots alone. When the clip cannot start, voice_
// becomes 0, which means no voice.
void AudioSource::Play() {
    if (!CanPlay()) return;
    if (voice_ != 0) system_->StopVoice(voice_);
    voice_ = system_->StartVoice(
        {.clip = clip, .volume = volume, .pitch = PlayablePitch(pitch), .loop = loop, .group = group});
}

void AudioSource::PlayOneShot(std::shared_ptr<const AudioClip> oneShot, float volumeScale) {
    if (!CanPlay()) return;
    const int voice = system_->StartVoice({.clip = std::move(oneShot), .volume = volume * volumeScale,
                                           .pitch = PlayablePitch(pitch), .loop = false, .group = group});
    // The scale is kept beside the voice so that Refresh can combine it with the source's current
    // volume.
    if (voice != 0) oneShots_.push_back({voice, volumeScale});
}

void AudioSource::Stop() {
    if (system_ == nullptr) return;
    if (voice_ != 0) system_->StopVoice(voice_);
    voice_ = 0;
    for (const OneShot& shot : oneShots_) system_->StopVoice(shot.voice);
    oneShots_.clear();
}

bool AudioSource::isPlaying() const {
    if (system_ == nullptr) return false;
    if (voice_ != 0 && system_->IsPlaying(voice_)) return true;
    return std::any_of(oneShots_.begin(), oneShots_.end(),
                       [this](const OneShot& shot) { return system_->IsPlaying(shot.voice); });
}

// Full gain up to minDistance, then a straight fade to 0 at maxDistance. With distances 1 and 11
// and the ear 6 away, faded is (11 - 6) / 10 = 0.5; a spatialBlend of 0.5 mixes that with 1 to
// give 0.75. Without an ear, or with no blend, distance has no effect.
float AudioSource::DistanceGain() const {
    const AudioListener* ear = system_ != nullptr ? system_->listener() : nullptr;
    if (spatialBlend <= 0.0f || ear == nullptr) return 1.0f;
    const float distance = glm::distance(transform().position(), ear->transform().position());
    const float span = maxDistance - minDistance;
    // A span of zero or less cannot be divided by, so the fade becomes a hard cut at minDistance.
    const float faded = span > 0.0f ? std::clamp((maxDistance - distance) / span, 0.0f, 1.0f)
                                    : (distance <= minDistance ? 1.0f : 0.0f);
    return glm::mix(1.0f, faded, std::clamp(spatialBlend, 0.0f, 1.0f));
}

void AudioSource::Refresh() {
    const float playPitch = PlayablePitch(pitch);
    const float heard = volume * DistanceGain();
    if (voice_ != 0) system_->UpdateVoice(voice_, heard, playPitch, group);
    std::erase_if(oneShots_, [this](const OneShot& shot) {
        if (system_->IsPlaying(shot.voice)) return false;
        // A voice that has ended still occupies its entry in the output until it is stopped, so it
        // must be freed before its id is forgotten.
        system_->StopVoice(shot.voice);
        return true;
    });
    for (const OneShot& shot : oneShots_) system_->UpdateVoice(shot.voice, heard * shot.volumeScale, playPitch, group);
}

}  // namespace engine
