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

#include <nlohmann/json.hpp>

#include "Core/ContentCheck.h"
#include "engine/platform/Content.h"
#include "engine/platform/TextResources.h"

namespace Tarvo {
namespace {

using Json = nlohmann::json;

// Finds where a text stops being JSON without exceptions: the parser hands its position to parse_error.
struct ErrorLocator final : nlohmann::json_sax<Json> {
    std::size_t position = 0;

    bool null() override { return true; }
    bool boolean(bool) override { return true; }
    bool number_integer(number_integer_t) override { return true; }
    bool number_unsigned(number_unsigned_t) override { return true; }
    bool number_float(number_float_t, const string_t&) override { return true; }
    bool string(string_t&) override { return true; }
    bool binary(binary_t&) override { return true; }
    bool start_object(std::size_t) override { return true; }
    bool key(string_t&) override { return true; }
    bool end_object() override { return true; }
    bool start_array(std::size_t) override { return true; }
    bool end_array() override { return true; }
    bool parse_error(std::size_t at, const std::string&, const nlohmann::detail::exception&) override {
        position = at;
        return false;
    }
};

/// Where reading stands in which file; keeps the first problem only.
class Context {
public:
    explicit Context(std::string file) : file_(std::move(file)) {}

    void Fail(const std::string& where, const std::string& problem) {
        if (error_.empty()) error_ = file_ + ": " + where + ": " + problem;
    }
    bool failed() const { return !error_.empty(); }
    ContentResult Result() const { return {error_}; }

private:
    std::string file_;
    std::string error_;
};

std::string Join(const std::string& where, std::string_view key) {
    return where.empty() ? std::string(key) : where + "." + std::string(key);
}
std::string Indexed(const std::string& where, std::size_t index) { return where + "[" + std::to_string(index) + "]"; }

void Read(const Json& v, int& out, Context& c, const std::string& where) {
    if (!v.is_number_integer()) return c.Fail(where, "expected an integer, found " + v.dump());
    const auto value = v.get<std::int64_t>();
    if (v.is_number_unsigned() && v.get<std::uint64_t>() > INT_MAX) return c.Fail(where, "out of range");
    if (value < INT_MIN || value > INT_MAX) return c.Fail(where, "out of range");
    out = static_cast<int>(value);
}

template <class U>
void ReadUnsigned(const Json& v, U& out, Context& c, const std::string& where) {
    if (!v.is_number_unsigned()) return c.Fail(where, "expected an unsigned integer, found " + v.dump());
    const auto value = v.get<std::uint64_t>();
    if (value > std::numeric_limits<U>::max()) return c.Fail(where, "out of range");
    out = static_cast<U>(value);
}
void Read(const Json& v, std::uint32_t& out, Context& c, const std::string& where) { ReadUnsigned(v, out, c, where); }
void Read(const Json& v, std::uint64_t& out, Context& c, const std::string& where) { ReadUnsigned(v, out, c, where); }

void Read(const Json& v, float& out, Context& c, const std::string& where) {
    if (!v.is_number()) return c.Fail(where, "expected a number, found " + v.dump());
    out = v.get<float>();
}
void Read(const Json& v, bool& out, Context& c, const std::string& where) {
    if (!v.is_boolean()) return c.Fail(where, "expected true or false, found " + v.dump());
    out = v.get<bool>();
}
void Read(const Json& v, std::string& out, Context& c, const std::string& where) {
    if (!v.is_string()) return c.Fail(where, "expected a text, found " + v.dump());
    out = v.get<std::string>();
}

template <int N>
void Read(const Json& v, glm::vec<N, float>& out, Context& c, const std::string& where) {
    if (!v.is_array() || v.size() != N) return c.Fail(where, "expected a list of " + std::to_string(N) + " numbers");
    for (int i = 0; i < N; ++i) Read(v[static_cast<std::size_t>(i)], out[i], c, Indexed(where, static_cast<std::size_t>(i)));
}

template <class T>
void Read(const Json& v, std::vector<T>& out, Context& c, const std::string& where) {
    if (!v.is_array()) return c.Fail(where, "expected a list, found " + v.dump());
    out.assign(v.size(), T{});
    for (std::size_t i = 0; i < v.size(); ++i) Read(v[i], out[i], c, Indexed(where, i));
}

template <class E, std::size_t N>
void ReadName(const Json& v, E& out, const std::array<const char*, N>& names, Context& c, const std::string& where) {
    std::string name;
    Read(v, name, c, where);
    const auto found = std::find_if(names.begin(), names.end(), [&](const char* n) { return name == n; });
    if (found == names.end()) return c.Fail(where, "unknown name \"" + name + "\"");
    out = static_cast<E>(found - names.begin());
}
constexpr std::array<const char*, 6> kClaimTypeNames{"Shop", "RV", "Tournament", "Mission", "Included", "Complimentary"};

void Read(const Json& v, ClaimType& out, Context& c, const std::string& where) {
    ReadName(v, out, kClaimTypeNames, c, where);
}
void Read(const Json& v, EnviroType& out, Context& c, const std::string& where) {
    ReadName(v, out, kEnviroTypeNames, c, where);
}

/// The fields of one JSON object: each is read when present; Done() reports any member nobody asked for, except
/// those starting with "_" (notes to authors).
class Fields {
public:
    Fields(const Json& v, Context& c, std::string where) : object_(v), context_(c), where_(std::move(where)) {
        if (!v.is_object()) context_.Fail(where_.empty() ? "root" : where_, "expected an object");
    }

