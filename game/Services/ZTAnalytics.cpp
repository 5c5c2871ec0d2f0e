/*
 * Builds a JSON object for an analytics event, appends it to a file as one line and hands the
 * event to the live recorders. Both event kinds fill a struct and a JSON object side by side, then
 * meet in one logging function that stores the finished line in the struct. The ordered JSON type
 * keeps insertion order, so time and category come first.
 */
#include "Services/ZTAnalytics.h"

#include <fstream>
#include <string>
#include <utility>

#include <nlohmann/json.hpp>

#include "Core/UtcClock.h"
#include "Services/ZTAnalyticsRecorder.h"
#include "engine/core/Log.h"
#include "engine/platform/Storage.h"

namespace Tarvo {
namespace {

using Json = nlohmann::ordered_json;

Json Header(const char* category) {
    Json line;
    line["time"] = UtcClock::NowTimestamp();
    line["category"] = category;
    return line;
}

void Log(ZTAnalyticsEvent event, const Json& line) {
    // Replacing invalid UTF-8 keeps a button named with stray bytes from costing the whole line.
    event.line = line.dump(-1, ' ', false, Json::error_handler_t::replace);
    const auto path = engine::Storage::DataFolder() / ZTAnalytics::kFileName;
    std::ofstream file(path, std::ios::app | std::ios::binary);
    file << event.line << '\n';
    file.flush();
    // A failed open leaves the stream failed too, so one check covers opening, writing and
    // flushing; recorders get the event either way.
    if (!file) engine::Log::Warning("Analytics: cannot append to ", path.string());
    ZTAnalyticsRecorder::Deliver(event);
}

}  // namespace

void ZTAnalytics::NewProgressionEvent(LevelStatus status, std::string_view progression01, int score) {
    ZTAnalyticsEvent event;
    event.category = ZTAnalyticsEvent::Category::Progression;
    event.status = status;
    event.progression01 = progression01;
    event.score = score;
    Json line = Header("progression");
    line["status"] = LevelStatusName(status);
    line["progression01"] = event.progression01;
    line["score"] = score;
    Log(std::move(event), line);
}

void ZTAnalytics::NewDesignEvent(std::string_view name, const ZTAnalyticsEvent::Fields& fields, float value) {
    ZTAnalyticsEvent event;
    event.name = name;
    event.fields = fields;
    event.value = value;
    Json line = Header("design");
    line["name"] = event.name;
    line["value"] = value;
    if (!fields.empty()) {
        Json& out = line["fields"] = Json::object();
        // Visiting the variant keeps the stored type: true is written as a boolean, not as text.
        for (const auto& entry : fields) std::visit([&](const auto& v) { out[entry.first] = v; }, entry.second);
    }
    Log(std::move(event), line);
}

void ZTAnalytics::NewDesignEvent(std::string_view name, float value) { NewDesignEvent(name, {}, value); }

}  // namespace Tarvo
