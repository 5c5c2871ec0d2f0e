// GameSettings: the game's tuning values. Fields marked "remote" are overwritten once per launch by remote settings.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

namespace Tarvo {

/// Defaults are those of a record whose authored value was left untouched; "authored" fields start at zero or
/// empty and take their value from the configuration file.
struct GameSettings {
    int onBoardingLevelToSkipCount = 4;   // level index the list restarts at once every level has been played
    float randomVariationScale = 0.15f;   // m: largest vertical jitter added to every fifth terrain sample
    int levelCountToUnlockBonus = 4;      // classic wins that fill the item-unlock gauge once
    int hoursBeforeLongLevels = 96;       // h after the first launch from which the long list applies; remote
    glm::vec3 cameraOffset{-12.37f, 4.37f, -15.52f};  // m: follow camera offset from the player's vehicle
    float fadeTransitionDuration = 0.5f;  // s: one full-screen fade in or out
    float normalCollectBtnDelay = 3.0f;   // s before the plain collect button of the win screen shows
    std::uint32_t groundLayerMask = 0;    // authored: layers the player's vehicle treats as ground
    std::uint32_t aIGroundLayerMask = 0;  // authored: layers the opponents' tyres stand on
    int softGainByCollectible = 0;        // authored: soft currency per collected diamond
    std::uint64_t softGainByMoneyRV = 0;  // authored: soft currency of the get-money rewarded video
    int firstBuyPrice = 0;     // authored: random item price while a category holds only its starting item
    int classicBuyPrice = 0;   // authored: random item price otherwise
    int rankToUnlockGarage = 5;
    int carUpgradeCount = 2;   // upgrade steps of every car: a car's level runs from 0 to this value
    std::vector<int> upgradePricesArray;  // authored: price of the next upgrade, indexed by the current level
    float bonusCardItemDropRate = 0.1f;        // chance (0..1) that a bonus card holds an item
    float bonusCardGemBestGemDropRate = 0.5f;  // chance (0..1) of the better currency reward
    std::vector<int> bonusCardGemSmallRewardAvailableArray;  // authored
    std::vector<int> bonusCardGemBigRewardAvailableArray;    // authored
    bool areBonusCardsShuffled = false;  // set true by the remote settings
    int opponentsCount = 1;              // AI opponents in a classic level
    glm::vec3 opponentsOffset{10.0f, 0.0f, 5.0f};  // m: opponents' spawn offset from the player
    float iOStartZoneSize = 100.0f;      // m: length of the flat start zone
    float opponentSaturation = 0.5f;     // 0..1 colour saturation of opponents' vehicles, tyres and flags
    float opponentOpacity = 0.6f;        // 0..1 opacity of opponents' tyres and flags
    std::uint32_t tournamentCooldown = 28800;  // s between two tournaments
    int rankToUnlockTournament = 8;
    int gemDoneTournamentReward = 500;      // reward for beating a nation already beaten
    int gemTournamentReward = 550;          // base reward for beating a new nation
    int gemTournamentRewardIncrease = 200;  // added per nation already beaten
    int cohortLevelSize = 0;     // computed by the remote settings: 1 long level list, 0 short
    int cohortFakeMulti = 1;     // remote: non-zero runs classic levels in the multi-racer mode
    int cohortRandomLevels = 0;  // remote: above 0, levels after the list are randomly generated
    int cohortNewAI = 0;         // remote: selects the second-generation AI driver
    int cohortPlayerFlip = 1;    // remote: enables the player's flip rewards
    int cohortButtonSkin = 1;    // remote: alternative button look
    int cohortNewWinPanel = 1;   // remote: non-zero uses the newer win screen
    int firstTimeFreeTokenShowLevel = 3;  // level count at which a free skip ticket is first offered
    std::string rvIcon;      // authored sprite name: cost of a rewarded video
    std::string ticketIcon;  // authored sprite name: cost of a skip ticket
    bool useLeaderboard = false;       // remote: the world ranking follows a win
    bool useTernoa = false;            // remote, always cleared: the event leaderboard stays off
    bool endLevelLeaderboard = false;  // remote
    std::string countryCode;           // filled by the remote settings
    int useNewAiDifficulty = 0;        // remote: 1 switches opponents to the newer difficulty rules
    int levelNo_NewAiDifficulty = 0;   // remote: level count from which the newer difficulty applies
    int skipItFeature = 0;             // remote: 1 enables skip tickets
    int gadsmeAudioAds = 0;            // remote: non-zero stops audio ads each time the main menu shows
};

}  // namespace Tarvo
