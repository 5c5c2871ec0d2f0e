/*
 * Exercises what the player owns, equips, upgrades and can afford, against a small catalogue. The
 * tests put GameDatas into a state through its setters, then compare its answers, its lists and
 * the events it sends. Random draws come from a seeded generator that the fixture hands over after
 * loading. Unlocking and upgrading also ask for a save through a service hook, and the tests that
 * reload the data write the file themselves first.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "GameDatasFixture.h"
#include "World/GameServices.h"
#include "engine/core/Random.h"

namespace {

using Tarvo::ClaimType;
using Tarvo::GameDatas;
using Tarvo::UnlockableContentScriptable;
using Type = Tarvo::UnlockableContentType;
using Tarvo::Fixtures::GameDatasFixture;
using Tarvo::Fixtures::kNow;

class GameDatasContentTest : public GameDatasFixture {
protected:
    // The base constructor has already built datas by now. Relaunch makes a new GameDatas that has
    // not been given this generator.
    GameDatasContentTest() {
        datas->LoadDatas();
        datas->UseRandom(random);
    }
    // A fixed seed repeats the same draws in each run, so the statistical checks below do not fail
    // now and then.
    engine::Random random{12345};
};

TEST_F(GameDatasContentTest, RvItemIsOwnedWithoutBeingListedAndIsNeverDrawn) {
    const UnlockableContentScriptable& rv = assets.unlockableWheelScriptableArray[2];
    // Asked by item, the RV wheel counts as owned; asked by index as a shop item on the next line,
    // it does not, since it is missing from the owned list.
    EXPECT_TRUE(datas->IsContentUnlocked(rv));
    EXPECT_FALSE(datas->IsContentUnlocked(Type::WHEEL, 2, ClaimType::Shop));
    // Wheel 0 is owned and wheel 2 is not a shop item, which leaves wheel 1 as the one candidate
    // for the draws below.
    EXPECT_EQ(datas->RandomUnlockableContentRemainingCount(Type::WHEEL), 1);
    for (int i = 0; i < 50; ++i) EXPECT_EQ(datas->SelectRandomUnlockableContent(Type::WHEEL, 0).second, 1);
}

TEST_F(GameDatasContentTest, DrawWalksPastOwnedAndNonShopItems) {
    // Bodies [A Shop owned, B Shop, C Tournament, D Shop].
    EXPECT_EQ(datas->RandomUnlockableContentRemainingCount(Type::BODY), 2);
    // The second argument counts locked shop items from zero, not catalogue positions: 0 gives B
    // at index 1, 1 skips C and gives D at index 3, and 2 runs past the end and gives -1.
    EXPECT_EQ(datas->NthLockedShopContentIndex(Type::BODY, 0), 1);
    EXPECT_EQ(datas->NthLockedShopContentIndex(Type::BODY, 1), 3);
    EXPECT_EQ(datas->NthLockedShopContentIndex(Type::BODY, 2), -1);
    std::map<int, int> drawn;
    for (int i = 0; i < 2000; ++i) ++drawn[datas->SelectRandomUnlockableContent(Type::BODY, 2).second];
    ASSERT_EQ(drawn.size(), 2u);
    // An even draw has a standard deviation of about 22 over 2000 tries, so 150 leaves ample room
    // while still catching a skewed draw.
    EXPECT_NEAR(drawn[1], 1000, 150);
    EXPECT_NEAR(drawn[3], 1000, 150);
}

TEST_F(GameDatasContentTest, EveryKindWithSomethingLeftIsEquallyLikely) {
    // Bodies: one locked item; wheels: ten; flags and effects: none.
    assets.unlockableBodyScriptableArray.resize(2);
    // Eight more copies of the locked shop wheel join the one already there, which makes the nine
    // asserted below.
    for (int i = 0; i < 8; ++i) assets.unlockableWheelScriptableArray.push_back(assets.unlockableWheelScriptableArray[1]);
    datas->SetUnlockedFlags({0, 1});
    datas->SetUnlockedFxs({0, 1});
    ASSERT_EQ(datas->RandomUnlockableContentRemainingCount(Type::BODY), 1);
    ASSERT_EQ(datas->RandomUnlockableContentRemainingCount(Type::WHEEL), 9);
    std::map<Type, int> kinds;
    for (int i = 0; i < 4000; ++i) ++kinds[datas->SelectRandomUnlockableContent()->contentType];
    ASSERT_EQ(kinds.size(), 2u);
    // The kind is drawn first, then the item. A draw over all ten items would give the single body
    // about 400 of the 4000 tries instead of 2000.
    EXPECT_NEAR(kinds[Type::BODY], 2000, 200);
    EXPECT_NEAR(kinds[Type::WHEEL], 2000, 200);
}

TEST_F(GameDatasContentTest, NothingLeftToDrawGivesNothing) {
    datas->SetUnlockedBodies({0, 1, 3});
    datas->SetUnlockedWheels({0, 1});
    datas->SetUnlockedFlags({0, 1});
    datas->SetUnlockedFxs({0, 1});
    EXPECT_FALSE(datas->HasRandomUnlockableContentRemaining());
    // With no candidate in any kind, each form of the call answers with null, and the failed
    // unlock leaves the owned list as it was.
    EXPECT_EQ(datas->SelectRandomUnlockableContent(), nullptr);
    EXPECT_EQ(datas->SelectRandomUnlockableContent(Type::BODY, 0).first, nullptr);
    EXPECT_EQ(datas->UnlockRandomUnlockableContent(Type::BODY, 0), nullptr);
    EXPECT_EQ(datas->unlockedBodies(), (std::vector<int>{0, 1, 3}));
}

TEST_F(GameDatasContentTest, RandomUnlockOwnsTheDrawnItem) {
    const UnlockableContentScriptable* item = datas->UnlockRandomUnlockableContent(Type::FX, 0);
    // Compared by address: the call returns the catalogue's own entry, not a copy.
    ASSERT_EQ(item, &assets.unlockableFxScriptableArray[1]);
    EXPECT_EQ(datas->unlockedFxs(), (std::vector<int>{0, 1}));
    EXPECT_TRUE(datas->dirty());
}

// The screens call them alone (an item claimed without equipping it, a ticket-paid card after the ticket's own
// save): each must reach the file by itself.
TEST_F(GameDatasContentTest, UnlocksAndUpgradesRequestTheDeferredSaveAndSurviveARelaunch) {
    int requests = 0;
    // The hook only counts requests and writes nothing, so the dirty flag stays set until the test
    // calls SaveDatas itself.
    Tarvo::GameServices::Current().saveGameDatas = [&] { ++requests; };
    datas->SetSoftCurrency(5);
    datas->SaveDatas();
    ASSERT_FALSE(datas->dirty());
    EXPECT_TRUE(datas->UnlockContent(Type::BODY, 1));
    EXPECT_EQ(requests, 1);
    EXPECT_TRUE(datas->dirty());
    datas->SaveDatas();
    datas->UpgradeCars(0);
    EXPECT_EQ(requests, 2);
    EXPECT_TRUE(datas->dirty());
    datas->SaveDatas();
    // A refused unlock changes nothing, so it must neither ask for a save nor mark the data dirty.
    EXPECT_FALSE(datas->UnlockContent(Type::BODY, 1)) << "already owned";
    EXPECT_EQ(requests, 2);
    EXPECT_FALSE(datas->dirty());
    // The hook refers to the local counter, so it is removed before that counter goes out of
    // scope.
    Tarvo::GameServices::Current().saveGameDatas = nullptr;
    Relaunch();
    EXPECT_EQ(datas->unlockedBodies(), (std::vector<int>{0, 1}));
    EXPECT_EQ(datas->carLevels(), (std::vector<int>{1, 0, 0}));
}

TEST_F(GameDatasContentTest, UnlockingAppendsOnceAndRefusesUnknownKindsAndItems) {
    EXPECT_TRUE(datas->UnlockContent(Type::FLAG, 2));
    EXPECT_FALSE(datas->UnlockContent(Type::FLAG, 2));
    EXPECT_FALSE(datas->UnlockContent(Type::FLAG, 0));
    EXPECT_EQ(datas->unlockedFlags(), (std::vector<int>{0, 2}));
    // An unknown kind is refused here, and the bodies stay untouched. Equipping differs: it reads
    // an unknown kind as a body.
    EXPECT_FALSE(datas->UnlockContent(static_cast<Type>(7), 1));
    EXPECT_EQ(datas->unlockedBodies(), std::vector<int>{0});
    EXPECT_TRUE(datas->UnlockContent(assets.unlockableCarScriptableArray[2]));
    EXPECT_EQ(datas->unlockedCars(), (std::vector<int>{0, 2}));

    // Items of claim type RV count as owned only when the catalogue holds them. This one has no
    // index, so it is neither owned nor unlockable.
    const UnlockableContentScriptable stranger = Tarvo::Fixtures::Item("Stranger", Type::WHEEL, ClaimType::RV);
    EXPECT_EQ(datas->GetContentIndex(stranger), -1);
    EXPECT_FALSE(datas->IsContentUnlocked(stranger));
    EXPECT_FALSE(datas->UnlockContent(stranger));
    EXPECT_EQ(datas->unlockedWheels(), std::vector<int>{0});
}

TEST_F(GameDatasContentTest, EquippingStoresMarksDirtyAndAnnouncesTheItem) {
    std::vector<const UnlockableContentScriptable*> equipped;
    // Keeps addresses, so the comparison below proves that listeners receive the catalogue's own
    // items in the order they were equipped.
    auto joined = GameDatas::onEquipUnlockableContentAction.Join(
        [&](const UnlockableContentScriptable& item) { equipped.push_back(&item); });
    datas->SetCurrentUnlockableContent(Type::FLAG, 1);
    EXPECT_EQ(datas->selectedFlag(), 1);
    EXPECT_TRUE(datas->dirty());
    datas->SetCurrentUnlockableContent(assets.unlockableCarScriptableArray[2]);
    EXPECT_EQ(datas->selectedCar(), 2);
    datas->SetCurrentUnlockableContent(static_cast<Type>(9), 3);  // read as a body
    EXPECT_EQ(datas->selectedBody(), 3);
    EXPECT_EQ(equipped, (std::vector<const UnlockableContentScriptable*>{
                            &assets.unlockableFlagScriptableArray[1], &assets.unlockableCarScriptableArray[2],
                            &assets.unlockableBodyScriptableArray[3]}));
    EXPECT_EQ(datas->GetCurrentUnlockableContent(Type::CAR), &assets.unlockableCarScriptableArray[2]);
    EXPECT_EQ(datas->GetCurrentUnlockableContent(static_cast<Type>(-1)), &assets.unlockableBodyScriptableArray[3]);

    // The refused index leaves the old selection in place and sends no event, which is why the
    // count stays at three.
    datas->SetCurrentUnlockableContent(Type::FX, 5);
    EXPECT_EQ(datas->selectedFx(), 0) << "an index outside the catalogue is refused";
    EXPECT_EQ(equipped.size(), 3u);
}

TEST_F(GameDatasContentTest, UpgradingRaisesTheLevelAndTellsTheVehicle) {
    std::vector<int> upgraded;
    auto joined = GameDatas::onCarUpgraded.Join([&](int car) { upgraded.push_back(car); });
    datas->UpgradeCars(1);
    datas->UpgradeCars(1);
    // Index 3 is one past the last of the three cars: no level changes and no event is sent.
    datas->UpgradeCars(3);  // no such car
    EXPECT_EQ(datas->carLevels(), (std::vector<int>{0, 2, 0}));
    EXPECT_EQ(upgraded, (std::vector<int>{1, 1}));
    datas->SetSelectedCar(1);
    EXPECT_EQ(datas->selectedCarLevel(), 2);
}

TEST_F(GameDatasContentTest, TournamentOpensExactlyAtTheCooldownTimestamp) {
    // The value is the moment the cooldown ends, not a duration. With kNow stored, kNow - 1 is
    // still closed and kNow itself is open.
    datas->SetTournamentCooldownRemainingTime(kNow);
    SetNow(kNow - 1);
    EXPECT_FALSE(datas->HasTournamentAvailable()) << "locked tournaments never open";
    datas->SetTournamentIsUnlocked(true);
    EXPECT_FALSE(datas->HasTournamentAvailable());
    SetNow(kNow);
    EXPECT_TRUE(datas->HasTournamentAvailable());
    SetNow(kNow + 1);
    EXPECT_TRUE(datas->HasTournamentAvailable());
}

TEST_F(GameDatasContentTest, ShopBadge) {
    // firstBuyPrice 100, classicBuyPrice 500. Bodies {0, 2} and wheels/flags {0} leave shop items to draw.
    struct Case {
        const char* what;
        std::uint64_t balance;
        std::vector<int> bodies, wheels, flags;
        bool expected;
    };
    // The first price counts while bodies, wheels or flags hold just one owned item and still have
    // a shop item to draw; otherwise the classic price does. With bodies {0, 2}, B and D are left
    // but two are owned, so 499 is too little and 500 is enough. Read as a signed 32-bit number,
    // 3000000000 would be -1294967296 and hide the badge.
    const std::vector<Case> cases = {
        {"classic price with items left", 500, {0, 2}, {0, 1}, {0, 1}, true},
        {"below classic once every kind is past its first item", 499, {0, 2}, {0, 1}, {0, 1}, false},
        {"classic price but nothing left in bodies, wheels, flags", 500, {0, 1, 3}, {0, 1}, {0, 1}, false},
        {"first price while bodies hold only their starting item", 100, {0}, {0, 1}, {0, 1}, true},
        {"first price while flags hold only their starting item", 100, {0, 1, 3}, {0, 1}, {0}, true},
        {"below the first price", 99, {0}, {0}, {0}, false},
        {"above 2^31 - 1, not read as negative", 3'000'000'000ULL, {0, 2}, {0, 1}, {0, 1}, true},
        {"above 2^32", 5'000'000'000ULL, {0}, {0}, {0}, true},
    };
    for (const Case& c : cases) {
        // Each row sets all the values it depends on, so no row builds on the one before.
        datas->SetSoftCurrency(c.balance);
        datas->SetUnlockedBodies(c.bodies);
        datas->SetUnlockedWheels(c.wheels);
        datas->SetUnlockedFlags(c.flags);
        EXPECT_EQ(datas->HasShopPurchaseAvailable(), c.expected) << c.what;
    }
}

TEST_F(GameDatasContentTest, ShopBadgeIgnoresEffectsLeftToDraw) {
    datas->SetSoftCurrency(500);
    datas->SetUnlockedBodies({0, 1, 3});
    datas->SetUnlockedWheels({0, 1});
    datas->SetUnlockedFlags({0, 1});
    // One effect is still there to draw and the balance covers the classic price, so the false
    // below shows that effects do not count.
    ASSERT_EQ(datas->RandomUnlockableContentRemainingCount(Type::FX), 1);
    EXPECT_FALSE(datas->HasShopPurchaseAvailable());
}

TEST_F(GameDatasContentTest, GarageBadge) {
    // Car 0 owned at level 0 (next upgrade 200); car 1 costs 1000; car 2 costs 5000.
    struct Case {
        const char* what;
        std::vector<int> owned;
        std::vector<int> levels;
        std::uint64_t balance;
        bool expected;
    };
    // The badge lights when the balance reaches the cheapest thing left to buy. Going from level 0
    // to 1 costs 200, from 1 to 2 costs 400, and level 2 is the last. With car 0 at level 2, the
    // cheapest is car 1 at 1000, so 999 fails. The last row needs 5000 for car 2; the low 32 bits
    // of 2^40 are zero, so a shortened balance would fail it.
    const std::vector<Case> cases = {
        {"first upgrade affordable", {0}, {0, 0, 0}, 200, true},
        {"first upgrade not affordable", {0}, {0, 0, 0}, 199, false},
        {"second upgrade price", {0}, {1, 0, 0}, 399, false},
        {"second upgrade affordable", {0}, {1, 0, 0}, 400, true},
        {"fully upgraded owned car offers nothing: cheapest is a car", {0}, {2, 0, 0}, 999, false},
        {"fully upgraded owned car, next car affordable", {0}, {2, 0, 0}, 1000, true},
        {"everything owned and upgraded", {0, 1, 2}, {2, 2, 2}, 1'000'000, false},
        {"huge balance", {0, 1}, {2, 2, 0}, 1ULL << 40, true},
    };
    for (const Case& c : cases) {
        datas->SetUnlockedCars(c.owned);
        datas->SetCarLevels(c.levels);
        datas->SetSoftCurrency(c.balance);
        EXPECT_EQ(datas->HasGaragePurchaseAvailable(), c.expected) << c.what;
    }
}

TEST_F(GameDatasContentTest, RankUnlocksComeOneAtATimeGarageFirst) {
    struct Case {
        std::uint64_t rank;
        bool garageUnlocked;
        bool tournamentUnlocked;
        GameDatas::RankUnlock expected;
    };
    using U = GameDatas::RankUnlock;
    // Rank 5 opens the garage. At rank 9 both features are due, but the garage is named first and
    // the tournament only once the garage is unlocked. Rank 7 is too low for the tournament, and
    // features already unlocked are not offered again, whatever the rank.
    for (const Case& c : {Case{4, false, false, U::None}, Case{5, false, false, U::Garage},
                          Case{9, false, false, U::Garage}, Case{9, true, false, U::Tournament},
                          Case{7, true, false, U::None}, Case{8, true, true, U::None},
                          Case{2, true, true, U::None}}) {
        datas->SetPlayerRank(c.rank);
        datas->SetGarageIsUnlocked(c.garageUnlocked);
        datas->SetTournamentIsUnlocked(c.tournamentUnlocked);
        EXPECT_EQ(datas->NextRankUnlock(), c.expected) << c.rank;
    }
}

}  // namespace