    template <class T>
    Fields& operator()(const char* key, T& out) {
        if (const Json* v = Take(key)) Read(*v, out, context_, Join(where_, key));
        return *this;
    }
    /// The member `key` for a caller that reads it its own way, or nullptr.
    const Json* Take(const char* key) {
        asked_.emplace_back(key);
        if (!object_.is_object()) return nullptr;
        const auto found = object_.find(key);
        return found == object_.end() ? nullptr : &*found;
    }
    void Done() {
        if (!object_.is_object()) return;
        for (const auto& [key, value] : object_.items()) {
            if (key.starts_with('_') || std::find(asked_.begin(), asked_.end(), key) != asked_.end()) continue;
            context_.Fail(Join(where_, key), "unknown field");
        }
    }

private:
    const Json& object_;
    Context& context_;
    std::string where_;
    std::vector<std::string> asked_;
};

void Read(const Json& v, CarStats& s, Context& c, const std::string& where) {
    Fields(v, c, where)("wheelSpeed", s.wheelSpeed)("acceleration", s.acceleration)("friction", s.friction)(
        "listStats", s.listStats)
        .Done();
}

void Read(const Json& v, CarDatas& d, Context& c, const std::string& where) {
    Fields(v, c, where)("listCarStats", d.listCarStats)("wheelFrontMass", d.wheelFrontMass)(
        "wheelBackMass", d.wheelBackMass)("carMass", d.carMass)("carTorque", d.carTorque)("maxSpeed", d.maxSpeed)
        .Done();
}

void Read(const Json& v, std::map<int, std::string>& out, Context& c, const std::string& where) {
    if (!v.is_object()) return c.Fail(where, "expected an object");
    for (const auto& [key, value] : v.items()) {
        int number = 0;
        const auto [end, code] = std::from_chars(key.data(), key.data() + key.size(), number);
        if (code != std::errc{} || end != key.data() + key.size()) return c.Fail(Join(where, key), "key is not a number");
        Read(value, out[number], c, Join(where, key));
    }
}

/// "cars[3] (Monster)": the entry as messages name it, with its name when it has one.
std::string EntryLabel(const Json& entry, const std::string& where) {
    if (entry.is_object()) {
        const auto name = entry.find("name");
        if (name != entry.end() && name->is_string()) return where + " (" + name->get<std::string>() + ")";
    }
    return where;
}

void ReadItems(Fields& root, const char* key, UnlockableContentType type,
               std::vector<UnlockableContentScriptable>& out, Context& c) {
    const Json* list = root.Take(key);
    if (list == nullptr) return;
    if (!list->is_array()) return c.Fail(key, "expected a list");
    out.assign(list->size(), UnlockableContentScriptable{});
    for (std::size_t i = 0; i < list->size(); ++i) {
        const Json& entry = (*list)[i];
        UnlockableContentScriptable& item = out[i];
        item.contentType = type;
        Fields fields(entry, c, EntryLabel(entry, Indexed(key, i)));
        fields("name", item.name)("icon", item.icon)("claimType", item.claimType)("contentToLoad", item.contentToLoad);
        if (type == UnlockableContentType::CAR) fields("carPrice", item.carPrice)("carDatas", item.carDatas);
        fields.Done();
    }
}

void ReadEnvironments(Fields& root, std::vector<Enviro>& out, Context& c) {
    const char* key = "listEnviroRealist";
    const Json* list = root.Take(key);
    if (list == nullptr) return;
    if (!list->is_array()) return c.Fail(key, "expected a list");
    out.assign(list->size(), Enviro{});
    for (std::size_t i = 0; i < list->size(); ++i) {
        Enviro& e = out[i];
        Fields(list->at(i), c, EntryLabel(list->at(i), Indexed(key, i)))("enviroType", e.enviroType)(
            "backgroundGO", e.backgroundGO)("mudGO", e.mudGO)("waterMaterial", e.waterMaterial)(
            "rockMaterial", e.rockMaterial)("listTrees", e.listTrees)("listMaterials", e.listMaterials)(
            "physicRockMaterial", e.physicRockMaterial)("psDust", e.psDust)("waterfall2D", e.waterfall2D)(
            "ambianceName", e.ambianceName)
            .Done();
    }
}

void ReadNations(Fields& root, std::vector<NationInfo>& out, Context& c) {
    const char* key = "listNationInfos";
    const Json* list = root.Take(key);
    if (list == nullptr) return;
    if (!list->is_array()) return c.Fail(key, "expected a list");
    out.assign(list->size(), NationInfo{});
    for (std::size_t i = 0; i < list->size(); ++i) {
        NationInfo& n = out[i];
        Fields(list->at(i), c, EntryLabel(list->at(i), Indexed(key, i)))("name", n.name)("zoomLvl", n.zoomLvl)(
            "zoomOffset", n.zoomOffset)("flagSprite", n.flagSprite)("unlockableContent", n.unlockableContent)(
            "level", n.level)
            .Done();
    }
}

void ReadGameSettings(Fields& root, GameSettings& g, Context& c) {
    const Json* section = root.Take("game");
    if (section == nullptr) return;
    Fields(*section, c, "game")("onBoardingLevelToSkipCount", g.onBoardingLevelToSkipCount)(
        "randomVariationScale", g.randomVariationScale)("levelCountToUnlockBonus", g.levelCountToUnlockBonus)(
        "hoursBeforeLongLevels", g.hoursBeforeLongLevels)("cameraOffset", g.cameraOffset)(
        "fadeTransitionDuration", g.fadeTransitionDuration)("normalCollectBtnDelay", g.normalCollectBtnDelay)(
        "groundLayerMask", g.groundLayerMask)("aIGroundLayerMask", g.aIGroundLayerMask)(
        "softGainByCollectible", g.softGainByCollectible)("softGainByMoneyRV", g.softGainByMoneyRV)(
        "firstBuyPrice", g.firstBuyPrice)("classicBuyPrice", g.classicBuyPrice)(
        "rankToUnlockGarage", g.rankToUnlockGarage)("carUpgradeCount", g.carUpgradeCount)(
        "upgradePricesArray", g.upgradePricesArray)("bonusCardItemDropRate", g.bonusCardItemDropRate)(
        "bonusCardGemBestGemDropRate", g.bonusCardGemBestGemDropRate)(
        "bonusCardGemSmallRewardAvailableArray", g.bonusCardGemSmallRewardAvailableArray)(
        "bonusCardGemBigRewardAvailableArray", g.bonusCardGemBigRewardAvailableArray)(
        "areBonusCardsShuffled", g.areBonusCardsShuffled)("opponentsCount", g.opponentsCount)(
        "opponentsOffset", g.opponentsOffset)("iOStartZoneSize", g.iOStartZoneSize)(
        "opponentSaturation", g.opponentSaturation)("opponentOpacity", g.opponentOpacity)(
        "tournamentCooldown", g.tournamentCooldown)("rankToUnlockTournament", g.rankToUnlockTournament)(
        "gemDoneTournamentReward", g.gemDoneTournamentReward)("gemTournamentReward", g.gemTournamentReward)(
        "gemTournamentRewardIncrease", g.gemTournamentRewardIncrease)("cohortLevelSize", g.cohortLevelSize)(
        "cohortFakeMulti", g.cohortFakeMulti)("cohortRandomLevels", g.cohortRandomLevels)(
        "cohortNewAI", g.cohortNewAI)("cohortPlayerFlip", g.cohortPlayerFlip)("cohortButtonSkin", g.cohortButtonSkin)(
        "cohortNewWinPanel", g.cohortNewWinPanel)("firstTimeFreeTokenShowLevel", g.firstTimeFreeTokenShowLevel)(
        "rvIcon", g.rvIcon)("ticketIcon", g.ticketIcon)("useLeaderboard", g.useLeaderboard)(
        "useTernoa", g.useTernoa)("endLevelLeaderboard", g.endLevelLeaderboard)("countryCode", g.countryCode)(
        "useNewAiDifficulty", g.useNewAiDifficulty)("levelNo_NewAiDifficulty", g.levelNo_NewAiDifficulty)(
        "skipItFeature", g.skipItFeature)("gadsmeAudioAds", g.gadsmeAudioAds)
        .Done();
}

/// The file's JSON, or nothing with the context failed (missing file, or the line where the text breaks).
std::optional<Json> ParseFile(std::string_view name, Context& c) {
    const std::optional<std::string> text = engine::TextResources::Load(name);
    if (!text) {
        c.Fail("file", "not found in " + engine::Content::Folder().string());
        return std::nullopt;
    }
    Json root = Json::parse(*text, nullptr, /*allow_exceptions=*/false);
    if (!root.is_discarded()) return root;
    ErrorLocator locator;
    Json::sax_parse(*text, &locator);
    const std::size_t before = std::min(locator.position > 0 ? locator.position - 1 : 0, text->size());
    const auto line = 1 + std::count(text->begin(), text->begin() + static_cast<std::ptrdiff_t>(before), '\n');
    const std::string near = before < text->size() ? std::string(1, (*text)[before]) : "end of file";
    c.Fail("line " + std::to_string(line), "not valid JSON at '" + near + "'");
    return std::nullopt;
}

}  // namespace

std::string ContentLoader::DisplayName(std::string_view name) { return "content/" + std::string(name) + ".json"; }

ContentResult ContentLoader::LoadConfig(std::string_view name, GameConfig& config, ServiceSettings& services) {
    Context c(DisplayName(name));
    const std::optional<Json> root = ParseFile(name, c);
    if (!root) return c.Result();
    Fields fields(*root, c, "");
    if (const Json* application = fields.Take("application")) {
        Fields(*application, c, "application")("targetFrameRate", config.application.targetFrameRate)(
            "enableAds", config.application.enableAds)
            .Done();
    }
    ReadGameSettings(fields, config.game, c);
    if (const Json* random = fields.Take("randomGenerator")) {
        Fields(*random, c, "randomGenerator")("pointCount", config.randomGenerator.pointCount)(
            "maxDiffBetweenPoints", config.randomGenerator.maxDiffBetweenPoints)
            .Done();
    }
    if (const Json* section = fields.Take("services")) {
        Fields(*section, c, "services")("geolocationUrl", services.geolocationUrl)(
            "geolocationTimeout", services.geolocationTimeout)("remoteConfigUrl", services.remoteConfigUrl)(
            "remoteConfigTimeout", services.remoteConfigTimeout)("rewardedReadyDelay", services.rewardedReadyDelay)(
            "houseVideoDuration", services.houseVideoDuration)("attributionTokens", services.attributionTokens)
            .Done();
    }
    fields.Done();
    return c.Result();
}

ContentResult ContentLoader::LoadCatalogue(std::string_view name, GameAssets& a) {
    Context c(DisplayName(name));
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
    ReadItems(fields, "cars", T::CAR, a.unlockableCarScriptableArray, c);
    ReadItems(fields, "bodies", T::BODY, a.unlockableBodyScriptableArray, c);
    ReadItems(fields, "wheels", T::WHEEL, a.unlockableWheelScriptableArray, c);
    ReadItems(fields, "flags", T::FLAG, a.unlockableFlagScriptableArray, c);
    ReadItems(fields, "effects", T::FX, a.unlockableFxScriptableArray, c);
    ReadEnvironments(fields, a.listEnviroRealist, c);
    ReadNations(fields, a.listNationInfos, c);
    fields.Done();
    return c.Result();
}

ContentResult ContentLoader::LoadSoundNames(std::string_view name, std::set<std::string, std::less<>>& sounds) {
    if (!std::filesystem::exists(engine::Content::Folder() / (std::string(name) + ".json"))) return {};
    Context c(DisplayName(name));
    const std::optional<Json> root = ParseFile(name, c);
    if (!root) return c.Result();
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
        sounds.insert(entry.at("name").get<std::string>());
    }
    return {};
}

ContentResult ContentLoader::Load(GameConfig& config, ServiceSettings& services, GameAssets& assets,
                                  ContentReferences known) {
    for (const ContentResult& step : {LoadConfig(kConfigName, config, services), LoadCatalogue(kCatalogueName, assets),
                                      LoadSoundNames(kAudioLibraryName, known.sounds)}) {
        if (!step.ok()) return step;
    }
    return ContentCheck::Check(config, services, assets, known);
}

}  // namespace Tarvo
