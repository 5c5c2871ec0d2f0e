/*
 * Walks the configuration, service settings and catalogue and returns the first broken rule as
 * file, place and problem, or an empty result when none is broken. Check hands one Problems
 * collector to a checker per area. The checkers go on after a finding but the collector drops
 * later ones, so the order of the calls decides which problem is told. References to templates,
 * materials, sounds and levels are looked up in ContentReferences, where an empty set means
 * nothing is known and the lookup passes.
 */
#include "Core/ContentCheck.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "Core/ContentLoader.h"
#include "Core/SoundManager.h"

namespace Tarvo {
namespace {

/// Collects the first problem, naming the file it belongs to.
class Problems {
public:
    void Add(std::string_view file, const std::string& where, const std::string& problem) {
        // An empty first_ means no problem yet. Later ones are dropped, so a checker can carry on
        // after a finding without replacing the message that is closest to the cause.
        if (first_.empty()) first_ = ContentLoader::DisplayName(file) + ": " + where + ": " + problem;
    }
    bool any() const { return !first_.empty(); }
    ContentResult Result() const { return {first_}; }

private:
    std::string first_;
};

constexpr std::string_view kCatalogue = ContentLoader::kCatalogueName;
constexpr std::string_view kConfig = ContentLoader::kConfigName;

std::string Entries(std::size_t count) { return std::to_string(count) + (count == 1 ? " entry" : " entries"); }
// Gives index and name together, as in "cars[3] (Monster)"; the index still finds the entry when
// the name is empty or used twice.
std::string Label(const std::string& list, std::size_t index, const std::string& name) {
    return list + "[" + std::to_string(index) + "] (" + name + ")";
}
// An empty set accepts every name, so content can be checked without a list of what exists; once
// the set holds anything, a name absent from it is a problem.
bool Knows(const std::set<std::string, std::less<>>& known, const std::string& name) {
    return known.empty() || known.contains(name);
}

/// "" when `name` is a level file of that type (or no level files are known), else what is wrong with it.
std::string LevelTypeProblem(const ContentReferences& known, const std::string& name, LevelType type) {
    if (known.levels.empty()) return {};
    const auto found = known.levels.find(name);
    if (found == known.levels.end()) return "\"" + name + "\" has no level file";
    // The wording follows from the type asked for: a classic level where a tournament is wanted
    // reads "not a tournament level", a tournament level in a classic list reads "a tournament
    // level".
    if (found->second != type)
        return "\"" + name + "\" is " + (type == LevelType::Tournament ? "not a tournament level" : "a tournament level");
    return {};
}

void CheckLevelList(const std::vector<std::string>& levels, const std::string& list, const ContentReferences& known,
                    Problems& p) {
    if (levels.empty()) p.Add(kCatalogue, list, "is empty");
    // The views point into `levels`, which stays unchanged while the set is in use, so no name is
    // copied.
    std::set<std::string_view> seen;
    for (std::size_t i = 0; i < levels.size(); ++i) {
        const std::string where = list + "[" + std::to_string(i) + "]";
        if (levels[i].empty()) p.Add(kCatalogue, where, "has no name");
        // insert reports false in its second member when the name was already there, which makes
        // the later of two equal entries the one that is named.
        if (!seen.insert(levels[i]).second) p.Add(kCatalogue, where, "\"" + levels[i] + "\" is listed twice");
        // A tournament level in a list would race as a tournament and record its win as one.
        if (const std::string problem = LevelTypeProblem(known, levels[i], LevelType::Classic); !problem.empty())
            p.Add(kCatalogue, where, problem + ": the lists hold classic levels");
    }
}

void CheckTemplates(const GameAssets& a, const ContentReferences& known, Problems& p) {
    // Pairs the field name used in messages with a pointer to its value. The size must match the
    // rows: a larger one would leave null pointers at the end that the loop below dereferences, a
    // smaller one does not compile.
    const std::array<std::pair<const char*, const std::string*>, 12> templates{{
        {"randomLevel", &a.randomLevel},
        {"baseCarController", &a.baseCarController},
        {"opponentsPrefab", &a.opponentsPrefab},
        {"newOpponentsPrefab", &a.newOpponentsPrefab},
        {"tournamentOpponentsPrefab", &a.tournamentOpponentsPrefab},
        {"startLinePrefab", &a.startLinePrefab},
        {"checkpointPrefab", &a.checkpointPrefab},
        {"fakeIdPrefab", &a.fakeIdPrefab},
        {"podiumPrefab", &a.podiumPrefab},
        {"diamondPrefab", &a.diamondPrefab},
        {"wheelTrailPrefab", &a.wheelTrailPrefab},
        {"checkPointText", &a.checkPointText},
    }};
    for (const auto& [field, name] : templates) {
        // The empty name is caught first, since Knows would accept it when no templates are known.
        if (name->empty()) p.Add(kCatalogue, field, "names no template");
        else if (!Knows(known.templates, *name)) p.Add(kCatalogue, field, "template \"" + *name + "\" does not exist");
    }
}

void CheckCar(const UnlockableContentScriptable& car, const std::string& where, Problems& p) {
    const auto& stats = car.carDatas.listCarStats;
    // Leaves at once because the next check reads entries 0 and 1; with one entry, stats[1] would
    // lie past the end.
    if (stats.size() != 2) return p.Add(kCatalogue, where, "listCarStats has " + Entries(stats.size()) + ", needs 2");
    // GetCarStat interpolates gauge by gauge between the two entries, so a gauge present in one of
    // them has no partner in the other.
    if (stats[0].listStats.size() != stats[1].listStats.size())
        p.Add(kCatalogue, where, "listCarStats entries show " + std::to_string(stats[0].listStats.size()) + " and " +
                                     std::to_string(stats[1].listStats.size()) + " gauges, need the same");
    if (car.carPrice < 0) p.Add(kCatalogue, where, "carPrice is negative");
}

// `names` is shared by the calls for all five kinds, so a wheel named like a car is reported too.
// It holds views into the items, which must outlive it.
void CheckItems(const std::vector<UnlockableContentScriptable>& items, const std::string& list,
                const ContentReferences& known, std::set<std::string_view>& names, Problems& p) {
    if (items.empty()) p.Add(kCatalogue, list, "is empty: every kind needs its starting item");
    for (std::size_t i = 0; i < items.size(); ++i) {
        const UnlockableContentScriptable& item = items[i];
        const std::string where = Label(list, i, item.name);
        if (item.name.empty()) p.Add(kCatalogue, where, "has no name");
        if (!names.insert(item.name).second) p.Add(kCatalogue, where, "another item has the same name");
        // The item's own contentType, not the list it sits in, chooses where contentToLoad is
        // looked up: BODY items name a material, the other kinds a template.
        const bool isMaterial = item.contentType == UnlockableContentType::BODY;
        if (item.contentToLoad.empty()) p.Add(kCatalogue, where, "contentToLoad names nothing");
        else if (!Knows(isMaterial ? known.materials : known.templates, item.contentToLoad))
            p.Add(kCatalogue, where,
                  std::string(isMaterial ? "material" : "template") + " \"" + item.contentToLoad + "\" does not exist");
        // Stats and price are checked for cars alone; the other kinds skip both.
        if (item.contentType == UnlockableContentType::CAR) CheckCar(item, where, p);
    }
}

void CheckPlayedSounds(const ContentReferences& known, Problems& p) {
    if (known.sounds.empty()) return;  // no library to check against
    // Goes from the names the game plays to the library, not the other way, so extra clips in the
    // library are no problem.
    for (std::string_view name : SoundManager::kPlayedSounds) {
        if (!known.sounds.contains(name))
            p.Add(ContentLoader::kAudioLibraryName, "sfx", "no clip named \"" + std::string(name) + "\", which the game plays");
    }
}

void CheckEnvironments(const std::vector<Enviro>& environments, const ContentReferences& known, Problems& p) {
    // A wrong count does not stop the loop below, which stays within the entries there are.
    if (environments.size() != static_cast<std::size_t>(kEnviroTypeCount))
        p.Add(kCatalogue, "listEnviroRealist", "has " + Entries(environments.size()) + ", needs one per environment (" +
                                                   std::to_string(kEnviroTypeCount) + ")");
    for (std::size_t i = 0; i < environments.size(); ++i) {
        const Enviro& e = environments[i];
        const std::string where = "listEnviroRealist[" + std::to_string(i) + "]";
        // The position must equal the enum value, because the list is indexed by type: an entry of
        // type 2 at index 1 is refused. The cast to unsigned turns a negative type into a huge
        // number, which matches no index.
        if (static_cast<std::size_t>(e.enviroType) != i)
            p.Add(kCatalogue, where, "enviroType " + std::to_string(static_cast<int>(e.enviroType)) +
                                         " out of place: the list is indexed by environment type");
        if (e.ambianceName.empty()) p.Add(kCatalogue, where, "ambianceName names no sound");
        else if (!Knows(known.sounds, e.ambianceName))
            p.Add(kCatalogue, where, "ambience \"" + e.ambianceName + "\" is not in the audio library");
    }
}

void CheckNations(const GameAssets& a, const ContentReferences& known, Problems& p) {
    const auto& nations = a.listNationInfos;
    // The index itself must exist, hence <= and not <: with kFallbackNation at 7, seven entries
    // end at index 6 and fail, eight pass.
    if (nations.size() <= static_cast<std::size_t>(ContentCheck::kFallbackNation))
        p.Add(kCatalogue, "listNationInfos",
              "has " + Entries(nations.size()) + ": nation " + std::to_string(ContentCheck::kFallbackNation) +
                  " must exist (its flag stands for a player who chose no nation)");
    for (std::size_t i = 0; i < nations.size(); ++i) {
        const NationInfo& n = nations[i];
        const std::string where = Label("listNationInfos", i, n.name);
        if (n.name.empty()) p.Add(kCatalogue, where, "has no name");
        if (n.flagSprite.empty()) p.Add(kCatalogue, where, "flagSprite names no sprite");
        // A nation raced on a classic level would count its win as a classic one.
        if (n.level.empty()) p.Add(kCatalogue, where, "level names no level");
        else if (const std::string problem = LevelTypeProblem(known, n.level, LevelType::Tournament); !problem.empty())
            p.Add(kCatalogue, where, "level " + problem);
        // The screens reach the prize through the item resolved at load: it must be the one the nation names.
        const UnlockableContentScriptable* item = a.NationItem(n);
        // The null test comes first so that the name is read from a resolved item only. Comparing
        // the names then catches an item that was resolved but is not the one the nation names.
        if (item == nullptr || item->name != n.unlockableContent)
            p.Add(kCatalogue, where, "unlockableContent \"" + n.unlockableContent + "\" is no item of the catalogue");
    }
    // Fewer sprites than nations would leave the last nations without one; more are accepted.
    if (a.listNationToSelectSprites.size() < nations.size())
        p.Add(kCatalogue, "listNationToSelectSprites",
              "has " + Entries(a.listNationToSelectSprites.size()) + ", needs at least one per nation (" +
                  std::to_string(nations.size()) + ")");
}

void CheckConfig(const GameConfig& config, const ServiceSettings& services, Problems& p) {
    const GameSettings& g = config.game;
    // GetCarStat divides by this count for the levels between the ends, and with 0 there would be
    // no step to buy.
    if (g.carUpgradeCount < 1) p.Add(kConfig, "game.carUpgradeCount", "needs at least 1 upgrade step");
    // The count is raised to 0 before the cast, since -1 as an unsigned size would be enormous.
    // With carUpgradeCount 5 exactly five prices are needed; a negative count has already been
    // reported above.
    if (g.upgradePricesArray.size() != static_cast<std::size_t>(std::max(g.carUpgradeCount, 0)))
        p.Add(kConfig, "game.upgradePricesArray",
              "has " + Entries(g.upgradePricesArray.size()) + ", needs one per upgrade step (carUpgradeCount " +
                  std::to_string(g.carUpgradeCount) + ")");
    if (g.bonusCardGemSmallRewardAvailableArray.empty())
        p.Add(kConfig, "game.bonusCardGemSmallRewardAvailableArray", "is empty: bonus cards draw from it");
    if (g.bonusCardGemBigRewardAvailableArray.empty())
        p.Add(kConfig, "game.bonusCardGemBigRewardAvailableArray", "is empty: bonus cards draw from it");
    // Zero would make the step derived from the rate a division by zero.
    if (config.application.targetFrameRate <= 0)
        p.Add(kConfig, "application.targetFrameRate", "must be above 0: the physics step derives from it");
    for (const auto& [milestone, token] : services.attributionTokens) {
        // Size is tested first and counts bytes, so a shorter or longer token is refused whatever
        // it holds. isalnum is undefined for negative values, which a plain char may have, hence
        // the cast to unsigned char. No tokens at all is accepted.
        const bool wellFormed = token.size() == 6 && std::all_of(token.begin(), token.end(), [](char ch) {
                                    return std::isalnum(static_cast<unsigned char>(ch)) != 0;
                                });
        if (!wellFormed)
            p.Add(kConfig, "services.attributionTokens." + std::to_string(milestone),
                  "token \"" + token + "\" is not six letters or digits");
    }
}

}  // namespace

ContentResult ContentCheck::Check(const GameConfig& config, const ServiceSettings& services, const GameAssets& a,
                                  const ContentReferences& known) {
    Problems p;
    // The configuration goes first, so its problem is the one told when the catalogue has problems
    // as well.
    CheckConfig(config, services, p);
    CheckLevelList(a.shortLevels, "shortLevels", known, p);
    CheckLevelList(a.LongLevels, "LongLevels", known, p);
    CheckTemplates(a, known, p);
    // Lives across the five item checks below; a set for each list would let the same name appear
    // in two kinds.
    std::set<std::string_view> itemNames;
    CheckItems(a.unlockableCarScriptableArray, "cars", known, itemNames, p);
    CheckItems(a.unlockableBodyScriptableArray, "bodies", known, itemNames, p);
    CheckItems(a.unlockableWheelScriptableArray, "wheels", known, itemNames, p);
    CheckItems(a.unlockableFlagScriptableArray, "flags", known, itemNames, p);
    CheckItems(a.unlockableFxScriptableArray, "effects", known, itemNames, p);
    CheckEnvironments(a.listEnviroRealist, known, p);
    CheckPlayedSounds(known, p);
    CheckNations(a, known, p);
    // The result carries an empty text when no checker added anything.
    return p.Result();
}

}  // namespace Tarvo
