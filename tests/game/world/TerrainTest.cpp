// Terrain building and random courses: jitter rule, generated keys, checkpoint, patterns, diamonds, mesh, level files.
#include <gtest/gtest.h>

#include "World/Checkpoint.h"
#include "World/Diamond.h"
#include "World/EnviroSpawner.h"
#include "World/Level.h"
#include "World/ObstacleLibrary.h"
#include "WorldFixture.h"
#include "engine/physics/ChainCollider.h"
#include "engine/render/Mesh.h"

namespace Tarvo {
namespace {

using Fixtures::WorldFixture;

// Builds courses and inspects the result: ground points, mesh, curve keys, checkpoint, diamonds
// and finish. A test sets the generator config first, then instantiates a level, which gets the
// fixture's seeded random generator, and then calls the spawner or GenerateRandom directly. Tests
// that loop destroy the level at the end of a round, so that one course does not remain beside the
// next. The last test needs no scene objects and feeds bad text to the level file parser.
class TerrainTest : public WorldFixture {
protected:
    // The obstacle library is shared between tests, so it is emptied on both sides. A pattern left
    // behind would otherwise turn up in another test's course.
    TerrainTest() { ObstacleLibrary::Clear(); }
    ~TerrainTest() override { ObstacleLibrary::Clear(); }

