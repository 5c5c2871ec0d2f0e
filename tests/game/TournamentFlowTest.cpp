// A tournament as the shipped game runs it: each nation's level loads as a tournament against tournament drivers,
// and a win there is recorded as a tournament win.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "Core/ApplicationManager.h"
#include "Core/GameBoot.h"
#include "Core/GameManager.h"
#include "Core/UtcClock.h"
#include "Opponents/TournamentAutomatedCarController.h"
#include "TempDataFolder.h"
#include "World/Level.h"
#include "engine/core/HeadlessRunner.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneLoader.h"

namespace Tarvo {
namespace {

// Boots the game in a headless scene with the clock held at this second, then races nation levels
// through GameManager. The fixture loads the content, registers the scenes and runs frames until a
// level exists; RaceNation then selects a nation, loads its level and hands it back. One test
// looks at what each nation's level contains, the other at what a win changes in the saved data.
// Both reach the game through static accessors, so the fixture must have booted it first.
constexpr std::uint32_t kNow = 1'700'000'000;

class TournamentFlowTest : public ::testing::Test {
protected:
    TournamentFlowTest() {
        engine::Log::SetEcho(false);
        // Set before anything boots, so that times taken from the clock during the boot already
        // agree with kNow.
        UtcClock::SetOverride(UtcClock::TicksFromUnixSeconds(kNow));
        GameBoot::Content content;
        const ContentResult loaded = GameBoot::LoadContent(content);
        EXPECT_TRUE(loaded.ok()) << loaded.error;
        content.services.geolocationUrl = "http://127.0.0.1:1/json";  // no network in tests
        GameBoot::RegisterScenes(content);
        // Loading the boot scene only starts the chain, so frames run until a manager with a level
        // turns up or the limit of 600 is reached. The assertion that opens each test catches a
        // boot that produced no manager.
        engine::SceneLoader::Of(scene).Load("Boot");
        // The main menu has placed the first level of the list.
        run.RunUntil([] { return GameManager::Instance() != nullptr && GameManager::Instance()->level() != nullptr; },
                     600);
    }
    ~TournamentFlowTest() override {
        // The clock override and the log echo are static settings and would otherwise carry over
        // into the next test.
        UtcClock::SetOverride(std::nullopt);
        engine::Log::SetEcho(true);
    }

    /// Loads nation `n`'s level as the tournament map does and lets it place its cars.
    Level* RaceNation(int n) {
        GameManager& manager = *GameManager::Instance();
        // LoadLevel receives a level and an index but no nation number, so the nation is put in
        // the saved data beforehand.
        ApplicationManager::datas().SetLastRndOpponentNationIndex(n);
        // The -1 comes back as currentLevelIndex, which is how the first test tells this load from
        // one out of the level list.
        manager.LoadLevel(ApplicationManager::assets().listNationInfos[static_cast<std::size_t>(n)].level, -1);
        run.RunFrames(3);
        return manager.level();
    }

    // Declared first, so the data folder is redirected before the scene exists and is removed only
    // after the runner and the scene are gone.
    Fixtures::TempDataFolder folder;
    engine::Scene scene;
    engine::HeadlessRunner run{scene};
};

TEST_F(TournamentFlowTest, EveryNationRacesATournamentAgainstTournamentDrivers) {
    ASSERT_NE(GameManager::Instance(), nullptr);
    const int nations = static_cast<int>(ApplicationManager::assets().listNationInfos.size());
    ASSERT_EQ(nations, 16);
    for (int n = 0; n < nations; ++n) {
        const Level* level = RaceNation(n);
        ASSERT_NE(level, nullptr) << "nation " << n;
        EXPECT_EQ(level->levelType(), LevelType::Tournament) << level->object().name();
        EXPECT_TRUE(GameManager::isInTournament()) << level->object().name();
        EXPECT_EQ(GameManager::Instance()->currentLevelIndex(), -1);
        // An empty list would let the loop below pass without checking a single car.
        ASSERT_FALSE(level->automatedCars().empty()) << level->object().name();
        for (const auto& car : level->automatedCars())
            EXPECT_NE(dynamic_cast<const TournamentAutomatedCarController*>(car.get()), nullptr) << level->object().name();
        EXPECT_NE(level->vehicle(), nullptr) << level->object().name();
    }
}

TEST_F(TournamentFlowTest, WinningANationsLevelIsATournamentWin) {
    ASSERT_NE(GameManager::Instance(), nullptr);
    GameManager& manager = *GameManager::Instance();
    GameDatas& datas = ApplicationManager::datas();
    // The boot decides the starting values, so the win is measured against these copies and not
    // against fixed numbers.
    const std::uint64_t rank = datas.playerRank();
    const int total = datas.totalLevelDoneCount();
    const int progression = datas.levelProgression();
    const int gifts = datas.levelGiftProgression();
    Level* level = RaceNation(9);
    ASSERT_NE(level, nullptr);
    manager.StartLevel();
    // The tournament driver drives off (slowly in the start zone, at 0.6 of its drive).
    const float start = level->automatedCars().front()->position().x;
    // Ten seconds at 60 frames a second, long enough to leave the slow start zone and still cover
    // more than 5 m.
    run.RunFrames(600);
    EXPECT_GT(level->automatedCars().front()->position().x, start + 5.0f);
    level->OnLevelWon();  // the finish line's call

    EXPECT_EQ(datas.playerRank(), rank + 3);
    // Despite its name the value is a point in time, not a duration: a cooldown of 3600 s would
    // give 1'700'003'600. The exact comparison works because the clock stands still.
    EXPECT_EQ(datas.tournamentCooldownRemainingTime(), kNow + ApplicationManager::config().game.tournamentCooldown);
    EXPECT_EQ(datas.nationsDefeated(), std::vector<int>{9});
    EXPECT_EQ(datas.recentNationDefeated(), 9);
    EXPECT_EQ(datas.tournamentDoneCount(), 1u);
    EXPECT_EQ(datas.totalLevelDoneCount(), total) << "classic counters stay";
    EXPECT_EQ(datas.levelProgression(), progression);
    EXPECT_EQ(datas.levelGiftProgression(), gifts);
    EXPECT_FALSE(datas.HasTournamentAvailable()) << "the next one opens after the cooldown";
}

}  // namespace
}  // namespace Tarvo
