/*
 * Creates the player data on waking, publishes it in the GameServices store together with the
 * sound, haptic, analytics and ad hooks, then looks after saving, currencies and rewarded video
 * checks. Awake builds and binds, Start loads the stored data, and a routine one frame later
 * applies the settings and records the launch. The static accessors read the store, so it has to
 * be filled before they are called. A balance change only starts a countdown that Update runs down
 * before writing, whereas pausing, quitting and destruction write at once.
 */
#include "Core/ApplicationManager.h"

#include <limits>
#include <optional>
#include <string_view>
#include <utility>

#include "Core/AudioSettings.h"
#include "Core/RatingPrompt.h"
#include "Core/RemoteSettings.h"
#include "Core/UtcClock.h"
#include "Core/Vibration.h"
#include "Core/SoundManager.h"
#include "Services/ZTAnalytics.h"
#include "Services/ZTAttribution.h"
#include "Services/ZTAudioAds.h"
#include "Services/ZTHouseVideoOverlay.h"
#include "Services/ZTMediation.h"
#include "Services/ZTSdk.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/platform/Application.h"
#include "engine/platform/Device.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/platform/WebRequests.h"
#include "World/GameServices.h"

namespace Tarvo {

namespace {

// The match is exact and case-sensitive: "Success" finds its preset, "success" gives nothing and
// the haptic hook then stays still.
std::optional<engine::HapticPreset> PresetNamed(std::string_view name) {
    using engine::HapticPreset;
    static constexpr std::pair<std::string_view, HapticPreset> kPresets[] = {
        {"Selection", HapticPreset::Selection},       {"Success", HapticPreset::Success},
        {"Failure", HapticPreset::Failure},           {"LightImpact", HapticPreset::LightImpact},
        {"MediumImpact", HapticPreset::MediumImpact}, {"RigidImpact", HapticPreset::RigidImpact}};
    for (const auto& [presetName, preset] : kPresets) {
        if (presetName == name) return preset;
    }
    return std::nullopt;
}

// Compares against LevelStatusName, so the status texts are spelled in one place; an unknown text
// gives nothing and no event is sent.
std::optional<LevelStatus> StatusNamed(std::string_view name) {
    for (const LevelStatus status : {LevelStatus::Start, LevelStatus::Complete, LevelStatus::Fail}) {
        if (LevelStatusName(status) == name) return status;
    }
    return std::nullopt;
}

}  // namespace

ApplicationManager::ApplicationManager(std::shared_ptr<GameConfig> config, std::shared_ptr<GameAssets> assets,
                                       ServiceSettings services)
    : m_gameConfig(std::move(config)), m_gameAssets(std::move(assets)), m_services(std::move(services)) {}

ApplicationManager::~ApplicationManager() = default;

bool ApplicationManager::isInitialized() { return GameServices::Current().filled(); }
GameConfig& ApplicationManager::config() { return *GameServices::Current().config; }
GameAssets& ApplicationManager::assets() { return *GameServices::Current().assets; }
GameDatas& ApplicationManager::datas() { return *GameServices::Current().datas; }
const engine::Culture& ApplicationManager::currentCulture() { return GameServices::Current().culture; }

std::uint32_t ApplicationManager::utcTime() { return UtcClock::NowTimestamp(); }

// The timestamp counts seconds from the Unix epoch: 86400 becomes 1970-01-02 00:00 UTC.
std::chrono::sys_seconds ApplicationManager::ConvertTimeStampToDateTime(std::uint32_t timestamp) {
    return std::chrono::sys_seconds(std::chrono::seconds(timestamp));
}

// The singleton is tested first because config() dereferences a pointer that is null while the
// store is empty. A store filled without an application object therefore reports ads as off.
bool ApplicationManager::isAdsEnabled() { return s_singleton && config().application.enableAds; }

bool ApplicationManager::canWatchRewardedVideo() {
    // The order matters: each test runs only if the ones before it passed, so the mediation is
    // asked for a ready video only once it is initialised.
    return isAdsEnabled() && engine::Device::IsNetworkReachable() && ZTMediation::isInitialized() &&
           ZTMediation::IsRewardedReady();
}

void ApplicationManager::Awake() {
    // A second instance leaves before it creates data or touches the store, so the first one's
    // hooks stay in place. Its m_gameDatas stays null, which is why Start and OnDestroy check for
    // this case.
    if (s_singleton != nullptr && s_singleton != this) {
        m_duplicate = true;
        scene().Destroy(object());
        return;
    }
    s_singleton = this;
    object().SetPersistent();
    // The preference store comes first because the player data is constructed with a reference to
    // it.
    m_preferences = std::make_unique<engine::PreferenceStore>();
    m_gameDatas = std::make_unique<GameDatas>(*m_gameAssets, *m_gameConfig, *m_preferences);
    // The hooks are bound before the services start, so the store is already filled when service
    // start-up code runs.
    BindGameServices();
    m_ratingPrompt = &object().AddComponent<RatingPrompt>();
    Listen(engine::Application::onPause, [this] { OnApplicationPause(true); });
    Listen(engine::Application::onResume, [this] { OnApplicationPause(false); });
    Listen(engine::Application::onQuit, [this] { OnApplicationQuit(); });
    StartServices();
}

void ApplicationManager::BindGameServices() {
    // The store receives raw pointers and owns nothing; this object keeps the data alive until
    // OnDestroy empties the store.
    GameServices& s = GameServices::Current();
    s.config = m_gameConfig.get();
    s.assets = m_gameAssets.get();
    s.datas = m_gameDatas.get();
    s.culture = engine::Device::ChooseCulture(engine::Device::SystemLanguage());
    s.utcTime = &utcTime;
    s.saveGameDatas = &SaveGameDatas;
    // The sound manager lives in the main scene: looked up at each call, silent before it exists.
    s.playSound = [](std::string_view name, float volume) {
        if (SoundManager* sound = SoundManager::Instance()) sound->PlaySfx(name, volume);
    };
    s.playAmbience = [](std::string_view name, float volume) {
        if (SoundManager* sound = SoundManager::Instance()) sound->PlayAmbiance(name, volume);
    };
    s.haptic = [](std::string_view name) {
        if (const auto preset = PresetNamed(name)) Vibration::Haptic(*preset);
    };
    s.progressionEvent = [](std::string_view status, std::string_view level) {
        if (const auto levelStatus = StatusNamed(status)) ZTAnalytics::NewProgressionEvent(*levelStatus, level, -1);
    };
    // Only totals listed in attributionTokens send an event; other totals pass silently. The hook
    // reads m_services through this, so it must not outlive the object.
    s.attributionMilestone = [this](int totalLevelDoneCount) {
        const auto token = m_services.attributionTokens.find(totalLevelDoneCount);
        if (token != m_services.attributionTokens.end()) ZTAttribution::TrackEvent(token->second);
    };
    s.playAudioAd = [](float skipAfter) { ZTAudioAds::PlaySkippableAd(true, skipAfter); };
    s.canWatchRewardedVideo = &canWatchRewardedVideo;
    s.showRewardedVideo = [](std::function<void(bool)> onDone) { ZTMediation::ShowRewarded(std::move(onDone), ""); };
    s.quit = &Quit;
}

void ApplicationManager::StartServices() {
    ZTSdk::Initialize(scene(), m_services, std::make_unique<ZTHouseVideoOverlay>(scene()));
    m_remoteSettings = std::make_unique<RemoteSettings>(
        *m_gameConfig, RemoteSettings::Sources{.datas = *m_gameDatas,
                                               .preferences = *m_preferences,
                                               .web = engine::WebRequests::Of(scene()),
                                               .geolocationUrl = m_services.geolocationUrl,
                                               .geolocationTimeout = m_services.geolocationTimeout});
    m_remoteSettings->InitializeCallback();
}

void ApplicationManager::SubscribeToServices() {
    // A video shown is a video gone, a video loaded one back: listeners hear both at once.
    Listen(ZTMediation::Callbacks.OnRewardedAdDisplayed, [this](const ZTAdInfo&) {
        m_timeSinceLastAd = 0.0f;
        RefreshRewardedVideoAvailability();
    });
    Listen(ZTMediation::Callbacks.OnRewardedAdLoaded, [this](const ZTAdInfo&) { RefreshRewardedVideoAvailability(); });
}

void ApplicationManager::RefreshRewardedVideoAvailability() {
    const bool available = canWatchRewardedVideo();
    // Only a change is announced. The remembered answer starts as false, so a first check that
    // finds no video raises nothing.
    if (available == m_lastRewardedVideoAvailable) return;
    // Stored before the event, so a listener that reads lastRewardedVideoAvailable gets the new
    // answer.
    m_lastRewardedVideoAvailable = available;
    onRewardedVideoAvailabilityChange.Raise(available);
}

void ApplicationManager::Start() {
    if (m_duplicate) return;
    // Loading comes before the haptics line below, which reads the vibration setting from the
    // player data.
    m_gameDatas->LoadDatas();
    SubscribeToServices();
    Vibration::SetHapticsActive(m_gameDatas->isVibrationActive());
    StartRoutine(NextFrameSetup());
}

engine::Routine ApplicationManager::NextFrameSetup() {
    co_await engine::NextFrame{};
    // The first delay of 1/30 hour is two minutes; a postponed prompt uses eight hours.
    m_ratingPrompt->Configure({.minCustomEvents = 0,
                               .hoursUntilFirstPrompt = 1.0f / 30.0f,
                               .hoursUntilPostpone = 8.0f,
                               .storeUrl = m_gameConfig->application.storeUrl});
    m_ratingPrompt->Initialize(*m_preferences, utcTime());
    // The mixer follows the sound settings from here on, starting with the stored ones.
    m_mixerFollow = AudioSettings::Follow(engine::AudioSystem::Of(scene()).mixer());
    m_gameDatas->LoadSettings();
    // A zero or negative rate in the configuration falls back to 60, which also keeps the division
    // below away from zero.
    const int frameRate = m_gameConfig->application.targetFrameRate > 0 ? m_gameConfig->application.targetFrameRate : 60;
    engine::Application::SetTargetFrameRate(frameRate);
    // One and a half physics steps a frame: 1/90 s at 60 frames a second.
    engine::Time::SetFixedDeltaTime(1.0f / (static_cast<float>(engine::Application::targetFrameRate()) * 1.5f));
    LaunchBookkeeping();
}

void ApplicationManager::LaunchBookkeeping() {
    const std::uint32_t now = utcTime();
    // Zero stands for "never recorded", so the first launch time is written once and later
    // launches keep it.
    if (m_gameDatas->firstApplicationLaunchTime() == 0) {
        m_gameDatas->SetFirstApplicationLaunchTime(now);
        SaveGameDatas();
    }
    s_utcLaunchTime = now;
    s_utcInitialized = true;
}

void ApplicationManager::Update() {
    m_timeSinceLastAd += engine::Time::unscaledDeltaTime();
    // The network comes and goes without telling anyone: asked about once a second.
    m_timeBeforeAvailabilityCheck -= engine::Time::unscaledDeltaTime();
    // The countdown starts at 0, so the first Update checks straight away and later checks follow
    // at the interval.
    if (m_timeBeforeAvailabilityCheck <= 0.0f) {
        m_timeBeforeAvailabilityCheck = kAvailabilityCheckInterval;
        RefreshRewardedVideoAvailability();
    }
    // Zero or less means no save is pending. A request sets 1.0, and the frame that brings the
    // countdown to 0 or below writes once; the next frame returns here.
    if (s_timeBeforeSave <= 0.0f) return;
    // Unscaled, so a save still happens while a popup or a video freezes game time.
    s_timeBeforeSave -= engine::Time::unscaledDeltaTime();
    if (s_timeBeforeSave <= 0.0f) m_gameDatas->SaveDatas();
}

void ApplicationManager::OnDestroy() {
    // A duplicate also ends up here, with no data to save, and must not empty the store that the
    // first instance filled.
    if (s_singleton != this) return;
    m_gameDatas->SaveDatas();
    // Released while the player data and preferences it was given still exist.
    m_remoteSettings.reset();
    // Whole: a hook left behind would call into this object after it is gone.
    GameServices::Current() = GameServices{};
    s_singleton = nullptr;
    // The data was saved above, so a pending countdown is dropped rather than left in the static
    // for a later instance.
    s_timeBeforeSave = 0.0f;
}

// Sets the countdown instead of adding to it, so a burst of changes ends in one write, a second
// after the last of them.
void ApplicationManager::SaveGameDatas() { s_timeBeforeSave = 1.0f; }

void ApplicationManager::Quit() { onQuitRequested.Raise(); }

void ApplicationManager::OnApplicationPause(bool paused) {
    engine::Log::Debug("OnApplicationPause : ", paused ? "True" : "False");
    if (paused) {
        // Written at once, since Update may not run again to finish a pending countdown.
        m_gameDatas->SaveDatas();
    } else if (!s_utcInitialized) {
        // Reached when the application resumes before the start-up routine has recorded the
        // launch.
        LaunchBookkeeping();
    }
}

void ApplicationManager::OnApplicationQuit() { m_gameDatas->SaveDatas(); }

// The common path of the six currency calls: work out the new balance, store it, request a save,
// then tell listeners. It goes through the static datas(), so the store must be filled.
void ApplicationManager::ChangeCurrency(Currency currency, std::uint64_t value, bool add) {
    GameDatas& d = datas();
    const std::uint64_t old = currency == Currency::Soft         ? d.softCurrency()
                              : currency == Currency::SkipTokens ? d.totalSkipItTokens()
                                                                 : d.hardCurrency();
    // Unsigned arithmetic may wrap here, and the tests below correct it. Adding 10 to a balance 3
    // below the maximum wraps to 6, which is less than the old balance, so the result becomes the
    // maximum. Removing 8 from 5 is caught by value > old and gives 0.
    std::uint64_t next = add ? old + value : old - value;
    if (add && next < old) {
        next = std::numeric_limits<std::uint64_t>::max();  // a balance at the top stays there rather than wrap
    } else if (!add && value > old) {
        // Callers check the balance first; an unsigned balance must not wrap around to a fortune.
        engine::Log::Debug("Tried to remove ", value, " from a balance of ", old, ": the balance stops at 0");
        next = 0;
    }
    switch (currency) {
        case Currency::Soft: d.SetSoftCurrency(next); break;
        case Currency::SkipTokens: d.SetTotalSkipItTokens(next); break;
        case Currency::Hard: d.SetHardCurrency(next); break;
    }
    SaveGameDatas();
    // Events come after the new balance is stored, so a listener that reads the balance sees the
    // same number as next. They are raised even when old and next are equal, as when adding 0.
    switch (currency) {
        case Currency::Soft: onCoinsChange.Raise(old, next); break;
        case Currency::SkipTokens:
            onSkipTokenChange.Raise(old, next);
            onCheckForTicketIcon.Raise();
            break;
        case Currency::Hard: onHardChange.Raise(old, next); break;
    }
}

void ApplicationManager::AddSoftCurrency(std::uint64_t value) { ChangeCurrency(Currency::Soft, value, true); }
void ApplicationManager::RemoveSoftCurrency(std::uint64_t value) { ChangeCurrency(Currency::Soft, value, false); }
void ApplicationManager::AddSkipTokens(std::uint64_t value) { ChangeCurrency(Currency::SkipTokens, value, true); }
void ApplicationManager::RemoveSkipTokens(std::uint64_t value) { ChangeCurrency(Currency::SkipTokens, value, false); }
void ApplicationManager::AddHardCurrency(std::uint64_t value) { ChangeCurrency(Currency::Hard, value, true); }
void ApplicationManager::RemoveHardCurrency(std::uint64_t value) { ChangeCurrency(Currency::Hard, value, false); }

}  // namespace Tarvo
