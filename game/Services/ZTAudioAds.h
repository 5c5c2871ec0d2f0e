// ZTAudioAds: the audio-ad provider. We serve no audio ads: every request finds none available.
#pragma once

namespace Tarvo {

/// Kept to its contract so that a real provider can take its place without the game changing.
class ZTAudioAds {
public:
    /// Would play a skippable audio ad (with its companion image when `useImage`), skippable after
    /// `skipCountdown` s. None is available, so nothing plays; the game neither waits nor reads a result.
    static void PlaySkippableAd(bool useImage, float skipCountdown);
    /// Ends any audio ad still playing (there never is one).
    static void Stop();
    static bool IsAdAvailable() { return false; }
};

}  // namespace Tarvo
