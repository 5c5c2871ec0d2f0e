/*
 * Plays the player's climb on a leaderboard: a column of rows is built around the saved rank, the
 * player's row is lifted onto a floating layer, the column scrolls beneath it and the row is set
 * down at its new rank. SetupBoard clears the old board and arms a showing, which OnEnable starts;
 * Showing fills the column, animates the score and then waits for ReplacePlayerProfile. Entry i of
 * m_rows is the row at index i of the column, and scroll offsets are counted so that k row pitches
 * centre row k. The new rank is saved as the scroll begins, not when it ends.
 */
#include "UI/Panels/Leaderboard.h"

#include <algorithm>

#include "Core/GameDatas.h"
#include "Core/Vibration.h"
#include "UI/Panels/LeaderboardProfile.h"
#include "World/GameServices.h"
#include "engine/core/Object.h"
#include "engine/tween/LoopType.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiParticles.h"

namespace Tarvo {

namespace {

/// The player's row grows while it floats over the column.
constexpr float kFloatScale = 1.12f;
/// A pitch scrolled to within this many canvas units counts as scrolled: the last row of a climb ends exactly on
/// its pitch and ticks like the others.
constexpr float kTickTolerance = 1e-3f;

}  // namespace

// The climb stops at #1: rank 50 with 5 points climbs 5, rank 3 with 5 points only 2. The inner
// max turns negative points into 0 and keeps the upper bound of the clamp from falling below the
// lower one.
int Leaderboard::ClimbOf(int rank, int winPoint) { return std::clamp(rank - 1, 0, std::max(winPoint, 0)); }

// Ten ranks are shown above the destination, cut off at #1: rank 50 climbing 5 starts the column
// at 35, rank 8 climbing 5 starts it at 1.
int Leaderboard::FirstRankOf(int rank, int climb) { return std::max(1, rank - climb - 10); }

// The inverse of SetOffset: it takes off the half row that SetOffset adds, so the scroll tween can
// read and write the same quantity.
float Leaderboard::offset() const {
    const engine::ui::RectTransform* column = m_column.get();
    return column != nullptr ? column->anchoredPosition.y - 0.5f * m_rowHeight : 0.0f;
}

void Leaderboard::SetOffset(float value) {
    // At offset k pitches the row at index k sits in the middle of the view.
    if (engine::ui::RectTransform* column = m_column.get()) column->anchoredPosition.y = 0.5f * m_rowHeight + value;
}

// The row's parent is itself the record of floating, so no separate flag can disagree with it.
bool Leaderboard::playerFloating() const {
    const LeaderboardProfile* player = m_player.get();
    const engine::ui::RectTransform* layer = m_floatingLayer.get();
    return player != nullptr && layer != nullptr && player->object().parent() == &layer->object();
}

void Leaderboard::Place(LeaderboardProfile& row, int index) const {
    if (auto* rect = row.object().GetComponent<engine::ui::RectTransform>()) {
        // Rows run downwards from the column's top and are placed by their middle: with a row
        // height of 100 and a pitch of 110, index 2 lies at -(220 + 50) = -270.
        rect->anchoredPosition = {0.0f, -(static_cast<float>(index) * rowPitch() + 0.5f * m_rowHeight)};
    }
}

void Leaderboard::SetupBoard() {
    // Routines stop before the rows go, because a showing halfway through a wait would otherwise
    // resume with pointers to destroyed rows.
    StopAllRoutines();
    RestartLeaderBoard();
    // The panel asks as it is shown, before the board's own object wakes: the showing starts when it does.
    m_showingPending = true;
    // A board that is already active gets no enable call of its own, so the showing is started
    // from here.
    if (isActiveAndEnabled()) OnEnable();
}

void Leaderboard::OnEnable() {
    if (!m_showingPending) return;
    // Cleared before the start, so disabling and enabling the board again does not replay the
    // climb.
    m_showingPending = false;
    StartRoutine(Showing());
}

void Leaderboard::FillColumn() {
    engine::ui::RectTransform* column = m_column.get();
    const GameDatas* datas = GameServices::Current().datas;
    // Returning here leaves m_player empty, and Showing then ends early with m_done still false.
    if (column == nullptr || datas == nullptr || !m_profileTemplate || !m_emptyProfileTemplate ||
        !m_playerProfileTemplate) {
        return;
    }
    // A saved rank below #1 shows as #1: the column never holds a rank of 0 or below.
    const int r = std::max(1, datas->playerLeaderboardRank());
    const int n = ClimbOf(r, winPoint);
    playerRank = r;
    nbProfileToExceed = n;
    const int top = FirstRankOf(r, n);
    // profileAfterPlayer counts the player's own row, so it must be at least 1 for that row to be
    // made. With rank 50, a climb of 5 and a value of 10, the column holds ranks 35 to 59, the
    // player at index 15 and the gap at index 10.
    const int bottom = r + profileAfterPlayer - 1;
    for (int rank = top; rank <= bottom; ++rank) {
        const int index = rank - top;
        LeaderboardProfile* row = nullptr;
        // Tested before the gap: with no climb both conditions hold for the same rank, and the
        // player's row has to win.
        if (rank == r) {
            row = &m_playerProfileTemplate(column->object());
            row->FillPlayerProfile();
            row->currentPlayerRank = r;
            m_player = *row;
            currentPlayerProfilIndex = index;
        } else if (rank == r - n) {
            row = &m_emptyProfileTemplate(column->object());
            newPlayerProfilIndex = index;
        } else {
            row = &m_profileTemplate(column->object());
            row->FillProfile(rank);
        }
        Place(*row, index);
        m_rows.emplace_back(*row);
    }
    // Without a climb no gap was made, so the destination is the row the player already has.
    if (n == 0) newPlayerProfilIndex = currentPlayerProfilIndex;
    column->sizeDelta.y = static_cast<float>(m_rows.size()) * rowPitch();
    SetOffset(static_cast<float>(currentPlayerProfilIndex) * rowPitch());
    m_rankCommitted = false;
}

void Leaderboard::Pulse(engine::Object* target, engine::Tween& tween) {
    tween.Kill();
    if (target == nullptr) return;
    target->transform().SetLocalScale(glm::vec3(1.0f));
    // Two yoyo loops of half a second go up to double size and back to 1. The scale is reset
    // beforehand because a killed pulse may have stopped partway.
    tween = engine::Tweens::Scale(target->transform(), 2.0f, 0.5f).SetLoops(2, engine::LoopType::Yoyo);
}

engine::Routine Leaderboard::Showing() {
    m_done = false;
    FillColumn();
    co_await engine::Wait{1.5f};
    // Fetched after the wait and then kept across the later ones, which holds as long as routines
    // are stopped before the rows are destroyed, as SetupBoard does.
    LeaderboardProfile* player = m_player.get();
    if (player == nullptr) co_return;
    if (engine::ui::UiParticles* burst = m_scoreBurst.get()) burst->Play();
    Pulse(player->m_rankText ? &player->m_rankText->object() : nullptr, m_rankPulse);
    co_await engine::Wait{1.0f};
    player->UpdateScore(nbProfileToExceed, 0.25f);
    Pulse(player->m_scoreText ? &player->m_scoreText->object() : nullptr, m_scorePulse);
    if (engine::ui::UiParticles* sparks = player->m_scoreParticles.get()) sparks->Play();
    co_await engine::Wait{0.5f};
    if (engine::ui::UiParticles* sparks = player->m_scoreParticles.get()) sparks->Stop();
    // Awaited, so m_done turns true only after the row has been set down.
    co_await ReplacePlayerProfile();
    m_done = true;
}

engine::Routine Leaderboard::ReplacePlayerProfile() {
    co_await engine::Wait{1.0f};
    LeaderboardProfile* player = m_player.get();
    engine::ui::RectTransform* column = m_column.get();
    engine::ui::RectTransform* layer = m_floatingLayer.get();
    if (player == nullptr || column == nullptr) co_return;
    const int n = nbProfileToExceed;
    const float pitch = rowPitch();
    // With no climb the row stays in the column and the scroll below covers a distance of 0.
    if (n > 0 && layer != nullptr) {
        // Lifted out where it stands: the layer sits where the column does now, and stays while the column moves.
        layer->anchoredPosition = column->anchoredPosition;
        player->object().SetParent(&layer->object(), false);
        LeaderboardProfile& gap = m_emptyProfileTemplate(column->object());
        Place(gap, currentPlayerProfilIndex);
        // The new gap takes over the player's entry, so m_rows still matches the column index by
        // index. From here until it lands, the player's row is held by m_player alone.
        m_rows[static_cast<std::size_t>(currentPlayerProfilIndex)] = gap;
    }
    m_playerScale = engine::Tweens::Scale(player->transform(), kFloatScale, 0.5f);
    co_await engine::Wait{0.5f};

    vibrationLayoutActivate = true;
    // The tick baseline is taken before the scroll moves anything; Update measures passed rows
    // from it.
    layoutPosYOld = offset();
    // Better ranks have lower indices, so the offset shrinks: from index 15 with a climb of 5 and
    // a pitch of 110 it goes from 1650 to 1100.
    m_scroll = engine::Tweens::To(
        column->object(), [this] { return offset(); }, [this](float v) { SetOffset(v); },
        offset() - static_cast<float>(n) * pitch, leaderboardRollingTime);
    UpdateRank();
    co_await engine::Wait{leaderboardRollingTime};

    m_playerScale = engine::Tweens::Scale(player->transform(), 1.0f, 0.5f);
    co_await engine::Wait{0.5f};
    vibrationLayoutActivate = false;

    // The waiting gap is destroyed before its entry is overwritten, while it can still be reached.
    // The row needs Place again because its position still belongs to its old index.
    if (playerFloating()) {
        auto& destination = m_rows[static_cast<std::size_t>(newPlayerProfilIndex)];
        if (LeaderboardProfile* gap = destination.get()) gap->object().Destroy();
        player->object().SetParent(&column->object(), false);
        Place(*player, newPlayerProfilIndex);
        destination = *player;
    }
    co_await engine::Wait{0.5f};
}

void Leaderboard::UpdateRank() {
    if (LeaderboardProfile* player = m_player.get()) {
        player->UpdateRank(playerRank - nbProfileToExceed, leaderboardRollingTime);
        player->UpdateScore(-1, leaderboardRollingTime);
    }
    // Saved while the column still rolls, so closing the board during the scroll does not lose the
    // climb.
    CommitRank();
}

void Leaderboard::CommitRank() {
    // Saves once per filled column, however often it is called; FillColumn clears the flag.
    if (m_rankCommitted) return;
    m_rankCommitted = true;
    const GameServices& services = GameServices::Current();
    if (services.datas == nullptr) return;
    // Cannot fall below 1, since ClimbOf limits the climb to rank - 1.
    services.datas->SetPlayerLeaderboardRank(playerRank - nbProfileToExceed);
    services.Save();
}

void Leaderboard::Update() {
    if (!vibrationLayoutActivate) return;
    const float pitch = rowPitch();
    // A loop, so a slow frame that passes several rows ticks for each of them. From 1650 with a
    // pitch of 110 the ticks fall at 1540, 1430, 1320, 1210 and 1100. A pitch of 0 would never end
    // it, hence the first test.
    while (pitch > 0.0f && offset() <= layoutPosYOld - pitch + kTickTolerance) {
        Vibration::Haptic(engine::HapticPreset::Selection);
        layoutPosYOld -= pitch;
    }
}

void Leaderboard::OnDisable() {
    vibrationLayoutActivate = false;
    m_showingPending = false;
}

void Leaderboard::RestartLeaderBoard() {
    // The tweens go first, as the scroll would keep moving the column after its offset is reset.
    m_scroll.Kill();
    m_playerScale.Kill();
    vibrationLayoutActivate = false;
    for (const auto& row : m_rows) {
        if (LeaderboardProfile* profile = row.get()) profile->object().Destroy();
    }
    // While floating, the player's row is not in m_rows, so the loop above does not reach it.
    if (LeaderboardProfile* player = m_player.get()) player->object().Destroy();
    m_rows.clear();
    m_player = {};
    currentPlayerProfilIndex = -1;
    newPlayerProfilIndex = -1;
    m_done = false;
    SetOffset(0.0f);
}

}  // namespace Tarvo
