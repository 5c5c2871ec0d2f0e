// ZTAnalytics: progression and design events, appended as JSON lines to "analytics.jsonl" in the data folder.
#pragma once

#include <string_view>

#include "Services/ZTAnalyticsEvent.h"

namespace Tarvo {

/// Each event is one line: {"time": <UTC timestamp>, "category": "progression" | "design", ...}. A line that
/// cannot be written is reported in the debug log and the game carries on. Every live ZTAnalyticsRecorder
/// receives the event too. Main thread only.
class ZTAnalytics {
public:
    static constexpr const char* kFileName = "analytics.jsonl";

    /// A level started, completed or failed; `progression01` is the level identifier, `score` -1 for none.
    static void NewProgressionEvent(LevelStatus status, std::string_view progression01, int score);
    /// A named design event with extra fields.
    static void NewDesignEvent(std::string_view name, const ZTAnalyticsEvent::Fields& fields, float value);
    static void NewDesignEvent(std::string_view name, float value);
};

}  // namespace Tarvo
