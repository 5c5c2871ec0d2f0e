/*
 * Turns per-frame samples of a race into its outcome. Sample appends the time, the player's x and
 * one x per opponent, while Follow runs a small state machine per opponent for falls and tips.
 * Outcome then reads the stored histories backwards from the last sample. The position lists share
 * their indices with m_times, so each opponent has to be present from the first sample.
 */
#include "Opponents/RivalRecord.h"

#include <algorithm>
#include <cmath>

namespace Tarvo {

float RivalRecord::Tilt(float degrees) {
    // fmod keeps the sign, so -90 becomes 270 and then a tilt of 90.
    float r = std::fmod(degrees, 360.0f);
    if (r < 0.0f) r += 360.0f;
    return r > 180.0f ? 360.0f - r : r;
}

void RivalRecord::Follow(Track& track, double time, const OpponentSample& sample) const {
    // Comes before the tilt test, so a fall first reported in this sample already excuses going
    // over in it.
    if (sample.fallsTaken > track.falls) {
        track.falls = sample.fallsTaken;
        track.lastFallStart = time;
    }
    const float tilt = Tilt(sample.rotation);
    if (tilt > kUpsideDown) {
        if (!track.over && time - track.lastFallStart > kFallWindow) ++track.tipped;
        // Set for an excused fall too, so staying over past the window adds no tip. Tilts from 60
        // to 120 change neither this nor the timer.
        track.over = true;
        track.uprightSince = -1.0;
    } else if (tilt < kUpright) {
        if (track.uprightSince < 0.0) track.uprightSince = time;
        if (time - track.uprightSince >= kSettleSeconds) track.over = false;
    }
    track.x.push_back(sample.x);
}

void RivalRecord::Sample(double time, float playerX, const std::vector<OpponentSample>& opponents) {
    if (m_opponents.size() < opponents.size()) m_opponents.resize(opponents.size());
    m_times.push_back(time);
    m_player.push_back(playerX);
    for (std::size_t i = 0; i < opponents.size(); ++i) Follow(m_opponents[i], time, opponents[i]);
}

double RivalRecord::Interval(const std::vector<float>& leader, float trailingX) const {
    // With times 0, 1, 2, 3, leader x 0, 10, 20, 30 and trailing x 12, the first sample reached is
    // index 2, giving 3 - 2 = 1 s.
    const auto passed = std::find_if(leader.begin(), leader.end(), [trailingX](float x) { return x >= trailingX; });
    if (passed == leader.end()) return 0.0;
    return m_times.back() - m_times[static_cast<std::size_t>(passed - leader.begin())];
}

bool RivalRecord::Stuck(const std::vector<float>& x) const {
    std::size_t from = 0;
    for (std::size_t i = 0; i < x.size(); ++i) {
        // `from` is the last sample at least kStuckSeconds before sample i.
        while (from + 1 < i && m_times[i] - m_times[from + 1] >= kStuckSeconds) ++from;
        // Rolling backwards gives a negative gain and counts as stuck too.
        if (m_times[i] - m_times[from] >= kStuckSeconds && x[i] - x[from] < kStuckMetres) return true;
    }
    return false;
}

RaceOutcome RivalRecord::Outcome(bool won) const {
    RaceOutcome outcome{.won = won};
    const Track* best = nullptr;
    for (const Track& track : m_opponents) {
        outcome.deliberateFalls += track.falls;
        outcome.tippedOver += track.tipped;
        outcome.stuckOpponents += Stuck(track.x) ? 1 : 0;
        if (!track.x.empty() && (best == nullptr || track.x.back() > best->x.back())) best = &track;
    }
    if (best == nullptr || m_player.empty()) return outcome;
    const float player = m_player.back(), rival = best->x.back();
    outcome.gapMetres = player - rival;
    // The car ahead is the one searched, and the minus sign marks a player who is behind.
    outcome.gapSeconds = player >= rival ? Interval(m_player, rival) : -Interval(best->x, player);
    return outcome;
}

}  // namespace Tarvo
