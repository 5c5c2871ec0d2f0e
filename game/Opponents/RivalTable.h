// RivalTable: race outcomes gathered for one kind of opponent, summed up as one row of a results table.
#pragma once

#include <string>
#include <vector>

#include "Opponents/RivalRecord.h"

namespace Tarvo {

/// Medians and quartiles interpolate linearly between the sorted values.
class RivalTable {
public:
    /// The middle half and the extremes of a set of values, in their unit.
    struct Spread {
        double median = 0.0;
        double lowQuartile = 0.0;
        double highQuartile = 0.0;
        double least = 0.0;
        double most = 0.0;
    };
    /// One kind's figures.
    struct Row {
        int races = 0;
        int wins = 0;
        int timeouts = 0;
        Spread gapSeconds;
        Spread gapMetres;
        int deliberateFalls = 0;
        int tippedOver = 0;
        int stuckOpponents = 0;
        /// Races in which an opponent tipped over, and in which one got stuck.
        int racesTipped = 0;
        int racesStuck = 0;
        /// Races whose finish was within 2 s either way.
        int closeFinishes = 0;
    };

    static constexpr double kCloseSeconds = 2.0;

    void Add(const RaceOutcome& outcome);
    /// A race that ran out of time counts as a race, neither won nor measured.
    void AddTimeout() { ++m_timeouts; }
    Row Summary() const;

    /// `q` from 0 to 1 of `values`; 0 for none.
    static double Quantile(std::vector<double> values, double q);
    static Spread SpreadOf(const std::vector<double>& values);
    /// The table's heading lines and one line for `row` under `name`.
    static std::string Heading();
    static std::string Line(const std::string& name, const Row& row);

private:
    std::vector<RaceOutcome> m_outcomes;
    int m_timeouts = 0;
};

}  // namespace Tarvo
