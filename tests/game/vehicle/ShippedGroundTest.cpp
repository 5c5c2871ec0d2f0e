// The shipped cars on the shipped ground: held on the gentle stretches of authored levels, with the terrain's
// jitter as the game builds it, the tyres stay on the ground. The fixtures' flat ground and regular bumps never
// meet the spikes of real terrain, so this is the guard against a washboard.
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>

#include "ShippedContent.h"
#include "VehicleFixture.h"
#include "World/EnviroSpawner.h"
#include "World/LevelFile.h"

namespace Tarvo::Fixtures {
namespace {

constexpr float kGentleDeg = 6.0f;       // steepest slope counted as gentle
constexpr float kStretchMetres = 30.0f;  // shortest gentle stretch worth a run
constexpr float kRunSeconds = 6.0f;      // longest run on one stretch
constexpr float kLeadIn = 6.0f;          // m of the stretch the car needs to settle after its drop
constexpr int kFramesPerSecond = 60;

const std::filesystem::path kFolder = std::filesystem::path(TARVO_CONTENT_FOLDER);

struct Stretch {
    float from = 0.0f, to = 0.0f;  // world x
};

/// Counts the physics steps in which the car is over [from, to] and in which neither tyre touches anything.
class GentleSteps : public engine::Component {
public:
    const CarController* car = nullptr;
    Stretch over;
    int steps = 0;
    int airborne = 0;

protected:
    void FixedUpdate() override {
        if (car == nullptr) return;
        const float x = car->rigidBody->position().x;
        if (x < over.from || x > over.to) return;
        ++steps;
        if (car->frontTire()->contactCount == 0 && car->backTire()->contactCount == 0) ++airborne;
    }
};

struct Case {
    const char* level;
    int car;
};

void PrintTo(const Case& c, std::ostream* os) {
    *os << c.level << " car " << c.car;
}

class ShippedGroundTest : public VehicleFixture, public ::testing::WithParamInterface<Case> {
protected:
    void SetUp() override {
        // Every template a level file may name, so the file loads as the game loads it.
        UseShippedContent(assets, config);
        ASSERT_FALSE(HasFatalFailure());
        datas->SetSelectedCar(GetParam().car);
        std::string error;
        auto file = LevelFile::Load(kFolder / "levels" / (std::string(GetParam().level) + ".json"), error);
        ASSERT_TRUE(file.has_value()) << error;
        level = std::move(*file);
    }

    /// The level's ground collider, jitter included, as the game builds it.
    void BuildGround() {
        engine::Object& enviro = scene.CreateObject("Enviro");
        auto& spawner = enviro.AddComponent<EnviroSpawner>();
        spawner.m_curve = level.curve;
        spawner.m_nbSubDiv = level.nbSubDiv;
        spawner.m_xOffset = level.xOffset;
        spawner.m_yOffset = level.yOffset;
        spawner.m_xScale = level.xScale;
        spawner.m_yScale = level.yScale;
        spawner.m_nbTrees = 0;
        spawner.m_enviroGO = scene.CreateObject("Ground", &enviro);
        spawner.m_boundsGO = scene.CreateObject("Bounds", &enviro);
        spawner.CreateEnviro3D();
    }

    float Height(float x) const {
        return level.curve.Evaluate((x - level.xOffset) / level.xScale) * level.yScale + level.yOffset;
    }

    /// Stretches of the course, past the start, whose slope stays gentle for at least kStretchMetres.
    std::vector<Stretch> GentleStretches() const {
        std::vector<Stretch> found;
        constexpr float kStep = 0.5f;
        float from = -1.0f;
        for (float x = level.xOffset + 20.0f; x < level.xOffset + level.xScale - 20.0f; x += kStep) {
            const float slope = glm::degrees(std::atan((Height(x + kStep) - Height(x)) / kStep));
            const bool gentle = std::fabs(slope) < kGentleDeg;
            if (gentle && from < 0.0f) from = x;
            if (!gentle && from >= 0.0f) {
                if (x - from >= kStretchMetres) found.push_back({from, x});
                from = -1.0f;
            }
        }
        return found;
    }

    /// The shipped level's sampling density.
    float SamplesPerMetre() const { return static_cast<float>(level.nbSubDiv) / level.xScale; }

    LevelFile level;
};

// Under a tenth of the steps with both tyres off the ground, with the throttle held all the way.
TEST_P(ShippedGroundTest, AHeldCarKeepsItsTyresOnGentleGround) {
    BuildGround();
    const std::vector<Stretch> stretches = GentleStretches();
    ASSERT_FALSE(stretches.empty()) << "no gentle ground on " << GetParam().level;
    int steps = 0, airborne = 0;
    for (const Stretch& s : stretches) {
        SpawnCar(s.from, Height(s.from) + 1.2f, 0.0f, GetParam().car);
        Frames(kFramesPerSecond / 2);
        auto& counter = scene.CreateObject("GentleSteps").AddComponent<GentleSteps>();
        counter.car = car;
        counter.over = {s.from + kLeadIn, s.to};
        Press();
        for (int f = 0; f < static_cast<int>(kRunSeconds * kFramesPerSecond); ++f) {
            Frames(1);
            if (car->rigidBody->position().x > s.to) break;
        }
        Release();
        steps += counter.steps;
        airborne += counter.airborne;
        car->object().Destroy();
        counter.object().Destroy();
        Frames(1);
    }
    ASSERT_GT(steps, 0);
    const double share = static_cast<double>(airborne) / steps;
    std::printf("%s car %d: %zu gentle stretches, %d steps, %.1f %% with no tyre touching\n", GetParam().level,
                GetParam().car, stretches.size(), steps, 100.0 * share);
    EXPECT_LT(share, 0.10);
}

// The car's speed comes from the hills: held on long flat ground with the shipped jitter, it tops out well
// below the speed at which it would fly off every crest.
TEST_P(ShippedGroundTest, TopSpeedOnTheFlatStaysBelowTwentyMetresASecond) {
    const float perMetre = SamplesPerMetre();
    level.curve = engine::Curve();
    level.curve.AddKey(0.0f, 0.1f);
    level.curve.AddKey(1.0f, 0.1f);
    level.xScale = 600.0f;
    level.nbSubDiv = static_cast<int>(600.0f * perMetre);
    BuildGround();
    SpawnCar(10.0f, Height(10.0f) + 1.2f, 0.0f, GetParam().car);
    Frames(kFramesPerSecond / 2);
    Press();
    float top = 0.0f;
    for (int f = 0; f < 25 * kFramesPerSecond && car->rigidBody->position().x < 560.0f; ++f) {
        Frames(1);
        top = std::max(top, car->rigidBody->velocity().x);
    }
    std::printf("car %d: top speed %.1f m/s on the flat\n", GetParam().car, static_cast<double>(top));
    EXPECT_LT(top, 20.0f);
    EXPECT_GT(top, 10.0f) << "still a car";
}

INSTANTIATE_TEST_SUITE_P(Authored, ShippedGroundTest,
                         ::testing::Values(Case{"Level_S01", 0}, Case{"Level_S05", 0}, Case{"Level_S10", 2},
                                           Case{"Level_L05", 0}, Case{"Level_L12", 5}, Case{"Level_S18", 3},
                                           Case{"Level_T05", 1}),
                         [](const ::testing::TestParamInfo<Case>& param) {
                             return std::string(param.param.level).substr(6) + "_car" + std::to_string(param.param.car);
                         });

}  // namespace
}  // namespace Tarvo::Fixtures
