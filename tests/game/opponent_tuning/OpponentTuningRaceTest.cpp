// A shipped race as the game runs it: the autopilot against three classic opponents under the newer rules on the
// first level. Their template's speed limit is above what their wheels reach at their factor: a limit that
// held their chassis back while the wheels drove on reared them over (one tip-over in this race at 20 m/s).
#include <gtest/gtest.h>

#include "Core/AutoplaySession.h"
#include "Core/GameBoot.h"
#include "Core/GameManager.h"
#include "Opponents/RivalRecord.h"
#include "Services/ZTRemoteConfig.h"
#include "TempDataFolder.h"
#include "World/Level.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneLoader.h"
#include "engine/core/Time.h"

namespace Tarvo {
namespace {

using Happening = AutoplaySession::Happening;

std::vector<OpponentSample> Opponents(const Level& level) {
    std::vector<OpponentSample> samples;
    for (const auto& car : level.automatedCars()) {
        if (car && car->rigidBody) samples.push_back({.x = car->position().x, .rotation = car->rigidBody->rotation()});
    }
    return samples;
}

TEST(OpponentTuningRaceTest, ClassicOpponentsUnderTheNewerRulesFinishTheFirstLevelOnTheirWheels) {
    engine::Log::SetEcho(false);
    Fixtures::TempDataFolder folder;
    engine::Random::Global().Seed(1);
    ZTRemoteConfig::AddOverride("FakeMulti", "1");
    ZTRemoteConfig::AddOverride("NewAI", "0");
    ZTRemoteConfig::AddOverride("NewAIDifficulty", "1");
    ZTRemoteConfig::AddOverride("LevelForNewAIDifficulty", "0");
    GameBoot::Content content;
    ASSERT_TRUE(GameBoot::LoadContent(content).ok());
    content.config->game.opponentsCount = 3;
    GameBoot::RegisterScenes(content);
    AutoplaySession session([](engine::Scene& s) { engine::SceneLoader::Of(s).Load("Boot"); }, 240.0);
    RivalRecord record;
    AutoplaySession::Step step;
    std::size_t opponents = 0;
    while (step.happening != Happening::Won && step.happening != Happening::Lost &&
           step.happening != Happening::Timeout && step.happening != Happening::NoStart) {
        step = session.Frame();
        const Level* level = GameManager::currentLevel();
        if (!session.racing() || level == nullptr || level->vehicle() == nullptr) continue;
        const std::vector<OpponentSample> samples = Opponents(*level);
        opponents = samples.size();
        record.Sample(engine::Time::timeAsDouble(), level->vehicle()->position().x, samples);
    }
    ZTRemoteConfig::ClearOverrides();
    ASSERT_EQ(step.happening, Happening::Won) << "the autopilot wins the first level";
    EXPECT_EQ(opponents, 3u);
    EXPECT_EQ(record.Outcome(true).tippedOver, 0);
}

}  // namespace
}  // namespace Tarvo
