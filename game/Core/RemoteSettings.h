// RemoteSettings: the configuration's remote step: remote values into GameConfig once per launch, and the country code.
#pragma once

#include <memory>
#include <string>

#include "Core/GameConfig.h"
#include "engine/core/Event.h"

namespace engine {
class PreferenceStore;
class WebRequests;
}  // namespace engine

namespace Tarvo {

class GameDatas;

/// Runs on a GameConfig it does not own: InitializeCallback() once when the application object is created, then
/// OnRemoteSettingsUpdate() on the remote configuration's initialised notification. Everything it refers to must
/// outlive it; a country answer arriving after it is gone is dropped. Main thread only.
class RemoteSettings {
public:
    /// Preference written when the country code is "US".
    static constexpr const char* kUsPlayerKey = "US player";
    /// Preference written when the remote switch of the event leaderboard was on.
    static constexpr const char* kTernoaPlayerKey = "Ternoa player";

    struct Sources {
        const GameDatas& datas;  // firstApplicationLaunchTime, as it is when the values arrive
        engine::PreferenceStore& preferences;
        engine::WebRequests& web;
        std::string geolocationUrl;  // answers a GET with a JSON object holding "countryCode"
        float geolocationTimeout = 5.0f;  // s
    };

    RemoteSettings(GameConfig& config, Sources sources);

    /// Marks the configuration uninitialised, asks for the country code and waits for the remote values.
    void InitializeCallback();
    /// Takes the remote values the first time it is called in a launch; later calls change nothing. `flag` is
    /// what the service passes, and is not read.
    void OnRemoteSettingsUpdate(bool flag);
    /// Asks the geolocation service; an error or an unusable answer sets "US".
    void GetPlayerCountryCode();

private:
    void ReadRemoteValues();
    void SaveTernoaPlayer();
    void ChooseLevelSize();
    void OnCountryAnswer(bool ok, const std::string& body, const std::string& error);

    GameConfig& m_config;
    Sources m_sources;
    engine::Subscription m_remoteConfigSubscription;
    std::shared_ptr<RemoteSettings*> m_alive;  // web callbacks hold it weakly
};

}  // namespace Tarvo
