// Cars meet a bridge's first plank on the ground the game builds. Sampled every 2 m and jittered, that ground
// sags just before the plank where the pattern's pit begins, by how much depends on where the samples fall
// against the pattern. Whatever the phase, a shipped car held from a run-up or from a stop at the bridge gets onto
// every shipped bridge.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "ShippedContent.h"
#include "VehicleFixture.h"
#include "World/EnviroSpawner.h"
#include "World/LevelFile.h"
#include "World/ObstacleLibrary.h"
#include "World/ObstacleSO.h"
#include "World/Obstacles/Bridge.h"
#include "engine/core/Random.h"

namespace Tarvo::Fixtures {
namespace {

const std::filesystem::path kFolder = std::filesystem::path(TARVO_CONTENT_FOLDER);

constexpr float kCourseLength = 140.0f;  // m
constexpr float kCourseHeight = 10.0f;   // m: the curve's height scale
constexpr float kBankHeight = 5.0f;      // m: the ground before and after the pattern
constexpr float kPatternStart = 50.0f;   // m, before the phase is added
constexpr int kPhases = 8;               // pattern starts across one sample spacing
constexpr float kOnTheDeck = 3.0f;       // m past the first plank's centre: the chassis is over the third plank
constexpr float kRunUpMetres = 30.0f;    // m of flat before the first plank for a car to arrive at speed
constexpr float kStopMetres = 2.3f;      // m: the front tyre stands a few centimetres short of the first plank
constexpr float kArrivalMetres = 6.0f;   // m before the first plank where the arrival speed is taken
constexpr float kKeptSpeed = 0.85f;      // of the arrival speed, at least, all the way onto the deck
constexpr float kHeldSeconds = 8.0f;
constexpr int kFramesPerSecond = 60;

struct Case {
    const char* pattern;
    int car;
};

void PrintTo(const Case& c, std::ostream* os) {
    *os << c.pattern << " car " << c.car;
}

class BridgeEntryTest : public VehicleFixture, public ::testing::WithParamInterface<Case> {
protected:
    void SetUp() override {
        UseShippedContent(assets, config);
        ASSERT_FALSE(HasFatalFailure());
        datas->SetSelectedCar(GetParam().car);
        pattern = ObstacleLibrary::Find(GetParam().pattern);
        ASSERT_NE(pattern, nullptr);
        // The shipped sampling density, from the random courses' template.
        std::string error;
        const auto random = LevelFile::Load(kFolder / "levels" / "RandomLevel.json", error);
        ASSERT_TRUE(random.has_value()) << error;
        samplesPerMetre = static_cast<float>(random->nbSubDiv) / random->xScale;
    }

    /// Flat ground with the pattern spliced in at `start` as random courses splice it, sampled and jittered as
    /// the game builds it; the pattern's pieces placed on it. The world x of the bridge's first plank.
    float BuildCourse(float start, std::uint64_t seed) {
        engine::Curve curve;
        const auto key = [&curve](float x, float y) {
            curve.AddKey({.time = x / kCourseLength, .value = y / kCourseHeight, .inWeight = 0.0f, .outWeight = 0.0f,
                          .weightedMode = engine::WeightedMode::Both});
        };
        key(0.0f, kBankHeight);
        for (const engine::Keyframe& k : pattern->curve.keys()) key(start + k.time, kBankHeight + k.value);
        key(kCourseLength, kBankHeight + pattern->curve.keys().back().value);

        engine::Object& enviro = scene.CreateObject("Enviro");
        built.emplace_back(enviro);
        auto& spawner = enviro.AddComponent<EnviroSpawner>();
        spawner.m_curve = curve;
        spawner.m_nbSubDiv = static_cast<int>(kCourseLength * samplesPerMetre);
        spawner.m_xScale = kCourseLength;
        spawner.m_yScale = kCourseHeight;
        spawner.m_nbTrees = 0;
        spawner.m_enviroGO = scene.CreateObject("Ground", &enviro);
        spawner.m_boundsGO = scene.CreateObject("Bounds", &enviro);
        jitter.Seed(seed);
        spawner.UseRandom(jitter);
        spawner.CreateEnviro3D();

        float firstPlank = -1.0f;
        for (const PrefabData& data : pattern->objectsDatas) {
            engine::Object* piece = scene.Instantiate(
                data.prefab, {start + data.position.x, kBankHeight + data.position.y - 0.5f, 0.0f}, data.rotation);
            if (piece == nullptr) continue;
            built.emplace_back(*piece);
            if (auto* bridge = piece->GetComponent<Bridge>()) {
                bridge->SetLength(data.bridgeLength);
                firstPlank = start + data.position.x;
            }
        }
        return firstPlank;
    }

