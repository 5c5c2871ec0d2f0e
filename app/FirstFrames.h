// FirstFrames: prints when the first main-menu frame and the first race frame reached the window.
#pragma once

#include <chrono>

#include "engine/core/Event.h"

namespace app {

/// Prints "Main menu on screen after N ms" once the first frame drawn with the main menu open is presented, and
/// "Race on screen after N ms" once the first frame drawn with a level and the player's car in it is (with
/// `--level` that is the level asked for, behind the menu); N counts from `processStart`. startup_bench reads
/// both lines.
class FirstFrames {
public:
    explicit FirstFrames(std::chrono::steady_clock::time_point processStart);

private:
    void Presented();
    double Milliseconds() const;

    std::chrono::steady_clock::time_point start_;
    bool menuOpen_ = false;
    bool menuShown_ = false;
    bool raceShown_ = false;
    engine::Subscription opened_;
    engine::Subscription presented_;
};

}  // namespace app
