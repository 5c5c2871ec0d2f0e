// LevelStatus: the status of an analytics progression event.
#pragma once

#include <string_view>

namespace Tarvo {

enum class LevelStatus : int { Start = 1, Complete = 2, Fail = 3 };

/// "Start", "Complete" or "Fail": the status as the analytics line and the world's service hooks name it.
constexpr std::string_view LevelStatusName(LevelStatus status) {
    switch (status) {
        case LevelStatus::Start: return "Start";
        case LevelStatus::Complete: return "Complete";
        case LevelStatus::Fail: return "Fail";
    }
    return "Unknown";
}

}  // namespace Tarvo
