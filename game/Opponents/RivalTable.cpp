/*
 * Gathers race outcomes and reduces them to one printable row. Add and AddTimeout collect, Summary
 * counts and hands the gaps to SpreadOf, which asks Quantile for each figure, and Line formats the
 * row to fit under Heading. Summary changes nothing, so it can be called between races.
 */
#include "Opponents/RivalTable.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace Tarvo {

void RivalTable::Add(const RaceOutcome& outcome) { m_outcomes.push_back(outcome); }

// Takes a copy because it sorts, leaving the caller's order alone.
double RivalTable::Quantile(std::vector<double> values, double q) {
    if (values.empty()) return 0.0;
    std::sort(values.begin(), values.end());
    // A fractional index into the sorted values: for 10, 20, 30, 40 and q 0.25 it is 0.75, which
    // lands between 10 and 20 at 17.5.
    const double at = std::clamp(q, 0.0, 1.0) * static_cast<double>(values.size() - 1);
    const auto below = static_cast<std::size_t>(std::floor(at));
    // At q = 1 there is no value above the last, so the index stays on it.
    const std::size_t above = std::min(below + 1, values.size() - 1);
    return values[below] + (values[above] - values[below]) * (at - static_cast<double>(below));
}

RivalTable::Spread RivalTable::SpreadOf(const std::vector<double>& values) {
    return {.median = Quantile(values, 0.5), .lowQuartile = Quantile(values, 0.25),
            .highQuartile = Quantile(values, 0.75), .least = Quantile(values, 0.0), .most = Quantile(values, 1.0)};
}

RivalTable::Row RivalTable::Summary() const {
    Row row;
    // Timed-out races have no outcome stored, so they enter the race count here and stay out of
    // the wins and gaps.
    row.races = static_cast<int>(m_outcomes.size()) + m_timeouts;
    row.timeouts = m_timeouts;
    std::vector<double> seconds, metres;
    for (const RaceOutcome& o : m_outcomes) {
        row.wins += o.won ? 1 : 0;
        row.deliberateFalls += o.deliberateFalls;
        row.tippedOver += o.tippedOver;
        row.stuckOpponents += o.stuckOpponents;
        row.racesTipped += o.tippedOver > 0 ? 1 : 0;
        row.racesStuck += o.stuckOpponents > 0 ? 1 : 0;
        // The gap is negative for a player behind, so the absolute value takes in narrow losses as
        // well.
        row.closeFinishes += std::abs(o.gapSeconds) <= kCloseSeconds ? 1 : 0;
        seconds.push_back(o.gapSeconds);
        metres.push_back(o.gapMetres);
    }
    row.gapSeconds = SpreadOf(seconds);
    row.gapMetres = SpreadOf(metres);
    return row;
}

std::string RivalTable::Heading() {
    return "kind                 races  wins  close  gap s: median [quartiles] (range)        "
           "gap m: median [quartiles] (range)        falls  tipped (races)  stuck (races)  timeouts\n";
}

std::string RivalTable::Line(const std::string& name, const Row& row) {
    char text[400];
    const auto spread = [](const Spread& s, char* out, std::size_t size) {
        std::snprintf(out, size, "%6.1f [%6.1f %6.1f] (%6.1f %6.1f)", s.median, s.lowQuartile, s.highQuartile, s.least,
                      s.most);
    };
    char s[80], m[80];
    spread(row.gapSeconds, s, sizeof s);
    spread(row.gapMetres, m, sizeof m);
    // The widths match the columns of Heading, so change both together. A name over 20 characters
    // is not cut and pushes the later columns right.
    std::snprintf(text, sizeof text, "%-20s %5d  %4d  %5d  %-40s %-40s %5d  %6d (%4d)  %5d (%4d)  %8d\n", name.c_str(),
                  row.races, row.wins, row.closeFinishes, s, m, row.deliberateFalls, row.tippedOver, row.racesTipped,
                  row.stuckOpponents, row.racesStuck, row.timeouts);
    return text;
}

}  // namespace Tarvo
