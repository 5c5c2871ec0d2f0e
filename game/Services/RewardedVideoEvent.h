// RewardedVideoEvent: how a rewarded video ended, as the game's rewarded-video wrapper reports it.
#pragma once

namespace Tarvo {

/// The wrapper reports only Rewarded and Failed to its callers.
enum class RewardedVideoEvent : int { Opened = 0, Closed = 1, Rewarded = 2, Failed = 3 };

}  // namespace Tarvo
