// The authored level files of content/levels, held to the course rules: every level the catalogue names (its
// two lists and the nations' tournament levels) loads, has one flat checkpoint section near the middle, diamonds
// where a car can reach them, slopes a car can climb (steeper only on the marked momentum climbs and drops),
// landing slopes after drops, no obstacles in the first four levels of a list, obstacle patterns spliced in whole
// where they are marked, and a course that climbs to its finish. Lists hold classic levels; a nation races a
// tournament level with flat ground past the finish for the podium.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "Core/GameTemplates.h"
#include "World/LevelFile.h"
#include "World/ObstacleLibrary.h"
#include "engine/core/Log.h"

namespace {

using Json = nlohmann::json;
namespace fs = std::filesystem;

constexpr double kMaxSlopeDeg = 30.0;     // anywhere outside a marked run
constexpr double kMaxRunSlopeDeg = 42.0;  // on a marked momentum climb or drop
constexpr double kSteepDescentDeg = -20.0;
constexpr double kLandingWindow = 3.0;       // m after a steep descent sample
constexpr double kMaxLandingTurnDeg = 20.0;  // how much the ground may level out within that window

const fs::path kFolder = fs::path(TARVO_CONTENT_FOLDER);
constexpr double kPodiumOffset = 25.0;    // m past the finish line
constexpr double kPodiumHalfWidth = 6.0;  // m

Json ReadJson(const fs::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return Json::parse(text.str(), nullptr, false);
}

struct Listed {
    std::string name;
    std::string list;  // "short", "long" or "tournament" (the nations' levels, in nation order)
    int index = 0;     // 0-based position in its list
    bool tournament() const { return list == "tournament"; }
};

void PrintTo(const Listed& l, std::ostream* os) {
    *os << l.name;
}

std::vector<Listed> ListedLevels() {
    const Json catalogue = ReadJson(kFolder / "catalogue.json");
    std::vector<Listed> levels;
    for (const auto& [key, list] : {std::pair{"shortLevels", "short"}, std::pair{"LongLevels", "long"}}) {
        if (catalogue.is_discarded() || !catalogue.contains(key)) continue;
        int i = 0;
        for (const auto& name : catalogue.at(key)) levels.push_back({name.get<std::string>(), list, i++});
    }
    if (catalogue.is_discarded() || !catalogue.contains("listNationInfos")) return levels;
    int i = 0;
    for (const auto& nation : catalogue.at("listNationInfos"))
        levels.push_back({nation.at("level").get<std::string>(), "tournament", i++});
    return levels;
}

struct MarkedRun {
    std::string kind;
    double from = 0.0, to = 0.0;
    std::string pattern;  // an obstacle run's pattern
};

/// A loaded level with its ground sampled as the terrain builder samples it (without the jitter).
struct Course {
    Tarvo::LevelFile file;
    std::vector<MarkedRun> runs;
    std::vector<double> x, y,
        angle;  // angle[i]: degrees of the segment from sample i - 1 to i (angle[0] = 0)

    double Height(double wx) const {
        const double t = (wx - static_cast<double>(file.xOffset)) / static_cast<double>(file.xScale);
        return static_cast<double>(file.curve.Evaluate(static_cast<float>(t)) * file.yScale + file.yOffset);
    }
    double Start() const { return file.xOffset; }
    double End() const { return static_cast<double>(file.xOffset) + static_cast<double>(file.xScale); }
    /// Inside a marked momentum climb or drop.
    bool InRun(double wx) const { return InRunOf(wx, false); }
    /// Inside a spliced obstacle pattern: its pit walls are spanned, floated or fallen into, not driven.
    bool InObstacle(double wx) const { return InRunOf(wx, true); }
    std::vector<const MarkedRun*> Obstacles() const {
        std::vector<const MarkedRun*> found;
        for (const MarkedRun& r : runs)
            if (r.kind == "obstacle") found.push_back(&r);
        return found;
    }

private:
    bool InRunOf(double wx, bool obstacle) const {
        for (const MarkedRun& r : runs)
            if ((r.kind == "obstacle") == obstacle && wx >= r.from - 0.5 && wx <= r.to + 0.5) return true;
        return false;
    }
};

/// Every template a level file may name, as the game registers them.
void RegisterLevelTemplates() {
    engine::Log::SetEcho(false);
    Tarvo::GameTemplates::RegisterAll();
}

class LevelContent : public ::testing::TestWithParam<Listed> {
protected:
    static void SetUpTestSuite() { RegisterLevelTemplates(); }