    /// What a held car did at the bridge.
    struct Entry {
        bool crossed = false;  // the chassis got past the target in time
        float arrival = 0.0f;  // m/s forward, kArrivalMetres before the first plank
        float slowest = 0.0f;  // m/s forward, the least from there until the target
    };

    /// Holds the throttle from rest `before` m ahead of the first plank until the chassis is on the deck.
    Entry Drive(float plank, float before) {
        SpawnCar(plank - before, kBankHeight + 1.5f, 0.0f, GetParam().car);
        Frames(kFramesPerSecond / 2);
        Press();
        Entry entry;
        bool arrived = false;
        for (int f = 0; f < static_cast<int>(kHeldSeconds * kFramesPerSecond) && !entry.crossed; ++f) {
            Frames(1);
            const float x = car->rigidBody->position().x;
            const float speed = car->rigidBody->velocity().x;
            if (!arrived && x > plank - kArrivalMetres) {
                arrived = true;
                entry.arrival = entry.slowest = speed;
            }
            entry.slowest = std::min(entry.slowest, speed);
            entry.crossed = x > plank + kOnTheDeck;
        }
        Release();
        return entry;
    }

    /// Takes the course and the car away for the next run.
    void Clear() {
        for (const engine::Ref<engine::Object>& object : built) {
            if (object) object->Destroy();
        }
        built.clear();
        if (car != nullptr) car->object().Destroy();
        car = nullptr;
        Frames(1);
    }

    const ObstacleSO* pattern = nullptr;
    float samplesPerMetre = 0.0f;
    engine::Random jitter;
    std::vector<engine::Ref<engine::Object>> built;
};

// At speed, over the pattern's lead, a car rolls onto the deck without a jolt; from a stop with its front tyre just
// short of the first plank (a car that landed or stalled there), it still gets going onto it.
TEST_P(BridgeEntryTest, AHeldCarGetsOntoTheBridgeWhereverTheGroundIsSampled) {
    const float spacing = 1.0f / samplesPerMetre;
    float worstKept = 1.0f;
    for (int phase = 0; phase < kPhases; ++phase) {
        for (const std::uint64_t seed : {1u, 2u}) {
            for (const float before : {kRunUpMetres, kStopMetres}) {
                const float start = kPatternStart + spacing * static_cast<float>(phase) / kPhases;
                const float plank = BuildCourse(start, seed);
                ASSERT_GT(plank, 0.0f) << "the pattern holds a bridge";
                const Entry entry = Drive(plank, before);
                const std::string where = "phase " + std::to_string(phase) + "/" + std::to_string(kPhases) +
                                          ", jitter seed " + std::to_string(seed) + ", from " +
                                          std::to_string(before) + " m before the first plank";
                EXPECT_TRUE(entry.crossed) << "stuck at " << car->rigidBody->position().x - plank
                                           << " m from the first plank; " << where;
                if (before == kRunUpMetres) {
                    ASSERT_GT(entry.arrival, 5.0f) << where;
                    const float kept = entry.slowest / entry.arrival;
                    worstKept = std::min(worstKept, kept);
                    EXPECT_GT(kept, kKeptSpeed) << "from " << entry.arrival << " m/s down to " << entry.slowest
                                                << " m/s at the first plank; " << where;
                }
                Clear();
            }
        }
    }
    std::printf("%s car %d: at least %.0f %% of the arrival speed kept onto the bridge\n", GetParam().pattern,
                GetParam().car, 100.0 * static_cast<double>(worstKept));
}

INSTANTIATE_TEST_SUITE_P(Shipped, BridgeEntryTest,
                         ::testing::Values(Case{"Bridge_Logs", 0}, Case{"Bridge_Logs", 3}, Case{"Bridge_Planks", 0},
                                           Case{"Bridge_Planks", 5}, Case{"Bridge_Breaking", 1},
                                           Case{"Bridge_FarEndLetsGo", 2}),
                         [](const ::testing::TestParamInfo<Case>& param) {
                             return std::string(param.param.pattern).substr(7) + "_car" +
                                    std::to_string(param.param.car);
                         });

}  // namespace
}  // namespace Tarvo::Fixtures
