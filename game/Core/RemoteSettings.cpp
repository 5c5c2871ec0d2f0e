/*
 * Fills GameConfig from the remote configuration once per launch and looks up the player's
 * country. InitializeCallback starts both, and they finish independently, in either order. The
 * remote values pass through OnRemoteSettingsUpdate, which reads them, derives the level size and
 * then tells the listeners of onInitialized; isInitialized guards that path against a second run.
 * The country answer comes back through a web callback and changes only countryCode and one
 * preference.
 */
#include "Core/RemoteSettings.h"

#include <charconv>
#include <optional>
#include <string_view>

#include <nlohmann/json.hpp>

#include "Core/GameDatas.h"
#include "Core/UtcClock.h"
#include "Services/ZTRemoteConfig.h"
#include "engine/core/Log.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/platform/WebRequests.h"

namespace Tarvo {
namespace {

/// The remote text as a decimal integer (surrounding blanks and a sign allowed), else `fallback`.
int IntegerText(std::string_view key, int fallback) {
    // Kept in a named string because the view below points into it.
    const std::string text = ZTRemoteConfig::GetStringValue(key);
    std::string_view digits = text;
    while (!digits.empty() && (digits.front() == ' ' || digits.front() == '\t')) digits.remove_prefix(1);
    while (!digits.empty() && (digits.back() == ' ' || digits.back() == '\t')) digits.remove_suffix(1);
    // std::from_chars accepts a minus sign but no plus, so the plus is removed here: " +12 " gives
    // 12.
    if (digits.starts_with('+')) digits.remove_prefix(1);
    int value = 0;
    const auto [end, code] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // Trailing characters, as in "12a", and numbers too large for an int also give the fallback.
    if (digits.empty() || code != std::errc{} || end != digits.data() + digits.size()) return fallback;
    return value;
}

/// Only "1" switches a flag on: "true", "yes" or " 1" do not.
bool FlagText(std::string_view key) { return ZTRemoteConfig::GetStringValue(key) == "1"; }

constexpr double kSecondsPerHour = 3600.0;

}  // namespace

// This object holds the only lasting strong reference to m_alive, so its destruction expires the
// weak copies held by web callbacks.
RemoteSettings::RemoteSettings(GameConfig& config, Sources sources)
    : m_config(config), m_sources(std::move(sources)), m_alive(std::make_shared<RemoteSettings*>(this)) {}

void RemoteSettings::InitializeCallback() {
    // Must be false before the values arrive, or OnRemoteSettingsUpdate would return without
    // reading them.
    m_config.isInitialized = false;
    GetPlayerCountryCode();
    m_remoteConfigSubscription =
        ZTRemoteConfig::Callbacks.OnInitialized.Join([this](bool flag) { OnRemoteSettingsUpdate(flag); });
    // The service reports once per launch: if it already has, its values are there to take.
    if (ZTRemoteConfig::isInitialized()) OnRemoteSettingsUpdate(true);
}

void RemoteSettings::OnRemoteSettingsUpdate(bool /*flag*/) {
    if (m_config.isInitialized) return;
    // Set before onInitialized is raised, so a listener that looks at the flag finds it true.
    m_config.isInitialized = true;
    ReadRemoteValues();
    GameSettings& game = m_config.game;
    if (game.useNewAiDifficulty == 1) engine::Log::Debug("New AI Diffulty is being used");
    if (game.useTernoa) SaveTernoaPlayer();
    ChooseLevelSize();
    // The event leaderboard stays off whatever the key said; the preference keeps the record that it was on.
    game.useTernoa = false;
    engine::Log::Debug("GameConfig - OnRemoteSettingsUpdate()");
    // Never raised again this launch (isInitialized stays true), so whoever joins later is never called and
    // checks isInitialized first.
    m_config.onInitialized.Raise();
    m_config.onInitialized.Clear();
}

// The second argument of IntegerText is the value used when the remote text is missing or not a
// number. This must run before ChooseLevelSize, which compares against hoursBeforeLongLevels.
void RemoteSettings::ReadRemoteValues() {
    GameSettings& g = m_config.game;
    g.cohortFakeMulti = IntegerText("FakeMulti", 1);
    g.cohortRandomLevels = IntegerText("RandomLevels", 0);
    g.cohortNewAI = IntegerText("NewAI", 0);
    g.cohortPlayerFlip = IntegerText("PlayerFlip", 1);
    g.cohortButtonSkin = IntegerText("ButtonSkin", 1);
    g.cohortNewWinPanel = IntegerText("NewWinPanel", 1);
    g.hoursBeforeLongLevels = IntegerText("HoursBeforeLongLevels", 96);
    g.useLeaderboard = FlagText("Leaderboard");
    g.useTernoa = FlagText("ternoa");
    g.endLevelLeaderboard = FlagText("endLevelLeaderboard");
    g.gadsmeAudioAds = ZTRemoteConfig::GetIntValue("gadsmeAudioAds");
    g.useNewAiDifficulty = ZTRemoteConfig::GetIntValue("NewAIDifficulty");
    g.skipItFeature = ZTRemoteConfig::GetIntValue("SkipItFeature");
    g.levelNo_NewAiDifficulty = ZTRemoteConfig::GetIntValue("LevelForNewAIDifficulty");
    g.areBonusCardsShuffled = true;
}

void RemoteSettings::SaveTernoaPlayer() {
    engine::Log::Debug("Ternoa player saved");
    // Nothing here writes 0 back, so the mark stays after the remote switch goes off.
    m_sources.preferences.SetInt(kTernoaPlayerKey, 1);
    m_sources.preferences.Save();
}

void RemoteSettings::ChooseLevelSize() {
    // A first launch not recorded yet (0) reads as decades ago: long levels.
    const double seconds = static_cast<double>(UtcClock::NowTimestamp()) -
                           static_cast<double>(m_sources.datas.firstApplicationLaunchTime());
    // Both timestamps became doubles before the subtraction, so a clock set back gives negative
    // hours and not a huge unsigned number.
    const double hours = seconds / kSecondsPerHour;
    // With the default of 96 hours, 345600 s since the first launch gives exactly 96 and long
    // levels (1), while 345599 s still gives 0.
    m_config.game.cohortLevelSize = hours >= static_cast<double>(m_config.game.hoursBeforeLongLevels) ? 1 : 0;
}

void RemoteSettings::GetPlayerCountryCode() {
    std::weak_ptr<RemoteSettings*> alive = m_alive;
    m_sources.web.Get(m_sources.geolocationUrl, m_sources.geolocationTimeout,
                      [alive](const engine::WebResponse& response) {
                          // The lock fails once the object is gone, and the answer is then
                          // dropped.
                          if (const auto self = alive.lock())
                              (*self)->OnCountryAnswer(response.ok, response.body, response.error);
                      });
}

void RemoteSettings::OnCountryAnswer(bool ok, const std::string& body, const std::string& error) {
    // Without exceptions, a malformed body yields a discarded value, which is not an object, so
    // the test below catches it too.
    const auto json = nlohmann::json::parse(body, nullptr, /*allow_exceptions=*/false);
    if (!ok || !json.is_object()) {
        engine::Log::Warning("An error happened when trying to get country code : ",
                             ok ? "the answer is not a JSON object" : error);
        // Returns before the preference is written, so a failed lookup does not mark a US player.
        m_config.game.countryCode = "US";
        return;
    }
    for (const auto& [key, value] : json.items()) {
        // A value that is not a string is stored as its JSON text, so 33 becomes "33"; an object
        // without the key leaves the earlier code in place.
        if (key == "countryCode") m_config.game.countryCode = value.is_string() ? value.get<std::string>() : value.dump();
    }
    engine::Log::Debug("current countryCode : ", m_config.game.countryCode);
    if (m_config.game.countryCode == "US") {
        m_sources.preferences.SetInt(kUsPlayerKey, 1);
        m_sources.preferences.Save();
    }
}

}  // namespace Tarvo
