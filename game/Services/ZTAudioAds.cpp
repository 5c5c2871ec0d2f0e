/*
 * Answers an ad request with a debug log line; stopping does nothing.
 */
#include "Services/ZTAudioAds.h"

#include "engine/core/Log.h"

namespace Tarvo {

void ZTAudioAds::PlaySkippableAd(bool /*useImage*/, float /*skipCountdown*/) {
    engine::Log::Debug("Audio ads: no ad available");
}

void ZTAudioAds::Stop() {}

}  // namespace Tarvo
