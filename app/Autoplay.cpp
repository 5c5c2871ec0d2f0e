/*
 * Runs races one after another in a headless session and prints a line for a race as it ends. The
 * session is advanced one frame at a time and reports what happened. Meanwhile a watch follows the
 * player's car, so that flips made before a respawn still count. The loop ends when enough races
 * are done, when a stop is requested, or when a race cannot start or runs out of time. A summary
 * follows, and then the recording is written if one was asked for, while the session's scene still
 * exists.
 */
#include "Autoplay.h"

#include <chrono>
#include <cstdio>
#include <string>

#include "Core/AutoplaySession.h"
#include "StopRequest.h"
#include "Recorder.h"
#include "engine/input/TouchInput.h"
#include "Core/GameAssets.h"
#include "Core/GameConfig.h"
#include "Core/GameManager.h"
#include "Vehicle/AutopilotSeat.h"
#include "Vehicle/CarController.h"
#include "Vehicle/FlipModule.h"
#include "World/GameServices.h"
#include "World/Level.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"

namespace app {

namespace {

/// What the flip modules of one race counted.
struct FlipTally {
    int flips = 0;
    int boosts = 0;
};

/// The race of the moment, as the report needs it.
struct RaceWatch {
    FlipTally replaced;       // counted on cars of this race already replaced (respawns)
    engine::Ref<Tarvo::CarController> car;

    /// Flips and boosts of the current car and of those it replaced.
    FlipTally Tally() const {
        // With no car, or a car without the module, the counts kept so far are the whole tally.
        // Otherwise the two are added: 2 flips kept and 1 on the current car give 3.
        const Tarvo::FlipModule* module = car ? car->object().GetComponent<Tarvo::FlipModule>() : nullptr;
        if (module == nullptr) return replaced;
        return {replaced.flips + module->flipCount(), replaced.boosts + module->boostCount()};
    }
    /// Keeps the counts of a car replaced since the last frame (a respawn at the checkpoint).
    void Follow(Tarvo::CarController* current) {
        // A null car is ignored, so a frame without a player's car leaves the last one and its
        // counts in place.
        if (current == nullptr || current == car.get()) return;
        // Tally reads the old car, so it must run before `car` changes. The other way round, the
        // new car's counts would be added and the old one's lost.
        replaced = Tally();
        car = current;
    }
};

std::string LevelName() {
    Tarvo::Level* level = Tarvo::GameManager::currentLevel();
    return level != nullptr ? level->object().name() : std::string("(none)");
}

// Returns 0 while the assets or the config are not there yet. Run takes 0 as "not known" and asks
// again after the next frame.
int ListLength() {
    const Tarvo::GameServices& services = Tarvo::GameServices::Current();
    if (services.assets == nullptr || services.config == nullptr) return 0;
    return static_cast<int>(services.assets->levels(services.config->game).size());
}

}  // namespace

int Autoplay::Run(const std::function<void(engine::Scene&)>& build, int races, std::optional<Recording> record,
                  const std::string& recordPath, double raceLimit) {
    // Declared before the recorder, which hooks into this session's loop and scene, so the
    // recorder is also destroyed first.
    Tarvo::AutoplaySession session(build, raceLimit);
    std::optional<Recorder> recorder;
    // Made before the first Frame call, so the recording starts at frame one.
    if (record) recorder.emplace(std::move(*record), session.loop(), engine::TouchInput::Of(session.scene()));
    RaceWatch watch;
    int done = 0;
    int won = 0;

    const auto wallStart = std::chrono::steady_clock::now();
    bool stuck = false;
    // With `races` at 0 the loop keeps going until ListLength gives a real count, since the list
    // can be read only once the game has set up its services.
    while ((races == 0 || done < races) && !StopRequested()) {
        const Tarvo::AutoplaySession::Step step = session.Frame();
        watch.Follow(Tarvo::AutopilotSeat::PlayerCar());
        if (races == 0) races = ListLength();
        using Happening = Tarvo::AutoplaySession::Happening;
        if (step.happening == Happening::Won || step.happening == Happening::Lost) {
            const bool win = step.happening == Happening::Won;
            const Tarvo::Level* level = Tarvo::GameManager::currentLevel();
            const FlipTally tally = watch.Tally();
            std::printf("race %3d  %-10s  %7.2f s  %-7s  flips %2d  boosts %2d  diamonds %2d\n", done + 1,
                        LevelName().c_str(), step.raceTime, win ? "win" : "failure", tally.flips,
                        tally.boosts, level != nullptr ? level->currencyCount() : 0);
            // Flushed per race, so that progress shows at once even when the output goes to a pipe
            // or a file.
            std::fflush(stdout);
            ++done;
            if (win) ++won;
            watch = RaceWatch{};
            continue;
        }
        // Neither case can be recovered from here, so the line says where the car was and the run
        // ends. Without a chassis the position, angle and speed print as zeros.
        if (step.happening == Happening::NoStart || step.happening == Happening::Timeout) {
            const bool waiting = step.happening == Happening::NoStart;
            const engine::RigidBody* chassis = watch.car ? watch.car->rigidBody.get() : nullptr;
            const glm::vec2 at = chassis != nullptr ? chassis->position() : glm::vec2(0.0f);
            const glm::vec2 v = chassis != nullptr ? chassis->velocity() : glm::vec2(0.0f);
            std::printf("race %3d  %-10s  %7.2f s  %-7s  flips %2d  (car at %.1f, %.1f m, %.0f deg, %.1f m/s)\n",
                        done + 1, LevelName().c_str(), step.raceTime, waiting ? "no start" : "timeout",
                        watch.Tally().flips, static_cast<double>(at.x), static_cast<double>(at.y),
                        chassis != nullptr ? static_cast<double>(chassis->rotation()) : 0.0,
                        static_cast<double>(glm::length(v)));
            stuck = true;
            break;
        }
    }
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
    const double game = engine::Time::timeAsDouble();
    // The stuck race joins the total without being in `done`: 3 finished races, 2 of them won, and
    // a stuck fourth print "2 of 4". 600 s of game time in 12 s of wall time prints 50.0x.
    std::printf("Autoplay: %d of %d races won; %.1f s of game time in %.2f s of wall time (%.1fx real time).\n", won,
                done + (stuck ? 1 : 0), game, wall, wall > 0.0 ? game / wall : 0.0);
    if (recorder) {
        std::string error;
        if (!recorder->Finish(session.scene(), recordPath, error)) {
            std::fprintf(stderr, "tarvo: cannot write the recording: %s\n", error.c_str());
            return 1;
        }
        std::printf("Recorded %s\n", recordPath.c_str());
    }
    // A lost race or a stuck one gives 1. A race cut off by a stop request is in neither count and
    // does not change the result.
    return !stuck && won == done ? 0 : 1;
}

}  // namespace app
