// Level flow and level runtime: level choice, counters, retry input, environment choice, progress, ranks, pickups.
#include <gtest/gtest.h>

#include "engine/core/Templates.h"

#include "World/Checkpoint.h"
#include "World/Diamond.h"
#include "World/Flag.h"
#include "World/Level.h"
#include "WorldFixture.h"
#include "engine/core/Time.h"
#include "engine/input/TouchInput.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshRenderer.h"

namespace Tarvo {
namespace {

using Fixtures::WorldFixture;

// Drives the game manager through loading, starting, winning and failing levels, and checks the
// saved counters, reported events and level state that result. Tests first set counters or config,
// since the choice of level and environment reads them at load time. They then load, step frames
// so that the level exists, and only after that touch it. Later tests call trigger handlers
// directly with a probe tagged as the player, so they need no driving or collisions.
class LevelFlowTest : public WorldFixture {
protected:
    /// Loads the next level and lets it set up (one frame for the old level to go, one for the new one to start).
    void LoadNext() {
        Manager().LoadNextLevel();
        // Three frames cover the two that the change of level needs and leave one over.
        Frames(3);
    }
    /// Starts the race and wins it at once.
    void Win() {
        // The start cannot be left out: a win reported while still in the menu is ignored and
        // would change no counter.
        Manager().StartLevel();
        Manager().LevelWon();
    }
};

TEST_F(LevelFlowTest, AfterTheListTheLevelsLoopOverItsLaterPart) {
    config.game.onBoardingLevelToSkipCount = 4;
    // The fixture lists 20 levels with indices 0 to 19, so progression 19 means that the last one
    // is still to be won.
    datas->SetLevelProgression(19);
    LoadNext();
    ASSERT_EQ(Manager().currentLevelIndex(), 19);
    Win();
    EXPECT_EQ(datas->levelProgression(), 20);
    std::vector<int> chosen;
    // With 4 levels skipped, the loop covers indices 4 to 19, which is 16 levels. Eighteen rounds
    // therefore pass the end and show the wrap: rounds 17 and 18 get 4 and 5 again.
    for (int i = 0; i < 18; ++i) {
        LoadNext();
        chosen.push_back(Manager().currentLevelIndex());
        Win();
        // Progression stops at the length of the list; from here on the post-game count moves
        // instead and picks the next level.
        EXPECT_EQ(datas->levelProgression(), 20);
        EXPECT_EQ(datas->postGameLevelDoneCount(), i + 1);
    }
    const std::vector<int> expected{4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 4, 5};
    EXPECT_EQ(chosen, expected);
}

TEST_F(LevelFlowTest, OnboardingSkipBeyondTheListLoopsTheWholeList) {
    config.game.onBoardingLevelToSkipCount = 25;
    datas->SetLevelProgression(20);
    datas->SetPostGameLevelDoneCount(3);
    // Skipping 25 of 20 levels would leave nothing to loop over, so the skip is dropped and a
    // post-game count of 3 gives plain index 3.
    EXPECT_EQ(Manager().NextLevelIndex(), 3);
}

TEST_F(LevelFlowTest, ReplayingAnEarlierLevelDoesNotAdvanceProgression) {
    datas->SetLevelProgression(6);
    Manager().LoadLevel(2);
    Frames(3);
    Win();
    EXPECT_EQ(datas->levelProgression(), 6);
    // The replay of level 2 lies behind progression 6, so the win goes to the post-game count
    // although the list is not finished.
    EXPECT_EQ(datas->postGameLevelDoneCount(), 1);
    EXPECT_EQ(datas->totalLevelDoneCount(), 1);
}

TEST_F(LevelFlowTest, ALevelThatCannotBeBuiltIsSkippedForTheNextOne) {
    engine::Templates::Register("TestLevel3", [](engine::Object&) {});  // builds no level
    Manager().LoadLevel(3);
    Frames(3);
    ASSERT_NE(Manager().level(), nullptr) << "a level is there to race, not an empty world";
    // Level 3 yields nothing to race, so the manager moves on by one to index 4.
    EXPECT_EQ(Manager().currentLevelIndex(), 4);
    Manager().LoadLevel("NoSuchLevel", 7);
    Frames(3);
    ASSERT_NE(Manager().level(), nullptr);
    // An unknown template name does not lead to 7 or 8: the fallback is the level that the saved
    // progression points to.
    EXPECT_EQ(Manager().currentLevelIndex(), datas->levelProgression());
}

TEST_F(LevelFlowTest, RandomLevelsOnceTheListIsDone) {
    config.game.cohortRandomLevels = 1;
    datas->SetLevelProgression(20);
    for (int i = 0; i < 3; ++i) {
        LoadNext();
        // A random level has no place in the list, so its index is -2 instead of a list position.
        // The name check below shows which template was built.
        EXPECT_EQ(Manager().currentLevelIndex(), -2);
        ASSERT_NE(Manager().level(), nullptr);
        EXPECT_EQ(Manager().level()->object().name(), "TestRandomLevel");
        Win();
    }
}

TEST_F(LevelFlowTest, TournamentWinCountsNationsAndLeavesClassicCountersAlone) {
    LevelFile tournament = Fixtures::SmallLevel("TestTournament");
    tournament.levelType = LevelType::Tournament;
    tournament.Register();
    // A fixed clock makes the end of the cooldown exact: 1000 plus the configured length.
    GameServices::Current().utcTime = [] { return 1000u; };
    datas->SetLastRndOpponentNationIndex(2);
    const std::uint64_t rank = datas->playerRank();
    // Both rounds beat nation 2, so the second win meets a nation that is already on the list.
    for (int round = 0; round < 2; ++round) {
        Manager().LoadLevel("TestTournament", -1);
        Frames(3);
        ASSERT_TRUE(GameManager::isInTournament());
        Win();
    }
    // The repeated nation is stored once, while the tournament count below still reaches 2.
    EXPECT_EQ(datas->nationsDefeated(), std::vector<int>{2});
    // A first win over a nation sets this value, as the next test shows; after the repeat win it
    // reads -1.
    EXPECT_EQ(datas->recentNationDefeated(), -1);
    // Six is the gain over both wins together.
    EXPECT_EQ(datas->playerRank(), rank + 6);
    EXPECT_EQ(datas->tournamentDoneCount(), 2u);
    EXPECT_EQ(datas->tournamentCooldownRemainingTime(), 1000u + config.game.tournamentCooldown);
    EXPECT_EQ(datas->totalLevelDoneCount(), 0);
    EXPECT_EQ(datas->levelProgression(), 0);
}

TEST_F(LevelFlowTest, FirstTournamentWinSetsTheRecentNation) {
    LevelFile tournament = Fixtures::SmallLevel("TestTournament");
    tournament.levelType = LevelType::Tournament;
    tournament.Register();
    datas->SetLastRndOpponentNationIndex(4);
    Manager().LoadLevel("TestTournament", -1);
    Frames(3);
    Win();
    EXPECT_EQ(datas->recentNationDefeated(), 4);
}

TEST_F(LevelFlowTest, WinOrFailureOutsideARaceChangesNothing) {
    LoadNext();
    // The level is loaded but StartLevel was not called, so both reports arrive in the menu state
    // and must be dropped.
    Manager().LevelWon();
    Manager().LevelFailed();
    EXPECT_EQ(Manager().gameState, GameState::InMenu);
    EXPECT_EQ(datas->totalLevelDoneCount(), 0);
    // Loading a level by itself reports no progression event either.
    EXPECT_TRUE(events.empty());
}

// A finished race changes saved counters: killed a moment later, the game must not lose the win.
TEST_F(LevelFlowTest, AFinishedRaceWonOrFailedRequestsTheDeferredSave) {
    int requests = 0;
    GameServices::Current().saveGameDatas = [&] { ++requests; };
    LoadNext();
    Manager().StartLevel();
    // Starting a race requests no save; the count rises by one when the race ends, whether won or
    // lost.
    EXPECT_EQ(requests, 0);
    Manager().LevelWon();
    EXPECT_EQ(requests, 1);
    LoadNext();
    Manager().StartLevel();
    Manager().LevelFailed();
    EXPECT_EQ(requests, 2);
    Manager().LevelWon();  // outside a race: nothing changed, nothing to save
    Manager().LevelFailed();
    EXPECT_EQ(requests, 2);
}

TEST_F(LevelFlowTest, ProgressionEventsCarryTheLevelCount) {
    LoadNext();
    Win();
    LoadNext();
    Manager().StartLevel();
    Manager().LevelFailed();
    // The first win gives two Complete events, one with the count before it (0) and one with the
    // count after it (1). The second race starts at 1, and its failure adds a single Fail event
    // without raising the count.
    const std::vector<std::string> expected{"Start 0", "Complete 0", "Complete 1", "Start 1", "Fail 1"};
    EXPECT_EQ(events, expected);
}

TEST_F(LevelFlowTest, AfterARetryTheCarWaitsForANewTouch) {
    LoadNext();
    Manager().StartLevel();
    Manager().LevelFailed();
    Manager().RestartLevel();
    Frames(3);
    EXPECT_EQ(Manager().gameState, GameState::InGame);
    EXPECT_FALSE(Manager().canInput);
    // Thirty more frames without a touch show that input does not come back merely because time
    // passes.
    Frames(30);
    EXPECT_FALSE(Manager().canInput);
    // The press is sent before the frame is stepped, so that this frame can see it and turn input
    // back on.
    engine::TouchInput::Of(*scene).PointerDown({10.0f, 10.0f});
    Frames(1);
    EXPECT_TRUE(Manager().canInput);
}

TEST_F(LevelFlowTest, ClassicEnvironmentChangesEveryFourthLevel) {
    struct Case {
        int done;
        EnviroType expected;
    };
    // The environment follows the number of levels done, in groups of four: 0 to 3 is Green and 4
    // to 7 is Beach. 27 is the last of the seventh group, Forest, and 28 starts again at Green.
    // The cases sit on the edges of the groups, where an off-by-one would show.
    for (const Case c : {Case{0, EnviroType::Green}, {3, EnviroType::Green}, {4, EnviroType::Beach},
                         {7, EnviroType::Beach}, {27, EnviroType::Forest}, {28, EnviroType::Green}, {31, EnviroType::Green}}) {
        datas->SetTotalLevelDoneCount(c.done);
        // Mars is not expected in any case, so a load that announces nothing fails instead of
        // passing on a leftover value.
        EnviroType announced = EnviroType::Mars;
        auto sub = Level::OnEnviroTypeUpdate.Join([&](EnviroType t) { announced = t; });
        Manager().LoadLevel(0);
        Frames(3);
        EXPECT_EQ(announced, c.expected) << "levels done " << c.done;
    }
}

TEST_F(LevelFlowTest, APictureEnvironmentSetsEveryLevel) {
    LevelFile tournament = Fixtures::SmallLevel("TestTournament");
    tournament.levelType = LevelType::Tournament;
    tournament.enviroType = EnviroType::Snow;
    tournament.Register();
    // This override is static and shared by all levels, so it must be reset, or it would carry
    // over into later tests.
    Level::pictureEnviro = EnviroType::Mars;
    std::vector<EnviroType> announced;
    auto sub = Level::OnEnviroTypeUpdate.Join([&](EnviroType t) { announced.push_back(t); });
    datas->SetTotalLevelDoneCount(5);  // Beach by the rule
    Manager().LoadLevel(0);
    Frames(3);
    Manager().LoadLevel("TestTournament", -1);
    Frames(3);
    Level::pictureEnviro.reset();
    Manager().LoadLevel("TestTournament", -1);
    Frames(3);
    // Three loads give three announcements. The override beats the counter rule (Beach) in the
    // first and the level's own Snow in the second; after the reset, Snow comes through.
    EXPECT_EQ(announced, (std::vector<EnviroType>{EnviroType::Mars, EnviroType::Mars, EnviroType::Snow}));
}

TEST_F(LevelFlowTest, ProgressIsZeroBeforeTheStartAndOnePastTheFinish) {
    LoadNext();
    Level& level = *Manager().level();
    Vehicle& car = *level.vehicle();
    const float start = car.position().x;
    std::vector<std::pair<float, float>> reported;
    auto sub = Level::OnUpdateCarPos.Join([&](float p, float q) { reported.emplace_back(p, q); });
    // Three metres behind the start would give a negative share of the course; the report must
    // stop at 0.
    car.rigidBody->SetPosition({start - 3.0f, 20.0f});
    // The freeze keeps gravity from pulling the car down from y 20 while the frames run, so the
    // position set by hand holds.
    car.rigidBody->SetFreezeAll(true);
    Frames(2);
    ASSERT_FALSE(reported.empty());
    EXPECT_FLOAT_EQ(reported.back().first, 0.0f);
    EXPECT_FLOAT_EQ(reported.back().second, -1.0f);
    car.rigidBody->SetPosition({level.arrival->transform().position().x + 30.0f, 80.0f});
    Frames(2);
    // Thirty metres beyond the finish would come to more than 1 without the upper limit.
    EXPECT_FLOAT_EQ(reported.back().first, 1.0f);
}

/// A car that stays where it is put and records the ranks it is told.
class StillCar : public Vehicle {
public:
    std::vector<int> ranks;
    void UpdateRank(int rank) override {
        // The base call keeps the normal rank handling, so rank() can still be checked; the list
        // only records that a call came.
        Vehicle::UpdateRank(rank);
        ranks.push_back(rank);
    }
};

TEST_F(LevelFlowTest, CarsAtTheSameXKeepTheirOrder) {
    Level& level = scene->CreateObject("Level").AddComponent<Level>();
    auto car = [&](const char* name, float x) -> StillCar& {
        engine::Object& o = scene->CreateObject(name);
        o.transform().SetPosition({x, 0.0f, 0.0f});
        return o.AddComponent<StillCar>();
    };
    StillCar& a = car("A", 10.0f);
    StillCar& b = car("B", 10.0f);
    StillCar& c = car("C", 5.0f);
    // The cars are listed as a, b, c, so c at x 5 has to move ahead of the two at x 10.
    level.cars = {a, b, c};
    level.RankCheck();
    ASSERT_EQ(level.cars.size(), 3u);
    // The list is sorted by rising x, so the leader is last: c, a, b. Ranks count from the back,
    // which gives b rank 1, a rank 2 and c rank 3. Cars a and b tie and must keep their order, or
    // they could swap places and be told new ranks on each check.
    EXPECT_EQ(level.cars[0].get(), &c);
    EXPECT_EQ(level.cars[1].get(), &a);
    EXPECT_EQ(level.cars[2].get(), &b);
    EXPECT_EQ(b.rank(), 1);
    EXPECT_EQ(a.rank(), 2);
    EXPECT_EQ(c.rank(), 3);
    // Drops what the first check told car a, so that anything recorded afterwards comes from the
    // second.
    a.ranks.clear();
    level.RankCheck();
    EXPECT_TRUE(a.ranks.empty()) << "ranks are told only when the order changes";
}

TEST_F(LevelFlowTest, CheckpointCountsOneSecondAfterItIsPassed) {
    LoadNext();
    Level& level = *Manager().level();
    engine::Object* cp = scene->Instantiate("Checkpoint", {20.0f, 0.0f, 0.0f}, glm::quat(1, 0, 0, 0), &level.object());
    // One frame lets the new checkpoint start before the trigger is called on it.
    Frames(1);
    engine::Object& player = scene->CreateObject("Probe");
    player.SetTag("Player");
    auto& probe = player.AddComponent<engine::BoxCollider>();
    const float passed = engine::Time::time();
    cp->GetComponent<Checkpoint>()->OnTriggerEnter(probe);
    // At 60 frames a second, 55 frames are about 0.92 s, just short of the one-second delay.
    Frames(55);
    EXPECT_FALSE(level.checkpointSet()) << "a retry chosen now reloads the level";
    ASSERT_TRUE(runner.RunUntil([&] { return level.checkpointSet(); }, 200));
    // The delay can only end on a frame, so one and a half frames of error are allowed.
    EXPECT_NEAR(engine::Time::time() - passed, 1.0f, 1.5f / 60.0f);
    EXPECT_EQ(level.lastCheckpoint(), cp->GetComponent<Checkpoint>());
}

// Passing the shipped checkpoint plays its animations (the banner and poles swing) and its confetti.
TEST_F(LevelFlowTest, PassingACheckpointPlaysItsAnimationsAndEffects) {
    LoadNext();
    Level& level = *Manager().level();
    engine::Object* cp = scene->Instantiate("Checkpoint", {20.0f, 0.0f, 0.0f}, glm::quat(1, 0, 0, 0), &level.object());
    Checkpoint& checkpoint = *cp->GetComponent<Checkpoint>();
    ASSERT_FALSE(checkpoint.m_listAnim.empty());
    ASSERT_FALSE(checkpoint.m_listPS.empty());
    Frames(1);
    engine::Object& player = scene->CreateObject("Probe");
    player.SetTag("Player");
    checkpoint.OnTriggerEnter(player.AddComponent<engine::BoxCollider>());
    // Six frames are about a tenth of a second, early enough to catch the animated objects with a
    // scale other than 1.
    Frames(6);
    for (const auto& anim : checkpoint.m_listAnim) {
        EXPECT_NE(anim->transform().localScale(), glm::vec3(1.0f)) << anim->name() << " swings";
    }
    EXPECT_GT(checkpoint.m_listPS.front()->particleCount(), 0) << "confetti";
    // With these 60 frames, about 1.1 s have passed since the trigger, and the scale must be back
    // at 1.
    Frames(60);
    for (const auto& anim : checkpoint.m_listAnim) {
        EXPECT_NEAR(anim->transform().localScale().x, 1.0f, 1e-3f) << anim->name() << " back at rest";
    }
}

TEST_F(LevelFlowTest, DiamondsAreSpecialOnTheSecondSixthTenthLevel) {
    config.game.softGainByCollectible = 10;
    // The values are levels already done, so 1, 5 and 9 stand for the second, sixth and tenth
    // level. 0, 2 and 4 are their ordinary neighbours.
    for (const int done : {0, 1, 2, 4, 5, 9}) {
        datas->SetTotalLevelDoneCount(done);
        LoadNext();
        // The level is fetched again in each round, because LoadNext replaces the previous one.
        // Its currency count starts anew with it.
        Level& level = *Manager().level();
        engine::Object* gem = scene->Instantiate("Diamond", {20.0f, 5.0f, 0.0f}, glm::quat(1, 0, 0, 0), &level.object());
        auto* diamond = gem->GetComponent<Diamond>();
        const bool special = done % 4 == 1;
        EXPECT_EQ(diamond->special(), special) << done;
        engine::Object& player = scene->CreateObject("Probe");
        player.SetTag("Player");
        diamond->OnTriggerEnter(player.AddComponent<engine::BoxCollider>());
        // A special diamond pays three times the configured 10; an ordinary one pays it once.
        EXPECT_EQ(level.currencyCount(), special ? 30 : 10) << done;
    }
}

// The shipped gem bursts into glowing sparkles when collected, drawn added to what lies behind.
TEST_F(LevelFlowTest, ACollectedDiamondBurstsIntoGlowingSparkles) {
    LoadNext();
    Level& level = *Manager().level();
    engine::Object* gem = scene->Instantiate("Diamond", {20.0f, 5.0f, 0.0f}, glm::quat(1, 0, 0, 0), &level.object());
    auto* diamond = gem->GetComponent<Diamond>();
    ASSERT_TRUE(diamond->m_collectPS);
    engine::ParticleSystem& burst = *diamond->m_collectPS;
    ASSERT_TRUE(burst.material);
    EXPECT_EQ(burst.material->blend(), engine::BlendMode::Additive);
    EXPECT_NE(burst.material->mainTexture(), nullptr) << "soft round sparkles, not squares";
    // These frames run before the trigger, so an effect that plays by itself on creation would be
    // caught.
    Frames(2);
    EXPECT_EQ(burst.particleCount(), 0) << "nothing before the pickup";
    engine::Object& player = scene->CreateObject("Probe");
    player.SetTag("Player");
    diamond->OnTriggerEnter(player.AddComponent<engine::BoxCollider>());
    Frames(3);
    EXPECT_GT(burst.particleCount(), 5);
}

TEST_F(LevelFlowTest, FlagSpeedChangesOnlyBeyondOneMetrePerSecond) {
    engine::Object& o = scene->CreateObject("Flag");
    auto cloth = std::make_shared<engine::Material>();
    // The flag needs just the material here, so the renderer gets no mesh.
    auto& renderer = o.AddComponent<engine::MeshRenderer>(nullptr, std::vector{cloth});
    auto& flag = o.AddComponent<Flag>();
    flag.m_flagRenderer = renderer;
    flag.SetSpeed(3.0f);
    auto* material = renderer.material();
    ASSERT_NE(material, nullptr);
    EXPECT_FLOAT_EQ(material->GetFloat("_Speed"), 20.0f);
    // 3.9 differs from the stored 3.0 by 0.9, which is too little, so both the material and
    // speed() keep their old values.
    flag.SetSpeed(3.9f);
    EXPECT_FLOAT_EQ(material->GetFloat("_Speed"), 20.0f);
    EXPECT_FLOAT_EQ(flag.speed(), 3.0f);
    // The comparison is with the stored 3.0 and not with the refused 3.9. The difference is 1.1,
    // so the change is taken; measured from 3.9 it would be 0.2 and be ignored. Both shader values
    // fit 5 times the speed plus 5: 20 for 3.0 and 25.5 for 4.1.
    flag.SetSpeed(4.1f);
    EXPECT_FLOAT_EQ(material->GetFloat("_Speed"), 25.5f);
}

}  // namespace
}  // namespace Tarvo
