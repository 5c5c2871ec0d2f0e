// AutoplaySession: the game stepped headless frame by frame, the autopilot in the player's seat, race after race.
#pragma once

#include <functional>
#include <memory>
#include "engine/core/Event.h"

namespace engine {
class FrameLoop;
class HeadlessRunner;
class Scene;
}  // namespace engine

namespace Tarvo {

class AutopilotSeat;
class MenuPilot;

/// Builds the game with `build` (its boot scene, which loads the rest) and seats the autopilot, which presses the
/// scene's touch input like a finger; a `MenuPilot` taps through the menus between races, so every start is a
/// recorded touch. Every `Frame` steps the game by one 60 Hz frame and says what happened in it. Times are
/// seconds of game time.
class AutoplaySession {
public:
    enum class Happening {
        Nothing,
        Started,
        Won,
        Lost,
        NoStart,  // no race started within kStartLimit of the last end (no level could be placed)
        Timeout,  // the race ran past the race limit
    };
    /// What one frame brought.
    struct Step {
        Happening happening = Happening::Nothing;
        /// s since the race's start, up to this frame; 0 while waiting for a start.
        double raceTime = 0.0;
    };

    /// s of game time to wait for a race to start.
    static constexpr double kStartLimit = 30.0;

    /// `raceLimit`: s of game time after its start at which a race counts as timed out. A timeout or a missing
    /// start is reported once per frame until the caller stops; an end resets the watch for the next race.
    /// Silent unless `audioOutput` (a windowed run that is heard).
    AutoplaySession(const std::function<void(engine::Scene&)>& build, double raceLimit, bool audioOutput = false);
    ~AutoplaySession();

    Step Frame();
    engine::Scene& scene() { return *m_scene; }
    /// The seat that puts the autopilot in each race's car.
    AutopilotSeat& seat() { return *m_seat; }
    engine::FrameLoop& loop();
    /// A race is on: started and not ended.
    bool racing() const { return m_startTime >= 0.0; }

private:
    std::unique_ptr<engine::Scene> m_scene;
    std::unique_ptr<engine::HeadlessRunner> m_runner;
    std::unique_ptr<MenuPilot> m_menus;
    AutopilotSeat* m_seat = nullptr;  // persistent: lives as long as the scene
    engine::Subscription m_startWatch;
    engine::Subscription m_endWatch;
    double m_raceLimit;
    double m_since = 0.0;       // game time the wait for a start began
    double m_startTime = -1.0;  // game time of the start; -1 while waiting
    bool m_started = false;     // raised during the last frame
    bool m_ended = false;
    bool m_won = false;
};

}  // namespace Tarvo
