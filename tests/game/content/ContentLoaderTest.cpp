/*
 * Checks how ContentLoader turns JSON files into GameConfig, ServiceSettings and GameAssets, and
 * the message it gives when a file cannot be used. The first test loads the shipped content; the
 * others point the content folder at a scratch folder, write small files there and load them.
 * LoadConfig and LoadCatalogue read a single file and judge it field by field, while Load reads
 * both and also applies the checks that span files, such as ambiences against the audio library.
 * Small invented files therefore go through the single-file calls, as they would not satisfy the
 * wider check.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "ContentFixture.h"
#include "Core/ContentLoader.h"

namespace Tarvo::Fixtures {
namespace {

using ContentLoaderTest = ContentFixture;

// The configuration's fields without a default, which every configuration file must give.
constexpr const char* kRequiredGame =
    R"("groundLayerMask": 512, "aIGroundLayerMask": 512, "softGainByCollectible": 10, "softGainByMoneyRV": 500,
    "firstBuyPrice": 250, "classicBuyPrice": 1000, "upgradePricesArray": [10, 20],
    "bonusCardGemSmallRewardAvailableArray": [50], "bonusCardGemBigRewardAvailableArray": [250],
    "rvIcon": "Icon_RewardedVideo", "ticketIcon": "Icon_SkipTicket")";
// A bare object member without outer braces, to be joined into a larger text; the caller supplies
// the commas and braces around it.
constexpr const char* kRequiredRandom = R"("randomGenerator": {"pointCount": 24, "maxDiffBetweenPoints": 1.2})";

// Exact counts pin lists of fixed size, while the GE comparisons leave room for more cars, nations
// and obstacle patterns without touching the test.
TEST_F(ContentLoaderTest, AuthoredContentLoadsAndPassesItsCheck) {
    LoadedContent c;
    const ContentResult result = ContentLoader::Load(c.config, c.services, c.assets);
    // Fatal, because the lines below index into lists that a failed load may leave empty.
    ASSERT_TRUE(result.ok()) << result.error;

    const GameAssets& a = c.assets;
    EXPECT_EQ(a.shortLevels.size(), 20u);
    EXPECT_EQ(a.LongLevels.size(), 20u);
    EXPECT_EQ(a.randomLevel, "RandomLevel");
    EXPECT_EQ(a.baseCarController, "PlayerCar");
    EXPECT_GE(a.unlockableCarScriptableArray.size(), 6u);
    EXPECT_EQ(a.unlockableWheelScriptableArray.size(), 10u);
    EXPECT_EQ(a.unlockableBodyScriptableArray.size(), 12u);
    EXPECT_EQ(a.unlockableFlagScriptableArray.size(), 16u);
    EXPECT_EQ(a.unlockableFxScriptableArray.size(), 4u);
    // An item's kind has to agree with the list it stands in; one entry is sampled from each of
    // two lists.
    EXPECT_EQ(a.unlockableBodyScriptableArray[3].contentType, UnlockableContentType::BODY);
    EXPECT_EQ(a.unlockableCarScriptableArray[1].contentType, UnlockableContentType::CAR);
    EXPECT_GE(a.listNationInfos.size(), 16u);
    EXPECT_GE(a.obstacles.size(), 12u) << "the random generator's obstacle patterns";

    // Every way of obtaining an item is authored somewhere, so every screen path has content to show.
    std::set<ClaimType> claims;
    // All five item lists are walked, bodies included, since a claim type may be used in just one
    // of them.
    for (const auto* list : {&a.unlockableCarScriptableArray, &a.unlockableBodyScriptableArray,
                             &a.unlockableWheelScriptableArray, &a.unlockableFlagScriptableArray,
                             &a.unlockableFxScriptableArray}) {
        for (const auto& item : *list) claims.insert(item.claimType);
    }
    // The set keeps each claim type once, so 6 means six different ones are in use. If the last
    // item with some claim type were given another, the count would fall to 5.
    EXPECT_EQ(claims.size(), 6u);

    const GameSettings& g = c.config.game;
    // Differs from the built-in default, which is false, so this also shows that the file's
    // application section was read.
    EXPECT_TRUE(c.config.application.enableAds);
    EXPECT_EQ(g.carUpgradeCount, 2);
    // One price per upgrade step, matching the carUpgradeCount of 2 above.
    EXPECT_EQ(g.upgradePricesArray.size(), 2u);
    // Tests a single bit, 1 << 9 = 512, so the mask may name further layers. Without that bit the
    // terrain would not count as ground.
    EXPECT_NE(g.groundLayerMask & (1u << 9), 0u) << "the terrain is layer 9";
    EXPECT_NE(g.aIGroundLayerMask & (1u << 9), 0u);
    EXPECT_GT(g.softGainByCollectible, 0);
    EXPECT_GT(g.softGainByMoneyRV, 0u);
    EXPECT_EQ(c.services.attributionTokens.size(), 12u);
    // Loading fills in the settings but must leave this flag down.
    EXPECT_FALSE(c.config.isInitialized);
}

// Gives the required fields plus one optional one and leaves out the application section, so what
// is read back there can only be a default.
TEST_F(ContentLoaderTest, AbsentFieldsKeepTheirDefaults) {
    UseScratchFolder();
    // Joins into {"game": {"opponentsCount": 3, ...}, "randomGenerator": {...}}. The raw string
    // ends in a comma because the required fields follow it inside the same object.
    Write("config", std::string(R"({"game": {"opponentsCount": 3, )") + kRequiredGame + "}, " + kRequiredRandom + "}");
    GameConfig config;
    ServiceSettings services;
    ASSERT_TRUE(ContentLoader::LoadConfig("config", config, services).ok());
    // Compared below where only "unchanged" matters. Literals such as 96 or 28800 pin the default
    // itself, so changing one of those in the settings also means changing it here.
    const GameSettings defaults;
    EXPECT_EQ(config.game.opponentsCount, 3);
    // The extra parentheses keep the comma inside the braces from splitting the macro's arguments.
    EXPECT_EQ(config.game.upgradePricesArray, (std::vector<int>{10, 20}));
    EXPECT_EQ(config.game.hoursBeforeLongLevels, 96);
    EXPECT_EQ(config.game.cameraOffset, defaults.cameraOffset);
    EXPECT_EQ(config.game.tournamentCooldown, 28800u);
    EXPECT_EQ(config.game.cohortNewWinPanel, 1);
    EXPECT_EQ(config.application.targetFrameRate, 60);
    EXPECT_FALSE(config.application.enableAds);
    EXPECT_EQ(services.rewardedReadyDelay, 2.0f);
    EXPECT_EQ(services.geolocationUrl, ServiceSettings{}.geolocationUrl);
}

// Covers nested reading: a car, its carDatas, and a list of stat entries in which a field left out
// takes its default entry by entry.
TEST_F(ContentLoaderTest, CarDataReadsIntoEveryField) {
    UseScratchFolder();
    // The first stat entry gives wheelSpeed and one gauge, the second only friction. Entries this
    // uneven would fail ContentCheck, but LoadCatalogue alone accepts them.
    Write("catalogue", R"({"cars": [{"name": "Monster", "icon": "I", "contentToLoad": "M", "claimType": "Mission", "carPrice": 15000,
        "carDatas": {"carMass": 48, "listCarStats": [{"wheelSpeed": 1, "listStats": [0.5]}, {"friction": 2}]}}]})");
    GameAssets assets;
    ASSERT_TRUE(ContentLoader::LoadCatalogue("catalogue", assets).ok());
    const UnlockableContentScriptable& car = assets.unlockableCarScriptableArray.at(0);
    EXPECT_EQ(car.claimType, ClaimType::Mission);
    EXPECT_EQ(car.carPrice, 15000);
    EXPECT_EQ(car.carDatas.carMass, 48.0f);
    // Absent from the text above, so this is the default; giving carMass beside it must not
    // disturb it.
    EXPECT_EQ(car.carDatas.carTorque, -100.0f);
    // Fatal, as both entries are indexed next.
    ASSERT_EQ(car.carDatas.listCarStats.size(), 2u);
    EXPECT_EQ(car.carDatas.listCarStats[0].wheelSpeed, 1.0f);
    // A default inside a list entry: the entry exists because of its other fields, and
    // acceleration is filled in all the same.
    EXPECT_EQ(car.carDatas.listCarStats[0].acceleration, 250.0f);
    EXPECT_EQ(car.carDatas.listCarStats[0].listStats, (std::vector<float>{0.5f}));
    EXPECT_EQ(car.carDatas.listCarStats[1].friction, 2.0f);
}

// One unusable file and the message it must produce. The texts are string literals, so plain
// pointers stay valid for the whole run.
struct BrokenFile {
    // A readable phrase, turned into a valid test name by the generator at the end of the list.
    const char* what;
    // Picks both the file written and the loader called, so it has to be "config" or "catalogue".
    const char* name;
    // The complete file, not a fragment: what it leaves out is absent for the loader too.
    const char* text;
    const char* message;
};

// A class of its own, since the plain ContentLoaderTest cases take no parameter.
class ContentLoaderBrokenFileTest : public ContentFixture, public ::testing::WithParamInterface<BrokenFile> {};

TEST_P(ContentLoaderBrokenFileTest, GivesOneMessageNamingFileEntryAndProblem) {
    // Has to come before Write(), which puts the file under the scratch path set here.
    UseScratchFolder();
    const BrokenFile& file = GetParam();
    Write(file.name, file.text);
    GameConfig config;
    ServiceSettings services;
    GameAssets assets;
    // Wrapped in std::string because comparing two char pointers would compare addresses. Any name
    // other than "config" goes to the catalogue loader.
    const ContentResult result = std::string(file.name) == "config"
                                     ? ContentLoader::LoadConfig("config", config, services)
                                     : ContentLoader::LoadCatalogue("catalogue", assets);
    // Equality on the whole text also proves that a second problem in the same file is not
    // appended.
    EXPECT_EQ(result.error, file.message);
}

INSTANTIATE_TEST_SUITE_P(
    Files, ContentLoaderBrokenFileTest,
    ::testing::Values(
        BrokenFile{"malformed JSON names its line", "config", "{\n  \"game\": {\n    \"opponentsCount\": 2,\n  }\n}",
                   "content/config.json: line 4: not valid JSON at '}'"},
        BrokenFile{"a text where an integer belongs", "config", R"({"game": {"opponentsCount": "two"}})",
                   "content/config.json: game.opponentsCount: expected an integer, found \"two\""},
        BrokenFile{"a misspelt field", "config", R"({"game": {"opponentCount": 2}})",
                   "content/config.json: game.opponentCount: unknown field"},
        BrokenFile{"a negative unsigned value", "config", R"({"game": {"tournamentCooldown": -1}})",
                   "content/config.json: game.tournamentCooldown: expected an unsigned integer, found -1"},
        BrokenFile{"a vector of the wrong size", "config", R"({"game": {"cameraOffset": [1, 2]}})",
                   "content/config.json: game.cameraOffset: expected a list of 3 numbers"},
        BrokenFile{"an unknown claim type", "catalogue", R"({"cars": [{"name": "Jeep", "claimType": "Free"}]})",
                   "content/catalogue.json: cars[0] (Jeep).claimType: unknown name \"Free\""},
        BrokenFile{"a car field on a wheel", "catalogue", R"({"wheels": [{"name": "Star", "carPrice": 5}]})",
                   "content/catalogue.json: wheels[0] (Star).carPrice: unknown field"},
        BrokenFile{"a stat of the wrong type", "catalogue",
                   R"({"cars": [{"name": "Jeep", "carDatas": {"listCarStats": [{"friction": true}]}}]})",
                   "content/catalogue.json: cars[0] (Jeep).carDatas.listCarStats[0].friction: expected a number, "
                   "found true"},
        BrokenFile{"an unknown environment", "catalogue", R"({"listEnviroRealist": [{"enviroType": "Moon"}]})",
                   "content/catalogue.json: listEnviroRealist[0].enviroType: unknown name \"Moon\""},
        BrokenFile{"a root that is a list", "catalogue", "[]", "content/catalogue.json: root: expected an object"},
        // Numbers the physics or the economy cannot take, and fields that have no default.
        BrokenFile{"a chassis mass beyond a float", "catalogue",
                   R"({"cars": [{"name": "Jeep", "carDatas": {"carMass": 1e39}}]})",
                   "content/catalogue.json: cars[0] (Jeep).carDatas.carMass: expected a number from 0.1 to 1000, "
                   "found 1e+39"},
        BrokenFile{"a massless wheel", "catalogue", R"({"cars": [{"name": "Jeep", "carDatas": {"wheelBackMass": 0}}]})",
                   "content/catalogue.json: cars[0] (Jeep).carDatas.wheelBackMass: expected a number from 0.1 to 1000, "
                   "found 0"},
        BrokenFile{"a negative gauge", "catalogue",
                   R"({"cars": [{"name": "Jeep", "carDatas": {"listCarStats": [{"listStats": [0.5, -1]}]}}]})",
                   "content/catalogue.json: cars[0] (Jeep).carDatas.listCarStats[0].listStats[1]: expected a number "
                   "from 0 to 100, found -1"},
        BrokenFile{"a car without a price", "catalogue",
                   R"({"cars": [{"name": "Jeep", "icon": "I", "claimType": "Shop", "contentToLoad": "Car_Jeep",
                       "carDatas": {"listCarStats": []}}]})",
                   "content/catalogue.json: cars[0] (Jeep).carPrice: missing, and it has no default"},
        BrokenFile{"an item without a model", "catalogue", R"({"wheels": [{"name": "Star", "icon": "I", "claimType": "Shop"}]})",
                   "content/catalogue.json: wheels[0] (Star).contentToLoad: missing, and it has no default"},
        BrokenFile{"a nation zoomed to nothing", "catalogue", R"({"listNationInfos": [{"name": "Chile", "zoomLvl": 0}]})",
                   "content/catalogue.json: listNationInfos[0] (Chile).zoomLvl: expected a number from 0.01 to 100, "
                   "found 0"},
        BrokenFile{"a start zone beyond a float", "config", R"({"game": {"iOStartZoneSize": 1e39}})",
                   "content/config.json: game.iOStartZoneSize: expected a number from 60 to 500, found 1e+39"},
        BrokenFile{"a negative start zone", "config", R"({"game": {"iOStartZoneSize": -500}})",
                   "content/config.json: game.iOStartZoneSize: expected a number from 60 to 500, found -500"},
        BrokenFile{"no ground layers", "config", R"({"game": {}})",
                   "content/config.json: game.groundLayerMask: missing, and it has no default"},
        BrokenFile{"a ground layer set that names no layer", "config", R"({"game": {"groundLayerMask": 0}})",
                   "content/config.json: game.groundLayerMask: expected a number from 1 to 4294967295, found 0"},
        BrokenFile{"diamonds without a value", "config", R"({"game": {"groundLayerMask": 512, "aIGroundLayerMask": 512}})",
                   "content/config.json: game.softGainByCollectible: missing, and it has no default"},
        BrokenFile{"a drop rate above certainty", "config", R"({"game": {"bonusCardItemDropRate": 1.5}})",
                   "content/config.json: game.bonusCardItemDropRate: expected a number from 0 to 1, found 1.5"},
        BrokenFile{"a random course of no points", "config", R"({"randomGenerator": {"pointCount": 0}})",
                   "content/config.json: randomGenerator.pointCount: expected a number from 10 to 1000, found 0"},
        BrokenFile{"no random course settings", "config", R"({"application": {}})",
                   "content/config.json: game: missing, and it has no default"},
        BrokenFile{"a frame rate of zero", "config", R"({"application": {"targetFrameRate": 0}})",
                   "content/config.json: application.targetFrameRate: expected a number from 10 to 240, found 0"}),
    [](const auto& testCase) {
        // Test names may not hold spaces or punctuation, so "a misspelt field" becomes
        // "a_misspelt_field". Two phrases that differ only in such characters would collide.
        std::string name = testCase.param.what;
        // The cast matters because isalnum is undefined for negative values, which a plain char
        // can have.
        for (char& ch : name) ch = std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
        return name;
    });

// Nothing is written, so the scratch folder stays empty and the file cannot be found.
TEST_F(ContentLoaderTest, MissingFileIsNamed) {
    UseScratchFolder();
    GameAssets assets;
    // Only the start of the message is compared, leaving the loader free to add detail after it.
    EXPECT_TRUE(ContentLoader::LoadCatalogue("catalogue", assets).error.starts_with("content/catalogue.json: file: not found"));
}

// Uses the real configuration and catalogue beside a cut-down audio library, so the library is the
// only one of the three files that differs from what ships.
TEST_F(ContentLoaderTest, AmbienceMissingFromTheAudioLibraryStopsTheLoad) {
    UseScratchFolder();
    // Taken from the build's constant, because the loader's content folder already points at the
    // scratch copy.
    const auto authored = std::filesystem::path(TARVO_CONTENT_FOLDER);
    for (const char* name : {"config", "catalogue"}) {
        std::ifstream in(authored / (std::string(name) + ".json"));
        // Stream buffer iterators copy the file character for character; formatted reading would
        // drop the white space.
        Write(name, std::string(std::istreambuf_iterator<char>(in), {}));
    }
    // The slash in the name makes Write() create the audio subfolder first. Listing the first two
    // ambiences lets entries 0 and 1 of listEnviroRealist pass, so entry 2, Snow, is the first to
    // fail.
    Write("audio/library", R"({"sfx": [{"name": "Ambiance Green"}, {"name": "Ambiance Beach"}]})");
    LoadedContent c;
    // The library lacks the played sounds as well, but ambiences are checked earlier, so the
    // message names the ambience.
    EXPECT_EQ(ContentLoader::Load(c.config, c.services, c.assets).error,
              "content/catalogue.json: listEnviroRealist[2]: ambience \"Ambiance Snow\" is not in the audio library");
}

}  // namespace
}  // namespace Tarvo::Fixtures
