// GameManager: which level is on screen and in which phase the game is; records wins and failures in the save data.
#pragma once

#include <string>

#include "World/Level.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/ZTSingleton.h"

namespace Tarvo {

enum class GameState : int { InMenu = 0, InGame = 1, EndGame = 2 };

/// One per main scene, reached through Instance(). Chooses the next level (the authored list in order, then a
/// loop over its later part or random levels), loads it, starts it, and turns the level's outcome into counters.
/// Data, configuration and services come from GameServices::Current().
class GameManager : public engine::ZTSingleton<GameManager> {
public:
    /// The race began.
    static inline engine::Event<> OnLevelStart;
    /// The race ended: true for a win.
    static inline engine::Event<bool> OnLevelEnd;

    GameState gameState = GameState::InMenu;
    /// The player's vehicle accepts the throttle.
    bool canInput = false;
    /// Win particles spawned in front of the camera (template name).
    std::string particleWinPrefab;
    /// The main camera's object, under which the environment's background hangs.
    engine::Ref<engine::Object> mainCameraObject;

    /// Level list index of the level on screen; -2 for a random level, -1 for a tournament level.
    int currentLevelIndex() const { return m_currentLevelIndex; }
    Level* level() const { return m_currentLevel.get(); }
    bool restartWaitingForInput() const { return m_restartWaitingForInput; }
    bool loading() const { return m_loading; }

    // Static shortcuts for world code; safe without a manager.
    static bool isInTournament();
    static Level* currentLevel();
    static engine::Object* mainCamera();
    static GameState gameStateNow();

    /// Chooses the next level, loads it and returns to the menu state.
    void LoadNextLevel();
    /// Loads by list index; an index outside the list gives a random level. Ignored while another load by index
    /// runs. The new level appears one frame later.
    void LoadLevel(int levelIndex);
    /// Loads a given template and records `index` (-1 for tournament levels); no random generation.
    void LoadLevel(const std::string& levelTemplate, int index);
    void StartLevel();
    void LevelWon();
    void LevelFailed();
    /// Reloads the current level for a retry; the vehicle then waits for a new touch.
    void RestartLevel();
    /// After a respawn at a checkpoint: input stays off until the next touch.
    void WaitForInput();
    void StopOnGoingLevel();
    void BackToHome();
    void RemoveCurrentLevel();

    /// The list index LoadNextLevel picks now.
    int NextLevelIndex() const;

protected:
    void Update() override;
    void OnRelease() override;

private:
    engine::Routine LoadByIndex(int levelIndex);
    engine::Routine LoadTemplate(std::string levelTemplate, int index);
    /// The level of the list at `levelIndex` (a random course outside it), or the first buildable one after it.
    void InstantiateFrom(int levelIndex);
    /// False, with a log line, when the template makes no level.
    bool Instantiate(const std::string& levelTemplate, bool generateRandom);
    void DestroyWinParticles();
    std::string LevelString() const;
    void LogCompletion();
    void RecordTournamentWin();
    void RecordClassicWin();
    void SpawnWinParticles();

    engine::Ref<Level> m_currentLevel;
    engine::Ref<engine::Object> m_endGamePS;
    int m_currentLevelIndex = 0;
    bool m_isInTournament = false;
    bool m_restartWaitingForInput = false;
    bool m_loading = false;
};

}  // namespace Tarvo
