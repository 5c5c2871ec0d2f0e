// A component that plays clips: one looping or one-off clip of its own, plus any number of overlapping one-shots.
#pragma once

#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/Component.h"

namespace engine {

class AudioSystem;

/// Volume and pitch changes apply from the next frame to everything the source plays. Disabling or destroying the
/// source stops it.
class AudioSource : public Component {
public:
    /// The clip Play() starts.
    std::shared_ptr<const AudioClip> clip;
    /// 0..1.
    float volume = 1.0f;
    /// Playback speed factor (1 = as recorded); kept within 0.01..10.
    float pitch = 1.0f;
    /// Play() repeats the clip until Stop().
    bool loop = false;
    MixerGroup group = MixerGroup::Sfx;
    /// 0 is heard the same wherever it is; 1 fades with the distance from the scene's listener: whole within
    /// `minDistance`, silent from `maxDistance` on (m, world space), linearly between. Values between mix the two.
    float spatialBlend = 0.0f;
    float minDistance = 10.0f;
    float maxDistance = 60.0f;

    /// Starts `clip` from its beginning, replacing what Play() started before (one-shots go on).
    void Play();
    /// Plays `oneShot` once at volume × `volumeScale`, over whatever the source plays.
    void PlayOneShot(std::shared_ptr<const AudioClip> oneShot, float volumeScale = 1.0f);
    /// Stops the clip and every one-shot.
    void Stop();
    /// True while the clip or any one-shot is sounding.
    bool isPlaying() const;
    /// 0..1: what the distance from the listener leaves of the volume (1 for a source that is not spatial).
    float DistanceGain() const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class AudioSystem;
    /// Called by the system each frame: follows volume, pitch and mixer; forgets finished one-shots.
    void Refresh();
    bool CanPlay() const;

    AudioSystem* system_ = nullptr;
    int voice_ = 0;
    struct OneShot {
        int voice;
        float volumeScale;
    };
    std::vector<OneShot> oneShots_;
};

}  // namespace engine
