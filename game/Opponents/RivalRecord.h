// RivalRecord: one race against opponents followed frame by frame: who won, how close the finish was, falls, stuck cars.
#pragma once

#include <vector>

namespace Tarvo {

/// One opponent as a frame saw it.
struct OpponentSample {
    float x = 0.0f;         // m along the course
    float rotation = 0.0f;  // ° of the chassis about z, any range; 0 upright
    int fallsTaken = 0;     // deliberate falls the driver has made this race (second-generation drivers)
};

/// What a race came to. Gaps compare the player with the best-placed opponent at the end and are positive when
/// the player is ahead.
struct RaceOutcome {
    bool won = false;
    /// m: the player's x minus the best opponent's x when the race ended.
    float gapMetres = 0.0f;
    /// s: how long before the end the leader passed the point where the other car ended (the interval a
    /// timing screen would show).
    double gapSeconds = 0.0;
    /// Falls the drivers made on purpose.
    int deliberateFalls = 0;
    /// Times an opponent went upside down without having just fallen on purpose; turning over and over without
    /// a second back on its wheels counts once.
    int tippedOver = 0;
    /// Opponents that at some point went kStuckSeconds without gaining kStuckMetres.
    int stuckOpponents = 0;
};

/// Feed one sample per frame from the start (the same opponents in the same order each time), then `Outcome`.
class RivalRecord {
public:
    /// ° from upright past which a car is upside down, and under which it is on its wheels again.
    static constexpr float kUpsideDown = 120.0f;
    static constexpr float kUpright = 60.0f;
    /// s on its wheels after which going over again is a new tip.
    static constexpr double kSettleSeconds = 1.0;
    /// s after a deliberate fall began during which going upside down is part of that fall.
    static constexpr double kFallWindow = 3.0;
    static constexpr double kStuckSeconds = 10.0;
    static constexpr float kStuckMetres = 1.0f;

    /// `time` in s, any origin, rising.
    void Sample(double time, float playerX, const std::vector<OpponentSample>& opponents);
    /// The race ended at the last sample; `won` as the game decided it. An empty record gives a bare outcome.
    RaceOutcome Outcome(bool won) const;

    /// ° away from upright for a chassis rotation of `degrees`: 0 to 180.
    static float Tilt(float degrees);

private:
    struct Track {
        std::vector<float> x;
        int falls = 0;
        int tipped = 0;
        bool over = false;               // upside down, or on its wheels for less than kSettleSeconds since
        double uprightSince = -1.0;      // s; -1 while not upright
        double lastFallStart = -1e9;
    };
    void Follow(Track& track, double time, const OpponentSample& sample) const;
    /// s between the leader passing `trailingX` and the last sample.
    double Interval(const std::vector<float>& leader, float trailingX) const;
    bool Stuck(const std::vector<float>& x) const;

    std::vector<double> m_times;
    std::vector<float> m_player;
    std::vector<Track> m_opponents;
};

}  // namespace Tarvo
