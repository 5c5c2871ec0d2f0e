// ApplicationManager: the first object of the game and the last to go; configuration, catalogue, player data, clock and currencies.
#pragma once

#include <chrono>
#include <cstdint>
#include <memory>

#include "Core/GameAssets.h"
#include "Core/GameConfig.h"
#include "Core/GameDatas.h"
#include "Services/ServiceSettings.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/platform/Culture.h"

namespace engine {
class PreferenceStore;
}

namespace Tarvo {

class RatingPrompt;
class RemoteSettings;

/// Lives on a persistent object of the boot scene. Everything it offers is static, so any code reaches it
/// without a reference; a second instance removes itself on waking and the first keeps its state. It owns the
/// data and puts it in the GameServices store, which the static accessors read, and empties the store whole when
/// it goes.
class ApplicationManager : public engine::Component {
public:
    /// The content the application owns; handed over by whoever builds the boot scene, before waking.
    ApplicationManager(std::shared_ptr<GameConfig> config, std::shared_ptr<GameAssets> assets,
                       ServiceSettings services = {});
    ~ApplicationManager() override;

    static ApplicationManager* singleton() { return s_singleton; }
    /// The application's data is in place: the application object is awake, or a test filled the store.
    static bool isInitialized();
    static GameConfig& config();
    static GameAssets& assets();
    static GameDatas& datas();

    /// Whole seconds since 1970-01-01 00:00 UTC.
    static std::uint32_t utcTime();
    static std::chrono::sys_seconds ConvertTimeStampToDateTime(std::uint32_t timestamp);
    static bool utcInitialized() { return s_utcInitialized; }
    static std::uint32_t utcLaunchTime() { return s_utcLaunchTime; }

    static bool isAdsEnabled();
    /// Ads enabled, network reachable, ad service initialised and a rewarded video ready.
    static bool canWatchRewardedVideo();

    /// Each changes the balance (an addition stops at the largest balance, a removal at 0), requests the deferred
    /// save and raises the currency's event with (old, new).
    static void AddSoftCurrency(std::uint64_t value);
    static void RemoveSoftCurrency(std::uint64_t value);
    static void AddSkipTokens(std::uint64_t value);
    static void RemoveSkipTokens(std::uint64_t value);
    static void AddHardCurrency(std::uint64_t value);
    static void RemoveHardCurrency(std::uint64_t value);

    /// Requests a save one second (unscaled) from now; a new request restarts the countdown.
    static void SaveGameDatas();
    /// Ends the application (the shell closes after this frame).
    static void Quit();
    /// The number-formatting culture, chosen once at creation.
    static const engine::Culture& currentCulture();

    // Currency events carry (old, new).
    static inline engine::Event<std::uint64_t, std::uint64_t> onCoinsChange;
    static inline engine::Event<std::uint64_t, std::uint64_t> onSkipTokenChange;
    static inline engine::Event<std::uint64_t, std::uint64_t> onHardChange;
    static inline engine::Event<> onCheckForTicketIcon;
    static inline engine::Event<bool> onRewardedVideoAvailabilityChange;
    /// Raised by Quit() for the shell that owns the window.
    static inline engine::Event<> onQuitRequested;

    /// Pause (true) or resume (false) of the whole application: focus loss, minimising, the phone's home button.
    void OnApplicationPause(bool paused);
    void OnApplicationQuit();
    /// Re-evaluates canWatchRewardedVideo and raises onRewardedVideoAvailabilityChange when its answer changed.
    /// Runs when a video is loaded or shown, and about once a second (unscaled) for the network.
    void RefreshRewardedVideoAvailability();
    bool lastRewardedVideoAvailable() const { return m_lastRewardedVideoAvailable; }
    /// Seconds since the last rewarded video was displayed.
    float timeSinceLastAd() const { return m_timeSinceLastAd; }
    RatingPrompt* ratingPrompt() const { return m_ratingPrompt; }

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    enum class Currency { Soft, SkipTokens, Hard };
    static void ChangeCurrency(Currency currency, std::uint64_t value, bool add);
    engine::Routine NextFrameSetup();
    void LaunchBookkeeping();
    void StartServices();
    /// Points the world's service hooks at this application's data, sound, haptics, analytics and ads.
    void BindGameServices();
    void SubscribeToServices();

    static inline ApplicationManager* s_singleton = nullptr;
    static inline bool s_utcInitialized = false;
    static inline std::uint32_t s_utcLaunchTime = 0;
    static inline float s_timeBeforeSave = 0.0f;

    std::shared_ptr<GameConfig> m_gameConfig;
    std::shared_ptr<GameAssets> m_gameAssets;
    ServiceSettings m_services;
    std::unique_ptr<engine::PreferenceStore> m_preferences;
    std::unique_ptr<GameDatas> m_gameDatas;
    std::unique_ptr<RemoteSettings> m_remoteSettings;
    engine::Subscription m_mixerFollow;
    RatingPrompt* m_ratingPrompt = nullptr;
    bool m_lastRewardedVideoAvailable = false;
    static constexpr float kAvailabilityCheckInterval = 1.0f;  // s, unscaled
    float m_timeBeforeAvailabilityCheck = 0.0f;
    float m_timeSinceLastAd = 0.0f;
    bool m_duplicate = false;
};

}  // namespace Tarvo
