/*
 * Turns the JSON content files into the configuration, service settings and catalogue structs,
 * holding numbers to ranges as they are read. LoadConfig and LoadCatalogue each open a
 * ContentContext, parse the file, walk its keys through Fields and return the context's result, so
 * a problem found deep in a section surfaces at the end. Item and nation arrays must be filled
 * before nation prizes are resolved to indices. Load runs Read and then Check, which adds the
 * audio library's sound names to the known references before the cross-checks.
 */
#include "Core/ContentLoader.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <climits>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "Core/ContentCheck.h"
#include "Core/ContentFields.h"
#include "engine/platform/Content.h"
#include "engine/platform/TextResources.h"

namespace Tarvo {

using ContentJson::EntryLabel;
using ContentJson::Indexed;

namespace {

// The ranges a value must lie in for the game to play it: wide enough for any tuning, narrow enough that no value
// reaches the physics as a degenerate body, overflows a sum or stalls a loop.
constexpr Range kMass{0.1, 1000.0};            // kg: Box2D needs a positive mass; a heavier chassis folds its wheels
constexpr Range kDrive{-100000.0, 100000.0};   // motor torque, and stats read as forces and speeds
constexpr Range kStat{0.0, 100000.0};          // wheel speed, acceleration, friction, motor speed limit
constexpr Range kGauge{0.0, 100.0};            // values of the garage's stat gauges
// A signed 64-bit total holds about 9.2e18, so more than nine billion amounts of the largest size
// fit before it overflows.
constexpr Range kAmount{0.0, 1e9};             // prices and rewards: a billion coins keeps every sum in 64 bits
constexpr Range kChance{0.0, 1.0};
constexpr Range kCount{0.0, 10000.0};          // ranks and level counts
constexpr Range kFlag{0.0, 1000.0};            // switches and cohorts (0 off, above 0 on or a variant)
constexpr Range kSeconds{0.0, 60.0};
constexpr Range kOffset{-1000.0, 1000.0};      // m: camera and spawn offsets
// The upper bound is 2^32 - 1, a mask with all 32 bits set; the lower bound of 1 rules out the
// empty mask 0.
constexpr Range kLayers{1.0, 4294967295.0};    // a layer set that names no layer leaves the car on nothing

}  // namespace

// Outside the unnamed namespace, so that the shared readers' templates find them by the argument's type.
static void Read(const Json& v, CarStats& s, ContentContext& c, const std::string& where) {
    Fields(v, c, where)("wheelSpeed", s.wheelSpeed, kStat)("acceleration", s.acceleration, kStat)(
        "friction", s.friction, kStat)("listStats", s.listStats, kGauge)
        .Done();
}

// The entries of listCarStats go through the CarStats overload above, so a car's nested stats are
// held to the same kind of ranges as its own masses and torque.
static void Read(const Json& v, CarDatas& d, ContentContext& c, const std::string& where) {
    Fields(v, c, where)
        .Need("listCarStats", d.listCarStats)("wheelFrontMass", d.wheelFrontMass, kMass)(
            "wheelBackMass", d.wheelBackMass, kMass)("carMass", d.carMass, kMass)("carTorque", d.carTorque, kDrive)(
            "maxSpeed", d.maxSpeed, kStat)
        .Done();
}

namespace {

// Fills one kind's array from the list under `key`. The kind comes from the caller and is never
// read from the entry, so an item cannot disagree with the array it sits in.
void ReadItems(Fields& root, const char* key, UnlockableContentType type,
               std::vector<UnlockableContentScriptable>& out, ContentContext& c) {
    const Json* list = root.Take(key);
    if (list == nullptr) return;
    // Returning here leaves `out` as it was; the failure travels to the caller only through the
    // context.
    if (!list->is_array()) return c.Fail(key, "expected a list");
    // Sizing the array once keeps the `item` references below valid and makes an item's index
    // equal its place in the file, which save data relies on. It also replaces earlier contents,
    // so a second load does not append duplicates.
    out.assign(list->size(), UnlockableContentScriptable{});
    for (std::size_t i = 0; i < list->size(); ++i) {
        const Json& entry = (*list)[i];
        UnlockableContentScriptable& item = out[i];
        item.contentType = type;
        // The label is built from the entry and its indexed key, so a message can point at one
        // item among many.
        Fields fields(entry, c, EntryLabel(entry, Indexed(key, i)));
        fields.Need("name", item.name).Need("icon", item.icon).Need("claimType", item.claimType);
        fields.Need("contentToLoad", item.contentToLoad);
        // The car keys are asked for only when the kind is CAR. In a body or wheel entry they
        // count as unknown fields, and the item keeps its default price and car data.
        if (type == UnlockableContentType::CAR) fields.Need("carPrice", item.carPrice, kAmount).Need("carDatas", item.carDatas);
        fields.Done();
    }
}

// Keeps the file's order, because the list is indexed by EnviroType: the entry at position 3, for
// example, has to be the Lava one. The asset names are stored as plain text here and not looked
// up.
void ReadEnvironments(Fields& root, std::vector<Enviro>& out, ContentContext& c) {
    const char* key = "listEnviroRealist";
    const Json* list = root.Take(key);
    if (list == nullptr) return;
    if (!list->is_array()) return c.Fail(key, "expected a list");
    out.assign(list->size(), Enviro{});
    for (std::size_t i = 0; i < list->size(); ++i) {
        Enviro& e = out[i];
        // The Fields object is a temporary that lives until the end of this statement, so the
        // whole chain, Done included, has to stay in one expression.
        Fields(list->at(i), c, EntryLabel(list->at(i), Indexed(key, i)))
            .Need("enviroType", e.enviroType)("backgroundGO", e.backgroundGO)("mudGO", e.mudGO)(
                "waterMaterial", e.waterMaterial)("rockMaterial", e.rockMaterial)
            .Need("listTrees", e.listTrees)
            .Need("listMaterials", e.listMaterials)("physicRockMaterial", e.physicRockMaterial)("psDust", e.psDust)(
                "waterfall2D", e.waterfall2D)
            .Need("ambianceName", e.ambianceName)
            .Done();
    }
}

// Reads what the author wrote about each nation. The prize is only a name at this point; its
// itemType and itemIndex are filled in later by GameAssets::ResolveNationItems.
void ReadNations(Fields& root, std::vector<NationInfo>& out, ContentContext& c) {
    const char* key = "listNationInfos";
    const Json* list = root.Take(key);
    if (list == nullptr) return;
    if (!list->is_array()) return c.Fail(key, "expected a list");
    out.assign(list->size(), NationInfo{});
    for (std::size_t i = 0; i < list->size(); ++i) {
        NationInfo& n = out[i];
        // The lower bound of 0.01 on zoomLvl keeps out zero and negative zooms, while zoomOffset
        // may go either way from zero.
        Fields(list->at(i), c, EntryLabel(list->at(i), Indexed(key, i)))
            .Need("name", n.name)
            .Need("zoomLvl", n.zoomLvl, Range{0.01, 100.0})
            .Need("zoomOffset", n.zoomOffset, Range{-10000.0, 10000.0})
            .Need("flagSprite", n.flagSprite)
            .Need("unlockableContent", n.unlockableContent)
            .Need("level", n.level)
            .Done();
    }
}

void ReadGameSettings(Fields& root, GameSettings& g, ContentContext& c) {
    const Json* section = root.Require("game");
    if (section == nullptr) return;
    // cohortLevelSize stays within 0 and 1 because GameAssets::levels only compares it with zero:
    // 0 selects shortLevels, anything else LongLevels. With the smallest iOStartZoneSize of 60,
    // the zone's corner comes to 57.5 - 60 = -2.5 m, just left of the start.
    Fields(*section, c, "game")("onBoardingLevelToSkipCount", g.onBoardingLevelToSkipCount, kCount)(
        "randomVariationScale", g.randomVariationScale, Range{0.0, 5.0})(
        "levelCountToUnlockBonus", g.levelCountToUnlockBonus, Range{1.0, 1000.0})(
        "hoursBeforeLongLevels", g.hoursBeforeLongLevels, Range{0.0, 100000.0})("cameraOffset", g.cameraOffset, kOffset)(
        "fadeTransitionDuration", g.fadeTransitionDuration, Range{0.0, 10.0})(
        "normalCollectBtnDelay", g.normalCollectBtnDelay, kSeconds)
        .Need("groundLayerMask", g.groundLayerMask, kLayers)
        .Need("aIGroundLayerMask", g.aIGroundLayerMask, kLayers)
        .Need("softGainByCollectible", g.softGainByCollectible, kAmount)
        .Need("softGainByMoneyRV", g.softGainByMoneyRV, kAmount)
        .Need("firstBuyPrice", g.firstBuyPrice, kAmount)
        .Need("classicBuyPrice", g.classicBuyPrice, kAmount)("rankToUnlockGarage", g.rankToUnlockGarage, kCount)(
            "carUpgradeCount", g.carUpgradeCount, Range{1.0, 100.0})
        .Need("upgradePricesArray", g.upgradePricesArray, kAmount)(
            "bonusCardItemDropRate", g.bonusCardItemDropRate, kChance)(
            "bonusCardGemBestGemDropRate", g.bonusCardGemBestGemDropRate, kChance)
        .Need("bonusCardGemSmallRewardAvailableArray", g.bonusCardGemSmallRewardAvailableArray, kAmount)
        .Need("bonusCardGemBigRewardAvailableArray", g.bonusCardGemBigRewardAvailableArray, kAmount)(
            "areBonusCardsShuffled", g.areBonusCardsShuffled)("opponentsCount", g.opponentsCount, Range{0.0, 10.0})(
            "opponentsOffset", g.opponentsOffset, kOffset)
        // The start zone's corners lie at 57.5 m less its size: from 60 m on they stay left of the course start.
        ("iOStartZoneSize", g.iOStartZoneSize, Range{60.0, 500.0})("opponentSaturation", g.opponentSaturation, kChance)(
            "opponentOpacity", g.opponentOpacity, kChance)("tournamentCooldown", g.tournamentCooldown)(
            "rankToUnlockTournament", g.rankToUnlockTournament, kCount)(
            "gemDoneTournamentReward", g.gemDoneTournamentReward, kAmount)(
            "gemTournamentReward", g.gemTournamentReward, kAmount)(
            "gemTournamentRewardIncrease", g.gemTournamentRewardIncrease, kAmount)(
            "cohortLevelSize", g.cohortLevelSize, Range{0.0, 1.0})("cohortFakeMulti", g.cohortFakeMulti, kFlag)(
            "cohortRandomLevels", g.cohortRandomLevels, kFlag)("cohortNewAI", g.cohortNewAI, kFlag)(
            "cohortPlayerFlip", g.cohortPlayerFlip, kFlag)("cohortButtonSkin", g.cohortButtonSkin, kFlag)(
            "cohortNewWinPanel", g.cohortNewWinPanel, kFlag)(
            "firstTimeFreeTokenShowLevel", g.firstTimeFreeTokenShowLevel, kCount)
        .Need("rvIcon", g.rvIcon)
        .Need("ticketIcon", g.ticketIcon)("useLeaderboard", g.useLeaderboard)("useTernoa", g.useTernoa)(
            "endLevelLeaderboard", g.endLevelLeaderboard)("countryCode", g.countryCode)(
            "useNewAiDifficulty", g.useNewAiDifficulty, kFlag)(
            "levelNo_NewAiDifficulty", g.levelNo_NewAiDifficulty, kCount)("skipItFeature", g.skipItFeature, kFlag)(
            "gadsmeAudioAds", g.gadsmeAudioAds, kFlag)
        .Done();
}

/// The file's JSON, or nothing with the context failed (missing file, or the line where the text breaks).
std::optional<Json> ParseFile(std::string_view name, ContentContext& c) {
    const std::optional<std::string> text = engine::TextResources::Load(name);
    if (!text) {
        // The message names the folder that was searched, since the display name alone does not
        // show where the content folder lies on this machine.
        c.Fail("file", "not found in " + engine::Content::Folder().string());
        return std::nullopt;
    }
    return ContentJson::Parse(*text, c);
}

}  // namespace

// Used for messages only, not to open files: "audio/library" becomes "content/audio/library.json"
// wherever the real folder is.
std::string ContentLoader::DisplayName(std::string_view name) { return "content/" + std::string(name) + ".json"; }

// Values are written straight into `config` and `services` as they are read, and nothing is rolled
// back. After an error both may hold a mix of new values and defaults, so the caller must not go
// on with them.
ContentResult ContentLoader::LoadConfig(std::string_view name, GameConfig& config, ServiceSettings& services) {
    ContentContext c(DisplayName(name));
    const std::optional<Json> root = ParseFile(name, c);
    // ParseFile has already put the reason into the context, so its result carries the message.
    if (!root) return c.Result();
    Fields fields(*root, c, "");
    // Without this section the application settings keep their defaults; the services section
    // below is treated the same way.
    if (const Json* application = fields.Take("application")) {
        Fields(*application, c, "application")("targetFrameRate", config.application.targetFrameRate, Range{10.0, 240.0})(
            "enableAds", config.application.enableAds)("storeUrl", config.application.storeUrl)
            .Done();
    }
    ReadGameSettings(fields, config.game, c);
    // The random course has one key per point: a few keep it a course, a thousand keep it quick to build.
    if (const Json* random = fields.Require("randomGenerator")) {
        Fields(*random, c, "randomGenerator")
            .Need("pointCount", config.randomGenerator.pointCount, Range{10.0, 1000.0})
            .Need("maxDiffBetweenPoints", config.randomGenerator.maxDiffBetweenPoints, Range{0.0, 100.0})
            .Done();
    }
    if (const Json* section = fields.Take("services")) {
        Fields(*section, c, "services")("geolocationUrl", services.geolocationUrl)(
            "geolocationTimeout", services.geolocationTimeout, kSeconds)("remoteConfigUrl", services.remoteConfigUrl)(
            "remoteConfigTimeout", services.remoteConfigTimeout, kSeconds)(
            "rewardedReadyDelay", services.rewardedReadyDelay, kSeconds)(
            "houseVideoDuration", services.houseVideoDuration, Range{0.0, 600.0})(
            "attributionTokens", services.attributionTokens)
            .Done();
    }
    // Has to follow the last section. Called earlier, a section not yet asked for would still look
    // like an unknown field.
    fields.Done();
    return c.Result();
}

// Reads the template names and level lists first, then the item arrays, environments and nations,
// all through the same root Fields. Whether the names refer to anything that exists is left to
// Check.
ContentResult ContentLoader::LoadCatalogue(std::string_view name, GameAssets& a) {
    ContentContext c(DisplayName(name));
    const std::optional<Json> root = ParseFile(name, c);
    if (!root) return c.Result();
    Fields fields(*root, c, "");
    fields("randomLevel", a.randomLevel)("shortLevels", a.shortLevels)("LongLevels", a.LongLevels)(
        "baseCarController", a.baseCarController)("opponentsPrefab", a.opponentsPrefab)(
        "newOpponentsPrefab", a.newOpponentsPrefab)("tournamentOpponentsPrefab", a.tournamentOpponentsPrefab)(
        "startLinePrefab", a.startLinePrefab)("checkpointPrefab", a.checkpointPrefab)(
        "fakeIdPrefab", a.fakeIdPrefab)("podiumPrefab", a.podiumPrefab)("diamondPrefab", a.diamondPrefab)(
        "wheelTrailPrefab", a.wheelTrailPrefab)("checkPointText", a.checkPointText)("obstacles", a.obstacles)(
        "listNationToSelectSprites", a.listNationToSelectSprites);
    using T = UnlockableContentType;
    // Each key is tied to one kind and one array, and a new kind needs its own line here as well
    // as a case in GameAssets::Items.
    ReadItems(fields, "cars", T::CAR, a.unlockableCarScriptableArray, c);
    ReadItems(fields, "bodies", T::BODY, a.unlockableBodyScriptableArray, c);
    ReadItems(fields, "wheels", T::WHEEL, a.unlockableWheelScriptableArray, c);
    ReadItems(fields, "flags", T::FLAG, a.unlockableFlagScriptableArray, c);
    ReadItems(fields, "effects", T::FX, a.unlockableFxScriptableArray, c);
    ReadEnvironments(fields, a.listEnviroRealist, c);
    ReadNations(fields, a.listNationInfos, c);
    fields.Done();
    // Runs after the five item arrays and the nations are filled, because it stores positions in
    // those arrays. Changing an array afterwards would leave the stored indices pointing at the
    // wrong items.
    a.ResolveNationItems();
    return c.Result();
}

// Takes only the name of each entry and uses no Fields, so other keys in the audio library pass
// without complaint. Names inserted before a bad entry stay in `sounds`.
ContentResult ContentLoader::LoadSoundNames(std::string_view name, std::set<std::string, std::less<>>& sounds) {
    // Tested before parsing because ParseFile treats a missing file as a failure, whereas here it
    // is allowed. If `sounds` was empty it then stays empty, which switches the sound check off.
    if (!std::filesystem::exists(engine::Content::Folder() / (std::string(name) + ".json"))) return {};
    ContentContext c(DisplayName(name));
    const std::optional<Json> root = ParseFile(name, c);
    if (!root) return c.Result();
    // The tests run from left to right, so the key is looked up only in an object and fetched only
    // once it is known to be there. The entries below are guarded in the same order.
    if (!root->is_object() || !root->contains("sfx") || !root->at("sfx").is_array()) {
        c.Fail("sfx", "expected a list of sounds");
        return c.Result();
    }
    const Json& list = root->at("sfx");
    for (std::size_t i = 0; i < list.size(); ++i) {
        const Json& entry = list[i];
        if (!entry.is_object() || !entry.contains("name") || !entry.at("name").is_string()) {
            c.Fail(Indexed("sfx", i), "a sound needs a name");
            return c.Result();
        }
        // The set ignores a name it already holds, so duplicates in the library are not an error.
        sounds.insert(entry.at("name").get<std::string>());
    }
    return {};
}

// The configuration goes first, and if it fails the catalogue is not opened and `assets` stays
// untouched.
ContentResult ContentLoader::Read(GameConfig& config, ServiceSettings& services, GameAssets& assets) {
    if (ContentResult step = LoadConfig(kConfigName, config, services); !step.ok()) return step;
    return LoadCatalogue(kCatalogueName, assets);
}

// `known` is taken by value, so the sound names are added to this call's own copy and the caller's
// references do not change.
ContentResult ContentLoader::Check(const GameConfig& config, const ServiceSettings& services, const GameAssets& assets,
                                   ContentReferences known) {
    if (ContentResult step = LoadSoundNames(kAudioLibraryName, known.sounds); !step.ok()) return step;
    return ContentCheck::Check(config, services, assets, known);
}

// Suits a caller with nothing to do between the halves. GameBoot calls Read and Check itself,
// because it registers the level files the catalogue lists in between.
ContentResult ContentLoader::Load(GameConfig& config, ServiceSettings& services, GameAssets& assets,
                                  ContentReferences known) {
    if (ContentResult step = Read(config, services, assets); !step.ok()) return step;
    return Check(config, services, assets, std::move(known));
}

}  // namespace Tarvo