    /// A level instance from the small course, not yet started.
    Level& Instantiate(const std::string& name = "TestLevel") {
        Level* level = scene->Instantiate(name)->GetComponent<Level>();
        // The generator must be handed over before anything is built, so that the course depends
        // on the fixture's seed.
        level->m_enviroSpawner->UseRandom(random);
        return *level;
    }
    static std::vector<float> Times(const engine::Curve& curve) {
        std::vector<float> t;
        for (const auto& k : curve.keys()) t.push_back(k.time);
        return t;
    }
    std::vector<Diamond*> Diamonds(Level& level) {
        return level.object().GetComponentsInChildren<Diamond>(true);
    }
};

TEST_F(TerrainTest, OnlyEveryFifthSampleAwayFromBothEndsIsJittered) {
    config.game.randomVariationScale = 0.5f;
    for (const int n : {15, 19, 20, 100}) {
        LevelFile file = Fixtures::SmallLevel("Jitter" + std::to_string(n));
        // The level file gets at least 20 samples, the lowest number the file check accepts. The
        // smaller counts 15 and 19 are set on the spawner itself further down.
        file.nbSubDiv = std::max(n, 20);
        file.Register();
        Level& level = Instantiate(file.name);
        EnviroSpawner& spawner = *level.m_enviroSpawner;
        spawner.m_nbSubDiv = n;
        spawner.CreateEnviro3D();
        const auto& points = spawner.m_enviroGO->GetComponent<engine::ChainCollider>()->points();
        for (int j = 0; j <= n; ++j) {
            const float t = static_cast<float>(j) / static_cast<float>(n);
            // The ground without jitter is the curve value times the course's height scale of 10;
            // what remains is the jitter.
            const float offset = points[static_cast<std::size_t>(j)].y - (spawner.m_curve.Evaluate(t) * 10.0f);
            // Ten samples at both ends stay smooth. For n 20 only sample 10 may move, for n 15 and
            // 19 none can, and for n 100 it is 10, 15 and so on up to 90.
            const bool mayJitter = j >= 10 && j % 5 == 0 && j <= n - 10;
            if (!mayJitter) {
                EXPECT_FLOAT_EQ(offset, 0.0f) << "n " << n << " sample " << j;
            }
            // The configured scale of 0.5 is the limit in both directions.
            EXPECT_LE(std::abs(offset), 0.5f);
        }
        level.object().Destroy();
    }
}

TEST_F(TerrainTest, MeshHasFiveSubMeshesWithTheAuthoredTextureCoordinates) {
    Level& level = Instantiate();
    EnviroSpawner& spawner = *level.m_enviroSpawner;
    spawner.CreateEnviro3D();
    const engine::Mesh& mesh = *spawner.mesh();
    ASSERT_EQ(mesh.subMeshCount(), 5);
    // A strip has two vertices per column and three columns more than there are subdivisions. For
    // 100 subdivisions that is 103 columns, N = 206, and 1030 vertices over the five strips.
    const int N = 2 * (spawner.m_nbSubDiv + 3);
    ASSERT_EQ(mesh.vertexCount(), 5 * N);
    // Top strip: x runs from -50 to 250, z from -1.6 to 1.6; the minimum is added.
    const glm::vec3 first = mesh.vertices()[0];
    EXPECT_FLOAT_EQ(first.x, -50.0f);
    // Because the minimum is added and not subtracted, u starts at -100 / 300, about -0.33, and v
    // at -3.2 / 3.2 = -1.
    EXPECT_FLOAT_EQ(mesh.uvs()[0].x, (-50.0f + -50.0f) / 300.0f);
    EXPECT_FLOAT_EQ(mesh.uvs()[0].y, (-1.6f + -1.6f) / 3.2f);
    // A strip of N vertices has N - 2 triangles with three indices each: 204 triangles and 612
    // indices for N = 206.
    EXPECT_EQ(mesh.triangles(0).size(), static_cast<std::size_t>(3 * (N - 2)));
}

// A course that climbs high above its lowest point: the front wall under every column reaches below that point,
// so a wide screen looking down at a high column never sees under the block.
TEST_F(TerrainTest, TheFrontWallReachesBelowTheLowestGroundEverywhere) {
    Level& level = Instantiate();
    EnviroSpawner& spawner = *level.m_enviroSpawner;
    engine::Curve climb;
    climb.AddKey(0.0f, 0.0f);
    climb.AddKey(1.0f, 6.0f);  // 60 m up over the course
    spawner.SetCurve(climb);
    spawner.CreateEnviro3D();
    const engine::Mesh& mesh = *spawner.mesh();
    const std::size_t N = mesh.vertexCount() / 5;
    float lowestGround = 1e9f;
    // Steps by two to take one vertex per column of the first strip, which carries the ground
    // height.
    for (std::size_t i = 0; i < N; i += 2) lowestGround = std::min(lowestGround, mesh.vertices()[i].y);
    // The front wall is the fifth strip and starts at 4 * N; its odd vertices are the lower edge.
    for (std::size_t i = 4 * N + 1; i < 5 * N; i += 2) {
        const glm::vec3 bottom = mesh.vertices()[i];
        EXPECT_LT(bottom.y, lowestGround - 5.0f) << "the wall under x = " << bottom.x;
    }
}

TEST_F(TerrainTest, FewPointsGiveAFlatCourseWithNothingOnIt) {
    for (const int pc : {1, 2, 3}) {
        config.randomGenerator.pointCount = pc;
        config.randomGenerator.maxDiffBetweenPoints = 50.0f;
        Level& level = Instantiate();
        level.GenerateRandom(false);
        const auto& keys = level.m_enviroSpawner->m_curve.keys();
        std::vector<float> expectedTimes{0.0f, 1.0f / static_cast<float>(pc), 1.0f};
        // For a point count of 1 the middle key falls on the end, so 0, 1, 1 shrinks to 0, 1.
        // Counts 2 and 3 keep three keys, with the middle one at 1/2 and 1/3.
        expectedTimes.erase(std::unique(expectedTimes.begin(), expectedTimes.end()), expectedTimes.end());
        EXPECT_EQ(Times(level.m_enviroSpawner->m_curve), expectedTimes) << pc;
        for (const auto& k : keys) EXPECT_FLOAT_EQ(k.value, 0.01f);
        EXPECT_TRUE(level.checkpointList.empty());
        EXPECT_TRUE(Diamonds(level).empty());
        level.object().Destroy();
    }
}

TEST_F(TerrainTest, AtMostOneCheckpointStrictlyBetweenFortyAndSixtyPercent) {
    config.randomGenerator.maxDiffBetweenPoints = 50.0f;
    for (const int pc : {4, 5, 10, 24, 90}) {
        config.randomGenerator.pointCount = pc;
        Level& level = Instantiate();
        level.GenerateRandom(false);
        // Having no checkpoint is allowed too, in which case the loop below has nothing to check.
        EXPECT_LE(level.checkpointList.size(), 1u) << pc;
        for (auto& cp : level.checkpointList) {
            // The course starts at x 0 and is 200 m long, so this is the share of the course
            // covered.
            const float t = (cp->transform().position().x - 0.0f) / 200.0f;
            EXPECT_GT(t, 0.4f);
            EXPECT_LT(t, 0.6f);
        }
        level.object().Destroy();
    }
}

TEST_F(TerrainTest, OncePatternsAreAllUsedTheyRepeatWithoutTheLengthCheck) {
    config.randomGenerator.pointCount = 60;
    config.randomGenerator.maxDiffBetweenPoints = 20.0f;
    for (const char* name : {"Short", "Long"}) {
        ObstacleSO pattern;
        pattern.name = name;
        pattern.curve.AddKey(0.0f, 0.0f);
        // The patterns are 6 and 60 long, so that they differ clearly in the length they need.
        pattern.curve.AddKey(std::string(name) == "Long" ? 60.0f : 6.0f, 1.0f);
        ObstacleLibrary::Register(pattern);
        assets.obstacles.push_back(name);
    }
    Level& level = Instantiate();
    level.GenerateRandom(false);
    const auto& used = level.m_enviroSpawner->usedPatterns();
    // Only two patterns are registered, so a third use can only be a repeat.
    ASSERT_GE(used.size(), 3u);
    EXPECT_NE(used[0], used[1]) << "the first two slots take distinct patterns";
}

TEST_F(TerrainTest, GeneratedDiamondsLieMoreThanFiveMetresApart) {
    config.randomGenerator.pointCount = 90;
    config.randomGenerator.maxDiffBetweenPoints = 30.0f;
    for (int seed = 1; seed <= 5; ++seed) {
        // Reseeding works because Instantiate hands this same generator to each new level, so
        // every round gets a course of its own that can be repeated.
        random.Seed(static_cast<std::uint64_t>(seed));
        Level& level = Instantiate();
        level.GenerateRandom(false);
        std::vector<float> xs;
        for (Diamond* d : Diamonds(level)) xs.push_back(d->transform().position().x);
        // Without diamonds the distance check would pass without testing anything.
        ASSERT_FALSE(xs.empty());
        // Sorting makes neighbours in the list neighbours on the course, so comparing adjacent
        // pairs is enough.
        std::sort(xs.begin(), xs.end());
        for (std::size_t i = 1; i < xs.size(); ++i) EXPECT_GT(xs[i] - xs[i - 1], 5.0f);
        level.object().Destroy();
    }
}

TEST_F(TerrainTest, RandomFinishLiesAtNinetyNinePercentAtTheFinalHeight) {
    config.randomGenerator.pointCount = 24;
    config.randomGenerator.maxDiffBetweenPoints = 120.0f;
    Level& level = Instantiate();
    level.GenerateRandom(false);
    const glm::vec3 finish = level.arrival->transform().position();
    EXPECT_FLOAT_EQ(finish.x, 0.99f * 200.0f);
    // The height comes from the curve's last key, times the height scale of 10, although the
    // finish stands slightly before the end, at x 198.
    EXPECT_FLOAT_EQ(finish.y, level.m_enviroSpawner->m_curve.keys().back().value * 10.0f);
}

TEST_F(TerrainTest, MalformedLevelFileNamesItselfAndTheProblem) {
    struct Case {
        const char* text;
        const char* problem;
    };
    // The cases run from broken text to a missing field, a value out of range, a repeated key time
    // and an unknown template. In the third, xScale is too small as well, but the message must
    // name nbSubDiv.
    for (const Case c : {Case{"{", "not valid JSON"},
                         {R"({"spawner":{}})", "spawner.nbSubDiv: missing"},
                         {R"({"name":"X","spawner":{"nbSubDiv":5,"xScale":1,"yScale":1}})", "nbSubDiv"},
                         {R"({"name":"X","spawner":{"nbSubDiv":50,"xScale":60,"yScale":5},"curve":[[0,0],[0,1]]})", "curve[1]: repeats the time"},
                         {R"({"name":"X","spawner":{"nbSubDiv":50,"xScale":60,"yScale":5},"curve":[[0,0]],"vehicleSpawner":[0,0],"arrival":[1,0],"objects":[{"template":"Nope"}]})", "objects[0].template: \"Nope\" is no template"}}) {
        std::string error;
        EXPECT_FALSE(LevelFile::Parse(c.text, "Level_Bad.json", error));
        EXPECT_NE(error.find("Level_Bad.json: "), std::string::npos) << error;
        EXPECT_NE(error.find(c.problem), std::string::npos) << error;
    }
}

}  // namespace
}  // namespace Tarvo
