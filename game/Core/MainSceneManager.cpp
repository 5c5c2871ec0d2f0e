/*
 * Opens the main menu once the configuration is ready, places a level behind it, and runs later
 * level changes behind the screen fade. ToMenuWithNextLevel goes through ToMenuBehindFade to
 * ToPanelBehindFade, which queues a swap for the end of the fade-in; the swap changes panel and
 * level, then starts FadeOutWhenPlaced to clear the screen. m_toMenu spans the time from the
 * request to the swap. Rewarded videos take a separate, static path through the hooks in
 * GameServices.
 */
#include "Core/MainSceneManager.h"

#include <algorithm>

#include "Core/ApplicationManager.h"
#include "Core/GameAssets.h"
#include "Core/GameConfig.h"
#include "Core/GameManager.h"
#include "UI/AUIManager.h"
#include "UI/Panels/MainPanel.h"
#include "UI/Popups/RatingPopup.h"
#include "World/FXManager.h"
#include "World/GameServices.h"
#include "World/Level.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace Tarvo {

void MainSceneManager::Start() {
    HandRatingDialogOver();
    GameConfig* config = GameServices::Current().config;
    // onInitialized is raised once per launch, so joining it after that would leave the menu
    // unopened; isInitialized is checked first.
    if (config == nullptr || config->isInitialized) {
        OpenMainMenu();
    } else {
        // The first level is chosen with the remote values in force.
        Listen(config->onInitialized, [this] { OpenMainMenu(); });
    }
}

void MainSceneManager::HandRatingDialogOver() {
    ApplicationManager* app = ApplicationManager::singleton();
    RatingPrompt* prompt = app != nullptr ? app->ratingPrompt() : nullptr;
    AUIManager* ui = uiManager.get();
    RatingPopup* popup = ui != nullptr ? ui->GetPopup<RatingPopup>() : nullptr;
    // The two are linked in both directions or not at all: the popup needs the prompt and the
    // prompt needs a dialog to ask through.
    if (prompt == nullptr || popup == nullptr) return;
    popup->prompt = *prompt;
    prompt->SetDialog(*popup);
}

void MainSceneManager::OpenMainMenu() {
    if (AUIManager* ui = uiManager.get()) ui->OpenPanel<MainPanel>();
    onMainMenuOpened.Raise();
    if (auto* manager = GameManager::Instance()) {
        if (firstLevel.empty()) {
            manager->LoadNextLevel();
        } else {
            manager->LoadLevel(firstLevel, IndexInList(firstLevel));
            // The field is static and would outlive this scene, so it is emptied once used; later
            // openings then follow the level flow.
            firstLevel.clear();
        }
    }
}

int MainSceneManager::IndexInList(const std::string& level) {
    const GameServices& services = GameServices::Current();
    if (services.assets == nullptr || services.config == nullptr) return -1;
    const auto& list = services.assets->levels(services.config->game);
    const auto it = std::find(list.begin(), list.end(), level);
    // A level of neither list plays like a tournament level: it keeps no place in the progression.
    return it == list.end() ? -1 : static_cast<int>(it - list.begin());
}

void MainSceneManager::ToMenuBehindFade(std::function<void()> swapLevel) {
    ToPanelBehindFade(
        [this] {
            if (AUIManager* ui = uiManager.get()) ui->OpenPanel<MainPanel>();
        },
        [swapLevel = std::move(swapLevel)] {
            // Runs once the menu panel is the root and before the level changes, the order in
            // which ToPanelBehindFade calls its two functions.
            onMainMenuOpened.Raise();
            if (swapLevel) swapLevel();
        });
}

void MainSceneManager::ToPanelBehindFade(std::function<void()> openPanel, std::function<void()> swapLevel) {
    // A second leave while the screen darkens would change the level twice.
    if (m_toMenu) return;
    m_toMenu = true;
    auto swap = [this, openPanel = std::move(openPanel), swapLevel = std::move(swapLevel)] {
        // Cleared before the callbacks, so a leave requested from inside them is not dropped.
        m_toMenu = false;
        if (openPanel) openPanel();
        if (AUIManager* ui = uiManager.get()) ui->SetCurrentPanelAsRoot();
        if (swapLevel) swapLevel();
        StartRoutine(FadeOutWhenPlaced());
    };
    FXManager* fx = FXManager::Instance();
    // With no fade to wait for, the swap runs at once, which also clears m_toMenu.
    if (fx == nullptr) {
        swap();
        return;
    }
    // Queued before the fade starts, so the swap is in the list however soon the fade ends.
    FXManager::onFadeInFinishedAction.push_back(std::move(swap));
    fx->FadeIn();
}

void MainSceneManager::ToMenuWithNextLevel() {
    ToMenuBehindFade([] {
        if (GameManager* manager = GameManager::Instance()) manager->LoadNextLevel();
    });
}

engine::Routine MainSceneManager::FadeOutWhenPlaced() {
    // The old level goes at the end of this frame and the new one places its car on its first frames.
    co_await engine::Until{[] {
        // A missing manager ends the wait: no level would come, and the screen would stay dark.
        GameManager* manager = GameManager::Instance();
        Level* level = manager ? manager->level() : nullptr;
        return manager == nullptr || (!manager->loading() && level != nullptr && level->vehicle() != nullptr);
    }};
    co_await engine::NextFrame{};
    if (FXManager* fx = FXManager::Instance()) fx->FadeOut();
}

bool MainSceneManager::ShowRewardedVideo(std::function<void(RewardedVideoEvent)> adEvent, std::string_view /*location*/) {
    engine::Log::Debug("SHOW REWARDED VIDEO CALLED:)");
    const GameServices& services = GameServices::Current();
    if (!services.canWatchRewardedVideo || !services.canWatchRewardedVideo() || !services.showRewardedVideo) {
        return false;
    }
    engine::Log::Debug("CAN WATCH REWARDED VIDEO :)");
    // Frozen before the service is called, so a callback that comes straight back still leaves the
    // scale at 1.
    engine::Time::SetTimeScale(0.0f);
    onProcessingPopupOpen.Raise("Loading ad");
    services.showRewardedVideo([adEvent = std::move(adEvent)](bool rewarded) {
        engine::Time::SetTimeScale(1.0f);
        if (rewarded) {
            engine::Log::Debug("FIND REWARDED VIDS :)");
            if (adEvent) adEvent(RewardedVideoEvent::Rewarded);
        } else {
            engine::Log::Debug("DIDN'T FIND REWARDED VIDS :(");
            if (adEvent) adEvent(RewardedVideoEvent::Failed);
        }
        onProcessingPopupClose.Raise();
    });
    return true;
}

void MainSceneManager::OnQuit() {
    if (const auto& quit = GameServices::Current().quit) quit();
}

}  // namespace Tarvo
