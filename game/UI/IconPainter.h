// IconPainter: the generic icons (coin, ticket, cup, crown, lock, tick, video, badges, gift, switches, star), drawn in code in one style.
#pragma once

#include <string_view>
#include <vector>

#include "engine/render/ImageRgba.h"

namespace Tarvo {

/// Flat, bold shapes with the look's dark outline, on a clear background, drawn from signed distances so every
/// edge is smooth at any size, in the colours of the UI look.
class IconPainter {
public:
    static constexpr std::string_view kCoin = "Icon_Coin";
    static constexpr std::string_view kSkipTicket = "Icon_SkipTicket";
    static constexpr std::string_view kCup = "Icon_Cup";
    static constexpr std::string_view kCrown = "Icon_Crown";
    static constexpr std::string_view kLock = "Icon_Lock";
    static constexpr std::string_view kTick = "Icon_Tick";
    static constexpr std::string_view kRewardedVideo = "Icon_RewardedVideo";
    static constexpr std::string_view kMissionBadge = "Icon_Badge_Mission";
    /// The dot on a menu button that has something to do.
    static constexpr std::string_view kNotificationBadge = "Icon_Badge_Notification";
    /// The level gift and the bonus level.
    static constexpr std::string_view kGift = "Icon_Gift";
    /// The settings' switches, on and off.
    static constexpr std::string_view kSoundOn = "Icon_Sound_On";
    static constexpr std::string_view kSoundOff = "Icon_Sound_Off";
    static constexpr std::string_view kVibrationOn = "Icon_Vibration_On";
    static constexpr std::string_view kVibrationOff = "Icon_Vibration_Off";
    /// The rating's stars.
    static constexpr std::string_view kStar = "Icon_Star";

    /// Every icon it draws.
    static const std::vector<std::string_view>& Names();
    /// The icon `name` at `size` pixels a side; empty for a name it does not draw.
    static engine::ImageRgba Paint(std::string_view name, int size);
};

}  // namespace Tarvo
