/*
 * Runs the cycle of a level: pick an index, swap the level over one frame, start the race, then
 * turn its outcome into saved counters that steer the next pick. Loading goes through a routine
 * that removes the old level, waits a frame and builds the new one, recording its index and
 * whether it is a tournament. gameState guards the outcome: StartLevel or RestartLevel must set
 * InGame before LevelWon or LevelFailed records anything, and the first of them to act closes the
 * race.
 */
#include "Core/GameManager.h"

#include <algorithm>
#include <array>

#include "Core/GameAssets.h"
#include "Core/GameConfig.h"
#include "Core/GameDatas.h"
#include "World/GameServices.h"
#include "World/Level.h"
#include "World/Vehicle.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/input/TouchInput.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraBrain.h"

namespace Tarvo {

namespace {
GameServices& Services() { return GameServices::Current(); }

// Totals of completed levels that report a second completion event, and those that send an attribution event.
constexpr std::array kCompletionMilestones{1, 10, 20, 30};
constexpr std::array kAttributionMilestones{5, 10, 11, 15, 20, 22, 30, 35, 50, 100, 150, 300};

template <std::size_t N>
bool IsOneOf(const std::array<int, N>& values, int value) {
    return std::find(values.begin(), values.end(), value) != values.end();
}
}  // namespace

bool GameManager::isInTournament() { return Instance() != nullptr && Instance()->m_isInTournament; }
Level* GameManager::currentLevel() { return Instance() ? Instance()->m_currentLevel.get() : nullptr; }
GameState GameManager::gameStateNow() { return Instance() ? Instance()->gameState : GameState::InMenu; }

// Prefers the assigned camera object and falls back to the scene's main camera; callers must
// handle nullptr, which comes back when neither exists.
engine::Object* GameManager::mainCamera() {
    GameManager* manager = Instance();
    if (manager == nullptr) return nullptr;
    if (auto* o = manager->mainCameraObject.get()) return o;
    auto* camera = engine::Camera::Main(manager->scene());
    return camera ? &camera->object() : nullptr;
}

// A load waiting for its next frame must not resume on a released manager.
void GameManager::OnRelease() { StopAllRoutines(); }

// While the progression lies inside the list it is the answer. After that, -2 requests a random
// level, or the list loops over its later part: with 40 levels, a skip of 4 and 37 post-game wins,
// 4 + 37 % 36 gives index 5.
int GameManager::NextLevelIndex() const {
    const GameServices& services = Services();
    const auto& list = services.assets->levels(services.config->game);
    const int n = static_cast<int>(list.size());
    const int p = services.datas->levelProgression();
    if (p < n) return p;
    if (services.config->game.cohortRandomLevels > 0) return -2;
    const int skip = services.config->game.onBoardingLevelToSkipCount;
    // A skip as long as the list or longer becomes 0, which keeps the divisor n - s above zero for
    // a list that has levels.
    const int s = skip < n ? skip : 0;
    return s + services.datas->postGameLevelDoneCount() % (n - s);
}

void GameManager::LoadNextLevel() {
    LoadLevel(NextLevelIndex());
    gameState = GameState::InMenu;
}

void GameManager::LoadLevel(int levelIndex) {
    if (m_loading) return;
    // Stays set until LoadByIndex has waited its frame, so repeated requests cannot queue a second
    // level on top of the first.
    m_loading = true;
    DestroyWinParticles();
    StartRoutine(LoadByIndex(levelIndex));
}

void GameManager::LoadLevel(const std::string& levelTemplate, int index) {
    DestroyWinParticles();
    StartRoutine(LoadTemplate(levelTemplate, index));
}

engine::Routine GameManager::LoadByIndex(int levelIndex) {
    RemoveCurrentLevel();
    // The old level is gone before the new one appears.
    co_await engine::NextFrame{};
    m_loading = false;
    InstantiateFrom(levelIndex);
}

// The template name is taken by value because the routine outlives the caller's string across the
// wait. If the template yields no level, the regular next level is built and its own index
// replaces the recorded one.
engine::Routine GameManager::LoadTemplate(std::string levelTemplate, int index) {
    RemoveCurrentLevel();
    co_await engine::NextFrame{};
    m_currentLevelIndex = index;
    if (!Instantiate(levelTemplate, false)) InstantiateFrom(NextLevelIndex());
}

void GameManager::InstantiateFrom(int levelIndex) {
    const GameServices& services = Services();
    const auto& list = services.assets->levels(services.config->game);
    // A level that cannot be built is skipped for the next of the list, then a random course: never an empty
    // world.
    for (int index = levelIndex;; ++index) {
        const bool random = index < 0 || index >= static_cast<int>(list.size());
        // Recorded before each attempt, so it ends up naming the level really built. With 3 levels
        // and a start at 1, failures at 1 and 2 lead to index 3, which is outside the list and
        // becomes -2. The random attempt ends the loop whatever its result.
        m_currentLevelIndex = random ? -2 : index;
        if (Instantiate(random ? services.assets->randomLevel : list[static_cast<std::size_t>(index)], random) ||
            random)
            return;
    }
}

bool GameManager::Instantiate(const std::string& levelTemplate, bool generateRandom) {
    engine::Object* root = scene().Instantiate(levelTemplate);
    Level* level = root ? root->GetComponent<Level>() : nullptr;
    // The tournament flag follows the type of the level built, not the index asked for, and a
    // failed build clears it. Win recording, restarts and progression events all branch on it.
    m_isInTournament = level != nullptr && level->levelType() == LevelType::Tournament;
    if (level == nullptr) {
        engine::Log::Debug("Level template without a level: ", levelTemplate);
        if (root != nullptr) root->Destroy();
        return false;
    }
    m_currentLevel = level;
    if (generateRandom) level->GenerateRandom(false);
    return true;
}

void GameManager::RemoveCurrentLevel() {
    if (auto* level = m_currentLevel.get()) level->object().Destroy();
    // From here until the next successful Instantiate, currentLevel() returns nullptr.
    m_currentLevel.Reset();
    // The next level's camera starts where it stands: a blend would fly from the old course through the new one.
    if (engine::Object* camera = mainCamera()) {
        if (auto* brain = camera->GetComponent<engine::CameraBrain>()) brain->Cut();
    }
}

void GameManager::DestroyWinParticles() {
    if (auto* ps = m_endGamePS.get()) ps->Destroy();
    m_endGamePS.Reset();
}

// Counts completed levels, not list positions, and tournaments have their own count. The value
// changes once a win is recorded, so events of one race match only if they are sent before that.
std::string GameManager::LevelString() const {
    const GameDatas& datas = *Services().datas;
    return m_isInTournament ? std::to_string(datas.tournamentDoneCount()) : std::to_string(datas.totalLevelDoneCount());
}

void GameManager::StartLevel() {
    canInput = true;
    // Set before the event is raised, so listeners that ask for the state already see the race
    // running.
    gameState = GameState::InGame;
    OnLevelStart.Raise();
    Level* level = m_currentLevel.get();
    if (level != nullptr) {
        if (Vehicle* car = level->vehicle()) car->isMoving = true;
        level->OnLevelStart();
        if (Vehicle* car = level->vehicle()) car->InitMotorAudioSource();
    }
    const GameServices& services = Services();
    services.Sound("Motor Start");
    services.Progression("Start", LevelString());
    engine::Log::Debug("current level index = ", m_currentLevelIndex);
    const int done = services.datas->totalLevelDoneCount();
    // With 3 or more completed levels the ad may play; playAudioAd is optional and is tested
    // before the call.
    engine::Log::Debug("current level index done = ", done);
    // The race does not wait for the ad.
    if (done > 2 && services.playAudioAd) services.playAudioAd(5.0f);
}

void GameManager::LevelWon() {
    // Only a running race can be won, so a repeated call or a win after a failure changes no
    // counter.
    if (gameState != GameState::InGame) {
        m_restartWaitingForInput = false;
        return;
    }
    m_restartWaitingForInput = false;
    gameState = GameState::EndGame;
    // Must come before the recording below, which raises the counts that the events are built
    // from.
    LogCompletion();
    if (m_isInTournament) {
        RecordTournamentWin();
    } else {
        RecordClassicWin();
    }
    Services().Save();
    OnLevelEnd.Raise(true);
    canInput = false;
    Services().Haptic("Success");
    if (Services().config->game.cohortNewWinPanel == 0) SpawnWinParticles();
}

void GameManager::LogCompletion() {
    const GameServices& services = Services();
    services.Progression("Complete", LevelString());
    // The classic total has not been raised yet, hence the + 1: with 9 levels done, the first
    // event carries 9 and the milestone event carries 10.
    const int next = services.datas->totalLevelDoneCount() + 1;
    if (IsOneOf(kCompletionMilestones, next)) services.Progression("Complete", std::to_string(next));
}

void GameManager::RecordTournamentWin() {
    const GameServices& services = Services();
    GameDatas& datas = *services.datas;
    // Stores the moment the cooldown ends, not a duration: at time 1000 with a cooldown of 28800,
    // the value is 29800.
    datas.SetTournamentCooldownRemainingTime(services.Now() + services.config->game.tournamentCooldown);
    datas.SetPlayerRank(datas.playerRank() + 3);
    const int nation = datas.lastRndOpponentNationIndex();
    std::vector<int> defeated = datas.nationsDefeated();
    if (std::find(defeated.begin(), defeated.end(), nation) != defeated.end()) {
        // -1 marks a win over a nation already in the list, which keeps each nation there once.
        datas.SetRecentNationDefeated(-1);
    } else {
        defeated.push_back(nation);
        datas.SetNationsDefeated(std::move(defeated));
        datas.SetRecentNationDefeated(nation);
    }
    datas.SetTournamentDoneCount(datas.tournamentDoneCount() + 1);
}

void GameManager::RecordClassicWin() {
    const GameServices& services = Services();
    GameDatas& datas = *services.datas;
    datas.SetPlayerRank(datas.playerRank() + 1);
    datas.SetLevelGiftProgression(datas.levelGiftProgression() + 1);
    // Only a win on the level the progression points at moves it forward: at progression 7,
    // winning level 7 gives 8 and restarts the post-game count. Replays and random levels (-2) add
    // to the post-game count instead, which NextLevelIndex uses to loop through the list.
    if (datas.levelProgression() == m_currentLevelIndex) {
        datas.SetLevelProgression(datas.levelProgression() + 1);
        datas.SetPostGameLevelDoneCount(0);
    } else {
        datas.SetPostGameLevelDoneCount(datas.postGameLevelDoneCount() + 1);
    }
    datas.SetTotalLevelDoneCount(datas.totalLevelDoneCount() + 1);
    // Read back after the increase, so the milestone includes this win.
    const int total = datas.totalLevelDoneCount();
    if (IsOneOf(kAttributionMilestones, total) && services.attributionMilestone) services.attributionMilestone(total);
}

void GameManager::SpawnWinParticles() {
    if (particleWinPrefab.empty()) return;
    m_endGamePS = scene().Instantiate(particleWinPrefab, mainCamera());
}

void GameManager::LevelFailed() {
    Level* level = m_currentLevel.get();
    // The vehicle is told even when no race is running; the guard below only protects the event,
    // the save and the haptic.
    if (Vehicle* car = level ? level->vehicle() : nullptr) car->LevelFailed();
    if (gameState != GameState::InGame) return;
    canInput = false;
    m_restartWaitingForInput = false;
    gameState = GameState::EndGame;
    Services().Progression("Fail", LevelString());
    Services().Save();
    Services().Haptic("Failure");
    OnLevelEnd.Raise(false);
}

void GameManager::RestartLevel() {
    canInput = false;
    m_restartWaitingForInput = true;
    const GameServices& services = Services();
    if (m_isInTournament) {
        const auto& nations = services.assets->listNationInfos;
        // The cast turns a negative index into a huge one, so the single comparison below rejects
        // both ends of the range and no load starts.
        const auto nation = static_cast<std::size_t>(services.datas->lastRndOpponentNationIndex());
        if (nation < nations.size()) LoadLevel(nations[nation].level, -1);
    } else {
        // For a random level this passes -2, so the retry gets a newly generated course.
        LoadLevel(m_currentLevelIndex);
    }
    // Set at once, without going through StartLevel, so a retry raises no OnLevelStart and sends
    // no "Start" event.
    gameState = GameState::InGame;
}

void GameManager::WaitForInput() {
    canInput = false;
    m_restartWaitingForInput = true;
}

void GameManager::Update() {
    if (!m_restartWaitingForInput) return;
    const auto& touch = engine::TouchInput::Of(scene());
    // Only a touch that begins now counts; a finger already held down does not release the wait.
    if (touch.touchCount() > 0 && touch.GetTouch(0).phase == engine::TouchPhase::Began) {
        m_restartWaitingForInput = false;
        canInput = true;
    }
}

void GameManager::StopOnGoingLevel() {
    m_restartWaitingForInput = false;
    canInput = false;
    // Leaving a race this way records neither a win nor a failure, and the state guards then
    // ignore a late outcome.
    if (gameState == GameState::InGame) {
        gameState = GameState::InMenu;
        Services().Haptic("LightImpact");
    }
}

void GameManager::BackToHome() {
    const GameServices& services = Services();
    const int n = static_cast<int>(services.assets->levels(services.config->game).size());
    const int p = services.datas->levelProgression();
    // Once the list is finished the total of completed levels serves as the index; with 40 levels
    // and a total of 55 it falls outside the list and LoadLevel builds a random level.
    LoadLevel(p < n ? p : services.datas->totalLevelDoneCount());
}

}  // namespace Tarvo
