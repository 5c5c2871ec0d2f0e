// ZTAnalyticsEvent: one analytics event as the service layer logged it.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <variant>

#include "Services/LevelStatus.h"

namespace Tarvo {

struct ZTAnalyticsEvent {
    using FieldValue = std::variant<std::int64_t, double, bool, std::string>;
    using Fields = std::map<std::string, FieldValue>;
    enum class Category { Progression, Design };

    Category category = Category::Design;
    // Progression events.
    LevelStatus status = LevelStatus::Start;
    std::string progression01;  // the level identifier as decimal text
    int score = -1;             // -1: no score
    // Design events.
    std::string name;
    Fields fields;
    float value = 0.0f;

    /// The JSON line written to the analytics file for this event (without its line break).
    std::string line;
};

}  // namespace Tarvo
