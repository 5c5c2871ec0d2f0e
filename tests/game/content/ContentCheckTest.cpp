/*
 * Runs ContentCheck::Check on the shipped configuration and catalogue after a small change to
 * them, or to the lists of what is known to exist, and compares the answer with an exact text. A
 * test case loads a fresh copy, lets its Fault alter that copy and the ContentReferences, then
 * runs the check once. Cases that expect an empty message prove the opposite: shipped content,
 * matched against complete references, raises no complaint. Helpers below build those references
 * from the catalogue itself, so a case that uses one has to call it before it damages what the
 * helper reads.
 */
#include <gtest/gtest.h>

#include "Core/SoundManager.h"

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>

#include "ContentFixture.h"
#include "Core/ContentCheck.h"
#include "Core/ContentLoader.h"
#include "Core/GameTemplates.h"
#include "World/LevelFile.h"

namespace Tarvo::Fixtures {
namespace {

/// The authored content with one fault put in, and the one message the check must give for it.
struct Fault {
    // Becomes the last part of the test's name, so it has to be unique in the list and hold
    // letters, digits and underscores only.
    const char* what;
    // Receives references that start out empty. A case fills in only the kind it is about, since
    // an empty set or map of known things raises no message.
    std::function<void(LoadedContent&, ContentReferences&)> introduce;
    // The whole expected text, compared for equality; empty when the check should pass.
    std::string message;
};

// Takes its parameter through WithParamInterface because ContentFixture already derives from
// ::testing::Test. The fixture's constructor points the content folder at the authored files, so
// Authored() can load them by name.
class ContentCheckTest : public ContentFixture, public ::testing::WithParamInterface<Fault> {
protected:
    // Loads the two files separately instead of through ContentLoader::Load, which also runs the
    // check, so that the test makes that call itself on the altered content. The expectations are
    // not fatal, as ASSERT macros need a function returning void: after a failed load the partly
    // filled content is still returned.
    std::unique_ptr<LoadedContent> Authored() {
        auto c = std::make_unique<LoadedContent>();
        EXPECT_TRUE(ContentLoader::LoadConfig(ContentLoader::kConfigName, c->config, c->services).ok());
        EXPECT_TRUE(ContentLoader::LoadCatalogue(ContentLoader::kCatalogueName, c->assets).ok());
        return c;
    }
};

// Altering the content is harmless to other cases, because each run loads its own copy.
TEST_P(ContentCheckTest, GivesItsOneMessage) {
    std::unique_ptr<LoadedContent> c = Authored();
    ContentReferences known;
    GetParam().introduce(*c, known);
    // Only one message comes back even where the change breaks several rules, so the expected
    // texts also fix which rule is reported first.
    EXPECT_EQ(ContentCheck::Check(c->config, c->services, c->assets, known).error, GetParam().message);
}

/// Every template the authored catalogue names, as a complete list of known templates would hold them.
std::set<std::string, std::less<>> TemplatesOf(const GameAssets& a) {
    // Shared names collapse in the set, which does no harm as the check only asks whether a name
    // is present. A new template field in GameAssets has to be added here too if the check looks
    // at it, or known_templates_complete fails.
    std::set<std::string, std::less<>> names{a.randomLevel,      a.baseCarController, a.opponentsPrefab,
                                             a.newOpponentsPrefab, a.tournamentOpponentsPrefab, a.startLinePrefab,
                                             a.checkpointPrefab, a.fakeIdPrefab,      a.podiumPrefab,
                                             a.diamondPrefab,    a.wheelTrailPrefab,  a.checkPointText};
    // Bodies are left out on purpose: a body names a material, which is looked up in
    // known.materials instead.
    for (const auto* list : {&a.unlockableCarScriptableArray, &a.unlockableWheelScriptableArray,
                             &a.unlockableFlagScriptableArray, &a.unlockableFxScriptableArray}) {
        for (const auto& item : *list) names.insert(item.contentToLoad);
    }
    return names;
}

/// The types of the level files the authored catalogue names, as the boot reads them.
std::map<std::string, LevelType, std::less<>> LevelFiles(const GameAssets& authored) {
    // Templates are registered before the level files are read, because level files name
    // templates. Several cases call this in one process, so registering again has to succeed as
    // well.
    EXPECT_TRUE(GameTemplates::RegisterAll().ok());
    std::map<std::string, LevelType, std::less<>> types;
    // Fills the map from level name to level type. Call it on the unaltered catalogue, since it
    // goes by the levels that catalogue lists.
    const ContentResult registered = LevelFile::RegisterListed(authored, types);
    EXPECT_TRUE(registered.ok()) << registered.error;
    return types;
}

const std::string kCatalogue = "content/catalogue.json: ";
const std::string kConfig = "content/config.json: ";

// Cases without references test rules inside the catalogue or configuration alone; the others fill
// known first. Indices and names in the messages, such as cars[3] (Pickup), follow the order of
// the authored catalogue, so reordering or renaming its entries means updating them here.
INSTANTIATE_TEST_SUITE_P(
    Faults, ContentCheckTest,
    ::testing::Values(
        Fault{"car_with_one_stat_entry",
              [](LoadedContent& c, ContentReferences&) {
                  // Cuts the list down to its first entry, hence "has 1 entry".
                  c.assets.unlockableCarScriptableArray[3].carDatas.listCarStats.resize(1);
              },
              kCatalogue + "cars[3] (Pickup): listCarStats has 1 entry, needs 2"},
        Fault{"car_stats_with_different_gauges",
              [](LoadedContent& c, ContentReferences&) {
                  // Entry 0 keeps its 3 gauges while entry 1 drops to 2, giving "3 and 2" in the
                  // message.
                  c.assets.unlockableCarScriptableArray[0].carDatas.listCarStats[1].listStats.pop_back();
              },
              kCatalogue + "cars[0] (Jeep): listCarStats entries show 3 and 2 gauges, need the same"},
        Fault{"nation_7_missing",
              [](LoadedContent& c, ContentReferences&) { c.assets.listNationInfos.resize(7); },
              kCatalogue + "listNationInfos: has 7 entries: nation 7 must exist (its flag stands for a player who "
                           "chose no nation)"},
        Fault{"fewer_selectable_flags_than_nations",
              [](LoadedContent& c, ContentReferences&) { c.assets.listNationToSelectSprites.pop_back(); },
              kCatalogue + "listNationToSelectSprites: has 15 entries, needs at least one per nation (16)"},
        Fault{"nation_on_a_classic_level",
              [](LoadedContent& c, ContentReferences& known) {
                  // Read before the change, so the map knows Level_L03 as a classic level and the
                  // complaint is about its type, not about an absent file.
                  known.levels = LevelFiles(c.assets);
                  c.assets.listNationInfos[2].level = "Level_L03";
              },
              kCatalogue + "listNationInfos[2] (China): level \"Level_L03\" is not a tournament level"},
        Fault{"nation_level_without_file",
              [](LoadedContent& c, ContentReferences& known) {
                  // Level_T99 is written in only after the map is built, so the lookup finds no
                  // entry for it.
                  known.levels = LevelFiles(c.assets);
                  c.assets.listNationInfos[5].level = "Level_T99";
              },
              kCatalogue + "listNationInfos[5] (Germany): level \"Level_T99\" has no level file"},
        Fault{"nation_without_level",
              [](LoadedContent& c, ContentReferences&) { c.assets.listNationInfos[1].level.clear(); },
              kCatalogue + "listNationInfos[1] (Canada): level names no level"},
        Fault{"tournament_level_in_a_list",
              [](LoadedContent& c, ContentReferences& known) {
                  // The map holds Level_T04 as a tournament level because the catalogue still
                  // lists it as authored when it is read.
                  known.levels = LevelFiles(c.assets);
                  c.assets.LongLevels[3] = "Level_T04";
              },
              kCatalogue + "LongLevels[3]: \"Level_T04\" is a tournament level: the lists hold classic levels"},
        Fault{"shipped_level_files_fit",
              [](LoadedContent& c, ContentReferences& known) { known.levels = LevelFiles(c.assets); }, ""},
        Fault{"nation_prize_that_is_no_item",
              [](LoadedContent& c, ContentReferences&) { c.assets.listNationInfos[0].unlockableContent = "Sunroof"; },
              kCatalogue + "listNationInfos[0] (Brazil): unlockableContent \"Sunroof\" is no item of the catalogue"},
        Fault{"level_listed_twice",
              [](LoadedContent& c, ContentReferences&) { c.assets.shortLevels[4] = c.assets.shortLevels[1]; },
              kCatalogue + "shortLevels[4]: \"Level_S02\" is listed twice"},
        Fault{"two_items_with_one_name",
              [](LoadedContent& c, ContentReferences&) { c.assets.unlockableWheelScriptableArray[1].name = "Jeep"; },
              kCatalogue + "wheels[1] (Jeep): another item has the same name"},
        Fault{"empty_item_array",
              [](LoadedContent& c, ContentReferences&) { c.assets.unlockableFxScriptableArray.clear(); },
              kCatalogue + "effects: is empty: every kind needs its starting item"},
        Fault{"environment_out_of_place",
              [](LoadedContent& c, ContentReferences&) {
                  // After the swap both positions are wrong: index 1 holds type 2 and index 2
                  // holds type 1. The list is walked from the front, so index 1 is the one
                  // reported.
                  std::swap(c.assets.listEnviroRealist[1], c.assets.listEnviroRealist[2]);
              },
              kCatalogue + "listEnviroRealist[1]: enviroType 2 out of place: the list is indexed by environment type"},
        Fault{"ambience_not_in_the_audio_library",
              [](LoadedContent&, ContentReferences& known) { known.sounds = {"Ambiance Green"}; },
              kCatalogue + "listEnviroRealist[1]: ambience \"Ambiance Beach\" is not in the audio library"},
        Fault{"played_sound_not_in_the_audio_library",
              [](LoadedContent& c, ContentReferences& known) {
                  // Ambiences go in first because they are checked ahead of the played sounds;
                  // without them the message would name an ambience instead of the click.
                  for (const Enviro& e : c.assets.listEnviroRealist) known.sounds.insert(e.ambianceName);
                  for (std::string_view name : SoundManager::kPlayedSounds) {
                      // Leaves out one played sound, so exactly one clip is missing.
                      if (name != "Click") known.sounds.insert(std::string(name));
                  }
              },
              "content/audio/library.json: sfx: no clip named \"Click\", which the game plays"},
        Fault{"item_model_unknown",
              [](LoadedContent& c, ContentReferences& known) {
                  // Starts from the complete set and takes one name away, so no other template can
                  // be the one reported.
                  known.templates = TemplatesOf(c.assets);
                  known.templates.erase("Car_Buggy");
              },
              kCatalogue + "cars[1] (Buggy): template \"Car_Buggy\" does not exist"},
        Fault{"level_furniture_unknown",
              [](LoadedContent& c, ContentReferences& known) {
                  // The same approach for a template held in a field of its own instead of an item
                  // list.
                  known.templates = TemplatesOf(c.assets);
                  known.templates.erase("Podium");
              },
              kCatalogue + "podiumPrefab: template \"Podium\" does not exist"},
        Fault{"known_templates_complete",
              [](LoadedContent& c, ContentReferences& known) { known.templates = TemplatesOf(c.assets); }, ""},
        Fault{"body_material_unknown",
              [](LoadedContent&, ContentReferences& known) { known.materials = {"Mat_Body_Factory"}; },
              kCatalogue + "bodies[1] (Sunset): material \"Mat_Body_Sunset\" does not exist"},
        Fault{"upgrade_step_without_price",
              [](LoadedContent& c, ContentReferences&) { c.config.game.upgradePricesArray.pop_back(); },
              kConfig + "game.upgradePricesArray: has 1 entry, needs one per upgrade step (carUpgradeCount 2)"},
        Fault{"attribution_token_of_five_characters",
              [](LoadedContent& c, ContentReferences&) { c.services.attributionTokens[10] = "abcde"; },
              kConfig + "services.attributionTokens.10: token \"abcde\" is not six letters or digits"}),
    [](const auto& testCase) { return std::string(testCase.param.what); });

}  // namespace
}  // namespace Tarvo::Fixtures
