// Leaderboard: the scrolling column of the world ranking, in which the player's row climbs past its rivals.
#pragma once

#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"

namespace engine::ui {
class RectTransform;
class UiParticles;
}  // namespace engine::ui

namespace Tarvo {

class LeaderboardProfile;

/// Computed on the device from the saved `playerLeaderboardRank` r alone. A showing climbs n = `winPoint` rows,
/// never past #1 (n = min(winPoint, r - 1)): the column holds the ranks from r - n - 10 (but never below 1) to
/// r + `profileAfterPlayer` - 1, top to bottom, the player's row at r and an empty placeholder at r - n. The
/// column's offset (canvas units, larger moves it up) first puts the player's row in the middle of the view;
/// the climb lowers it by n row pitches under the player's row, lifted out of the column, so the placeholder
/// arrives under it, and the saved rank becomes r - n.
class Leaderboard : public engine::Component {
public:
    /// Builds a row under `column`: its rect anchored at the column's top centre, pivot at its own centre.
    using RowTemplate = std::function<LeaderboardProfile&(engine::Object& column)>;

    // Authored.
    float leaderboardRollingTime = 2.0f;  // s of the climb
    int profileAfterPlayer = 10;          // rows below the player's
    int winPoint = 20;                    // rows climbed per showing (set by the panel)
    float m_rowHeight = 84.0f;            // canvas units
    float m_spacing = 12.0f;              // canvas units between rows
    RowTemplate m_profileTemplate;        // a rival
    RowTemplate m_emptyProfileTemplate;   // the placeholder
    RowTemplate m_playerProfileTemplate;  // the player
    /// The column, anchored at the view's centre with its pivot at its top; the rows hang from it.
    engine::Ref<engine::ui::RectTransform> m_column;
    /// Where the player's row floats during the climb, above the column and placed like it.
    engine::Ref<engine::ui::RectTransform> m_floatingLayer;
    /// The burst that opens the score count.
    engine::Ref<engine::ui::UiParticles> m_scoreBurst;

    int nbProfileToExceed = 0;         // rows climbed in this showing
    int playerRank = 0;                // the player's rank at its start
    int currentPlayerProfilIndex = -1;  // the player's row in the column before the climb
    int newPlayerProfilIndex = -1;      // and after it (where the placeholder was)
    bool vibrationLayoutActivate = false;  // a selection haptic per row pitch scrolled
    float layoutPosYOld = 0.0f;           // the offset of the last haptic tick

    /// Starts a showing: fill, score burst and count, climb.
    void SetupBoard();
    /// Destroys every row and puts the column back at offset 0.
    void RestartLeaderBoard();
    /// The climb's counts: the shown rank to r - n and the score to -1 over the climb; saves r - n.
    void UpdateRank();
    /// Saves the climb's destination if the showing has not yet: a player who leaves early keeps the climb.
    void CommitRank();

    float rowPitch() const { return m_rowHeight + m_spacing; }
    float offset() const;
    /// Every row of the column, top to bottom (the player's row is missing from it while it floats).
    const std::vector<engine::Ref<LeaderboardProfile>>& rows() const { return m_rows; }
    LeaderboardProfile* playerProfile() const { return m_player.get(); }
    /// The player's row is out of the column, above it.
    bool playerFloating() const;
    /// The showing has run to its end.
    bool showingDone() const { return m_done; }

    /// Rows a showing from `rank` climbs: `winPoint`, but never past #1.
    static int ClimbOf(int rank, int winPoint);
    /// The top rank of the column of a showing from `rank` climbing `climb` rows.
    static int FirstRankOf(int rank, int climb);

protected:
    void OnEnable() override;
    void Update() override;
    void OnDisable() override;

private:
    void FillColumn();
    void SetOffset(float offset);
    void Place(LeaderboardProfile& row, int index) const;
    void Pulse(engine::Object* target, engine::Tween& tween);
    engine::Routine Showing();
    engine::Routine ReplacePlayerProfile();

    std::vector<engine::Ref<LeaderboardProfile>> m_rows;
    engine::Ref<LeaderboardProfile> m_player;
    bool m_showingPending = false;
    bool m_rankCommitted = true;
    bool m_done = false;
    engine::Tween m_scroll;
    engine::Tween m_playerScale;
    engine::Tween m_rankPulse;
    engine::Tween m_scorePulse;
};

}  // namespace Tarvo
