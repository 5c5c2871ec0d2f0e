/*
 * Logs progression and design events and checks them in both places they go: the analytics file,
 * with one JSON object on each line, and the recorders alive at the time. The fixture pins the
 * clock and uses a temporary data folder, so times are exact and a test finds only its own lines.
 * Lines are read back from disk and taken apart by field, which leaves the order of fields open.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "Core/UtcClock.h"
#include "Services/ZTAnalytics.h"
#include "Services/ZTAnalyticsRecorder.h"
#include "TempDataFolder.h"
#include "engine/platform/JsonFields.h"
#include "engine/platform/Storage.h"

namespace Tarvo::Fixtures {
namespace {

class ZTAnalyticsTest : public ::testing::Test {
protected:
    ZTAnalyticsTest() { UtcClock::SetOverride(UtcClock::TicksFromUnixSeconds(1'700'000'000)); }
    ~ZTAnalyticsTest() override { UtcClock::SetOverride(std::nullopt); }

    // Opens the file anew on each call, so events must already be on disk when they are logged. A
    // missing file gives an empty list.
    std::vector<std::string> FileLines() const {
        std::ifstream file(engine::Storage::DataFolder() / ZTAnalytics::kFileName);
        std::vector<std::string> lines;
        for (std::string line; std::getline(file, line);) lines.push_back(line);
        return lines;
    }

    // Comes before the recorder so that the temporary folder is in place before anything is
    // logged.
    TempDataFolder folder;
    ZTAnalyticsRecorder recorder;
};

TEST_F(ZTAnalyticsTest, EventsAreAppendedAsJsonLines) {
    ZTAnalytics::NewProgressionEvent(LevelStatus::Complete, "7", -1);
    ZTAnalytics::NewDesignEvent("SkipTicketWyrOpened", 3.0f);
    ZTAnalytics::NewDesignEvent("Shop", {{"tab", std::string("wheels")}, {"count", std::int64_t{2}}}, 0.0f);

    const std::vector<std::string> lines = FileLines();
    ASSERT_EQ(lines.size(), 3u);
    using engine::JsonFields;
    // A plain name addresses a field at the top level, and a path such as /fields/tab reaches into
    // the nested object that holds an event's own fields.
    EXPECT_EQ(JsonFields::String(lines[0], "category"), "progression");
    EXPECT_EQ(JsonFields::String(lines[0], "status"), "Complete");
    EXPECT_EQ(JsonFields::String(lines[0], "progression01"), "7");
    EXPECT_EQ(JsonFields::Number(lines[0], "score"), -1.0);
    EXPECT_EQ(JsonFields::Number(lines[0], "time"), 1'700'000'000.0);
    EXPECT_EQ(JsonFields::String(lines[1], "name"), "SkipTicketWyrOpened");
    EXPECT_EQ(JsonFields::Number(lines[1], "value"), 3.0);
    // An event logged without fields has no such entry, and the lookup comes back empty.
    EXPECT_FALSE(JsonFields::String(lines[1], "/fields/tab"));
    EXPECT_EQ(JsonFields::String(lines[2], "/fields/tab"), "wheels");
    EXPECT_EQ(JsonFields::Number(lines[2], "/fields/count"), 2.0);
    // The recorder keeps the very text that was written to the file.
    EXPECT_EQ(recorder.events().at(2).line, lines[2]);
}

TEST_F(ZTAnalyticsTest, LinesAreAddedToWhatTheFileHeld) {
    ZTAnalytics::NewDesignEvent("PlayButton", 0.0f);
    ZTAnalytics::NewDesignEvent("GarageButton", 0.0f);
    const std::vector<std::string> lines = FileLines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(engine::JsonFields::String(lines[0], "name"), "PlayButton");
    EXPECT_EQ(engine::JsonFields::String(lines[1], "name"), "GarageButton");
}

TEST_F(ZTAnalyticsTest, ANameWithQuotesAndLineBreaksStaysOneLine) {
    // The raw line break would split the record in two for any reader that goes line by line, so
    // it has to be escaped on writing and come back unchanged on parsing.
    const std::string name = "SkipTicketUsed:\"Get\nCoins\"";
    ZTAnalytics::NewDesignEvent(name, 0.0f);
    const std::vector<std::string> lines = FileLines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(engine::JsonFields::String(lines[0], "name"), name);
}

TEST_F(ZTAnalyticsTest, TheRecorderKeepsEveryEventAsLogged) {
    // Two recorders live at once, and each must receive both events; the inner one does not take
    // them away from the outer.
    ZTAnalyticsRecorder nested;
    ZTAnalytics::NewProgressionEvent(LevelStatus::Start, "12", -1);
    ZTAnalytics::NewDesignEvent("SettingsButton", 0.0f);
    ASSERT_EQ(recorder.events().size(), 2u);
    EXPECT_EQ(nested.events().size(), 2u);
    const ZTAnalyticsEvent& start = recorder.events()[0];
    EXPECT_EQ(start.category, ZTAnalyticsEvent::Category::Progression);
    EXPECT_EQ(start.status, LevelStatus::Start);
    EXPECT_EQ(start.progression01, "12");
    EXPECT_EQ(recorder.events()[1].name, "SettingsButton");
}

}  // namespace
}  // namespace Tarvo::Fixtures