    /// Loads the parameter's file; fails the test with the loader's message when it cannot.
    bool Load(Course& c) {
        const fs::path path = kFolder / "levels" / (GetParam().name + ".json");
        std::string error;
        auto file = Tarvo::LevelFile::Load(path, error);
        EXPECT_TRUE(file.has_value()) << error;
        if (!file) return false;
        c.file = std::move(*file);
        const Json raw = ReadJson(path);
        if (raw.contains("authoring") && raw.at("authoring").contains("runs")) {
            for (const auto& r : raw.at("authoring").at("runs"))
                c.runs.push_back({r.value("kind", std::string()), r.value("from", 0.0), r.value("to", 0.0),
                                  r.value("pattern", std::string())});
        }
        const int n = c.file.nbSubDiv;
        for (int j = 0; j <= n; ++j) {
            const double wx = c.Start() + static_cast<double>(c.file.xScale) * j / n;
            c.x.push_back(wx);
            c.y.push_back(c.Height(wx));
            c.angle.push_back(j == 0 ? 0.0
                                     : std::atan2(c.y[j] - c.y[j - 1], c.x[j] - c.x[j - 1]) * 180.0 / M_PI);
        }
        return true;
    }

    static bool IsFurniture(const std::string& name) { return name == "Checkpoint" || name == "Diamond"; }
};

TEST_P(LevelContent, LoadsAsTheNameTheCatalogueGives) {
    Course c;
    if (!Load(c)) return;
    EXPECT_EQ(c.file.name, GetParam().name);
}

TEST_P(LevelContent, HasOneCheckpointOnAFlatSectionNearTheMiddle) {
    Course c;
    if (!Load(c)) return;
    std::vector<glm::vec3> checkpoints;
    for (const auto& o : c.file.objects)
        if (o.templateName == "Checkpoint") checkpoints.push_back(o.position);
    ASSERT_EQ(checkpoints.size(), 1u);
    const double at = checkpoints[0].x;
    const double fraction = (at - c.Start()) / (c.End() - c.Start());
    EXPECT_GE(fraction, 0.35);
    EXPECT_LE(fraction, 0.65);
    // On the ground, and the ground level for a car length either side (the car restarts there).
    EXPECT_NEAR(checkpoints[0].y, c.Height(at), 0.5);
    for (double dx = -5.0; dx <= 5.0; dx += 0.5) {
        const double slope = (c.Height(at + dx + 0.25) - c.Height(at + dx - 0.25)) / 0.5;
        EXPECT_LT(std::abs(std::atan(slope)) * 180.0 / M_PI, 3.0) << "at x = " << at + dx;
    }
}

TEST_P(LevelContent, HasDiamondsACarCanReach) {
    Course c;
    if (!Load(c)) return;
    std::vector<glm::vec3> diamonds;
    for (const auto& o : c.file.objects)
        if (o.templateName == "Diamond") diamonds.push_back(o.position);
    EXPECT_GE(diamonds.size(), 2u);
    for (std::size_t i = 0; i < diamonds.size(); ++i) {
        const glm::vec3 d = diamonds[i];
        EXPECT_GT(d.x, c.Start());
        EXPECT_LT(d.x, c.End());
        // Above the ground, and no higher than a jump's arc above the ground just before it.
        EXPECT_GT(d.y, c.Height(d.x) + 0.5) << "diamond " << i << " at x = " << d.x;
        double lowest = 1e9;
        for (double dx = 0.0; dx <= 8.0; dx += 0.5)
            lowest = std::min(lowest, static_cast<double>(d.y) - c.Height(static_cast<double>(d.x) - dx));
        EXPECT_LT(lowest, 4.0) << "diamond " << i << " at x = " << d.x << " is out of reach";
        for (std::size_t j = 0; j < i; ++j)
            EXPECT_GT(std::abs(d.x - diamonds[j].x), 5.0) << "diamonds " << j << " and " << i << " crowd";
    }
}

TEST_P(LevelContent, IsAClassicLevelInAListAndATournamentLevelForANation) {
    Course c;
    if (!Load(c)) return;
    EXPECT_EQ(c.file.levelType, GetParam().tournament() ? Tarvo::LevelType::Tournament : Tarvo::LevelType::Classic);
}

TEST_P(LevelContent, LeavesFlatGroundPastATournamentFinishForThePodium) {
    if (!GetParam().tournament()) return;
    Course c;
    if (!Load(c)) return;
    // The podium stands 25 m past the finish line; its stage is about 12 m wide.
    const double finish = c.file.arrival.x;
    EXPECT_LT(finish + kPodiumOffset + kPodiumHalfWidth, c.End() - 5.0) << "no room before the end wall";
    for (double x = finish + kPodiumOffset - kPodiumHalfWidth; x <= finish + kPodiumOffset + kPodiumHalfWidth; x += 0.5)
        EXPECT_NEAR(c.Height(x), c.Height(finish + kPodiumOffset), 0.2) << "at x = " << x;
}

TEST_P(LevelContent, HasNoObstaclesBeforeTheFifthLevel) {
    Course c;
    if (!Load(c)) return;
    if (GetParam().tournament() || GetParam().index >= 4) return;
    for (const auto& o : c.file.objects) EXPECT_TRUE(IsFurniture(o.templateName)) << o.templateName;
    EXPECT_TRUE(c.Obstacles().empty());
}

TEST_P(LevelContent, HasObstaclesFromTheFifthLevelOnMoreAlongTheList) {
    Course c;
    if (!Load(c)) return;
    if (!GetParam().tournament() && GetParam().index < 4) return;  // tournaments have them from the first
    const std::size_t count = c.Obstacles().size();
    EXPECT_GE(count, 1u);
    // Four levels further down the same list there are at least as many.
    for (const Listed& next : ListedLevels()) {
        if (next.list != GetParam().list || next.index != GetParam().index + 4) continue;
        const Json raw = ReadJson(kFolder / "levels" / (next.name + ".json"));
        std::size_t later = 0;
        for (const auto& r : raw.at("authoring").at("runs"))
            later += r.value("kind", std::string()) == "obstacle";
        EXPECT_GE(later, count) << next.name;
    }
}

TEST_P(LevelContent, SplicesEachObstaclePatternWhole) {
    Course c;
    if (!Load(c)) return;
    std::vector<bool> claimed(c.file.objects.size(), false);
    for (const MarkedRun* run : c.Obstacles()) {
        const Tarvo::ObstacleSO* pattern = Tarvo::ObstacleLibrary::Find(run->pattern);
        ASSERT_NE(pattern, nullptr) << run->pattern;
        // The ground follows the pattern's segment from where it starts, as random courses splice it.
        const double x0 = run->from, y0 = c.Height(x0);
        EXPECT_NEAR(run->to - run->from, pattern->curve.lastTime(), 0.02) << run->pattern;
        for (const engine::Keyframe& key : pattern->curve.keys()) {
            EXPECT_NEAR(c.Height(x0 + static_cast<double>(key.time)), y0 + static_cast<double>(key.value),
                        0.02)
                << run->pattern << " key at " << key.time;
        }
        // Each piece sits where random courses place it: at its offset from the start, half a metre lower.
        for (const Tarvo::PrefabData& piece : pattern->objectsDatas) {
            const glm::dvec2 at{x0 + static_cast<double>(piece.position.x),
                                y0 + static_cast<double>(piece.position.y) - 0.5};
            bool found = false;
            for (std::size_t i = 0; i < c.file.objects.size() && !found; ++i) {
                const auto& o = c.file.objects[i];
                if (claimed[i] || o.templateName != piece.prefab) continue;
                if (glm::distance(glm::dvec2(o.position.x, o.position.y), at) > 0.01) continue;
                claimed[i] = found = true;
            }
            EXPECT_TRUE(found) << run->pattern << ": no " << piece.prefab << " at " << at.x << ", " << at.y;
        }
    }
    for (std::size_t i = 0; i < c.file.objects.size(); ++i) {
        const auto& o = c.file.objects[i];
        EXPECT_TRUE(claimed[i] || IsFurniture(o.templateName)) << o.templateName << " outside a pattern";
        if (IsFurniture(o.templateName)) {
            EXPECT_FALSE(c.InObstacle(o.position.x)) << o.templateName << " in a pattern";
        }
    }
}

TEST_P(LevelContent, KeepsSlopesClimbableOutsideMarkedRuns) {
    Course c;
    if (!Load(c)) return;
    for (const MarkedRun& r : c.runs) {
        EXPECT_TRUE(r.kind == "momentum" || r.kind == "drop" || r.kind == "obstacle") << r.kind;
        EXPECT_LT(r.from, r.to);
        if (r.kind == "obstacle") continue;
        // A momentum run climbs, a drop descends.
        const double rise = c.Height(r.to) - c.Height(r.from);
        if (r.kind == "momentum") {
            EXPECT_GT(rise, 0.0) << "run at x = " << r.from;
        } else {
            EXPECT_LT(rise, 0.0) << "run at x = " << r.from;
        }
    }
    for (std::size_t i = 1; i < c.x.size(); ++i) {
        if (c.InObstacle(c.x[i])) continue;
        const double limit = c.InRun(c.x[i]) ? kMaxRunSlopeDeg : kMaxSlopeDeg;
        ASSERT_LE(std::abs(c.angle[i]), limit + 0.05) << "at x = " << c.x[i];
    }
}

TEST_P(LevelContent, LandsOnASlopeAfterEveryDrop) {
    Course c;
    if (!Load(c)) return;
    const double step = c.x[1] - c.x[0];
    const auto window = static_cast<std::size_t>(std::ceil(kLandingWindow / step));
    for (std::size_t i = 1; i + window < c.x.size(); ++i) {
        if (c.angle[i] > kSteepDescentDeg || c.InObstacle(c.x[i])) continue;
        ASSERT_LE(c.angle[i + window] - c.angle[i], kMaxLandingTurnDeg)
            << "the ground levels out abruptly after the descent at x = " << c.x[i];
    }
}

TEST_P(LevelContent, ClimbsToAFinishOnTheCourse) {
    Course c;
    if (!Load(c)) return;
    const glm::vec2 finish = c.file.arrival;
    EXPECT_GT(finish.x, c.Start() + 0.65 * (c.End() - c.Start()));
    EXPECT_LT(finish.x, c.End() - 10.0);  // before the end wall, with room to stop
    EXPECT_NEAR(finish.y, c.Height(finish.x) + 1.0, 1.5);
    EXPECT_GT(c.Height(finish.x), c.y.front() + 10.0) << "the course does not climb";
    // Start: the spawn point above the first ground, which is level for a car length.
    EXPECT_GT(c.file.vehicleSpawner.y, c.Height(c.file.vehicleSpawner.x));
    EXPECT_NEAR(c.Height(c.Start() + 10.0), c.y.front(), 0.2);
}

TEST_P(LevelContent, StaysClearOfTheCeilingAndSampledAsTexture) {
    Course c;
    if (!Load(c)) return;
    double top = -1e9;
    for (double y : c.y) top = std::max(top, y);
    // The ceiling box starts 1.25 height scales above the offset; leave room for jumps.
    const double ceiling = static_cast<double>(c.file.yOffset) + 1.25 * static_cast<double>(c.file.yScale);
    EXPECT_LT(top, ceiling - 15.0);
    // The terrain jitters every fifth sample: spaced a few metres apart the bumps read as texture, while a
    // sample every metre or less makes a washboard the car hops over. Fine enough still to follow the curve.
    const double spacing = static_cast<double>(c.file.xScale) / c.file.nbSubDiv;
    EXPECT_GE(5.0 * spacing, 8.0) << "jittered samples too close together";
    EXPECT_LE(spacing, 2.5) << "too coarse to follow the curve";
    EXPECT_LE(c.file.nbSubDiv, 4000);
    EXPECT_LE(c.file.curve.length(), 200) << "curve keys should be few and meaningful";
}

std::string ParamName(const ::testing::TestParamInfo<Listed>& info) {
    return info.param.name;
}

INSTANTIATE_TEST_SUITE_P(Listed, LevelContent, ::testing::ValuesIn(ListedLevels()), ParamName);

TEST(LevelLists, GrowLongerAlongEachListAndTheLongListIsLonger) {
    RegisterLevelTemplates();
    float shortMax = 0.0f, longMin = 1e9f;
    std::string previousList;
    float previous = 0.0f;
    for (const Listed& l : ListedLevels()) {
        std::string error;
        const auto file = Tarvo::LevelFile::Load(kFolder / "levels" / (l.name + ".json"), error);
        ASSERT_TRUE(file.has_value()) << error;
        if (l.list == previousList) {
            EXPECT_GE(file->xScale, previous - 40.0f) << l.name << " is much shorter than the one before";
        }
        previous = file->xScale;
        previousList = l.list;
        if (l.list == "short")
            shortMax = std::max(shortMax, file->xScale);
        else if (l.list == "long")
            longMin = std::min(longMin, file->xScale);
    }
    EXPECT_GE(longMin, shortMax * 0.9f);
}

TEST(LevelLists, RandomLevelTemplateLoads) {
    RegisterLevelTemplates();
    const Json catalogue = ReadJson(kFolder / "catalogue.json");
    ASSERT_FALSE(catalogue.is_discarded());
    const std::string name = catalogue.at("randomLevel").get<std::string>();
    std::string error;
    const auto file = Tarvo::LevelFile::Load(kFolder / "levels" / (name + ".json"), error);
    ASSERT_TRUE(file.has_value()) << error;
    EXPECT_EQ(file->name, name);
    EXPECT_LE(file->nbSubDiv, 4000);
}

}  // namespace
