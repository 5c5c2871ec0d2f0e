// LeaderboardProfile: one row of the world ranking: rank, flag, name and the score the player's row counts.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"

namespace engine::ui {
class Image;
class Text;
class UiParticles;
}  // namespace engine::ui

namespace Tarvo {

/// A rival's row is filled once; the player's row shows "#" and `currentPlayerRank` every frame, and its score
/// "+ " and `currentScoreToAdd` while that is above 0, nothing below 0, and leaves it as it was at 0.
class LeaderboardProfile : public engine::Component {
public:
    // Authored.
    engine::Ref<engine::ui::Text> m_nameText;
    engine::Ref<engine::ui::Text> m_rankText;
    engine::Ref<engine::ui::Text> m_scoreText;
    engine::Ref<engine::ui::Image> m_flagImage;
    engine::Ref<engine::ui::UiParticles> m_scoreParticles;
    bool isPlayerProfil = false;

    int currentPlayerRank = 0;
    int currentScoreToAdd = 0;

    /// A rival at `rank`: a flag drawn among the nations' selectable flags and a nickname in upper case.
    void FillProfile(int rank);
    /// The player's row: the saved rank, name and flag, no score.
    void FillPlayerProfile();
    /// Counts the shown rank to `rankToAchieve` over `time` seconds.
    void UpdateRank(int rankToAchieve, float time);
    /// Counts `currentScoreToAdd` to `count` over `time` seconds.
    void UpdateScore(int count, float time);

    static std::string RankText(int rank) { return "#" + std::to_string(rank); }

protected:
    void LateUpdate() override;

private:
    void ShowFlag(const std::string& sprite);
    engine::Tween m_rankCount;
    engine::Tween m_scoreCount;
};

}  // namespace Tarvo
