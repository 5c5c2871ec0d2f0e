/*
 * Times two moments of start-up by listening to the menu-opened and frame-presented events.
 * Opening the menu only sets a flag, and the next presented frame prints the time. Once both lines
 * are out, it stops listening for frames.
 */
#include "FirstFrames.h"

#include <cstdio>

#include "Core/GameManager.h"
#include "Core/MainSceneManager.h"
#include "World/Level.h"
#include "engine/platform/Application.h"

namespace app {

// The callbacks capture `this`, so the object must stay where it was built for as long as it
// listens.
FirstFrames::FirstFrames(std::chrono::steady_clock::time_point processStart)
    : start_(processStart),
      opened_(Tarvo::MainSceneManager::onMainMenuOpened.Join([this] { menuOpen_ = true; })),
      presented_(engine::Application::onPresented.Join([this] { Presented(); })) {}

double FirstFrames::Milliseconds() const {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start_).count();
}

void FirstFrames::Presented() {
    if (menuOpen_ && !menuShown_) {
        menuShown_ = true;
        std::printf("Main menu on screen after %.0f ms\n", Milliseconds());
    }
    const Tarvo::GameManager* manager = Tarvo::GameManager::Instance();
    const Tarvo::Level* level = manager != nullptr ? manager->level() : nullptr;
    // `manager` needs no test of its own, since a non-null level was read through it.
    if (!raceShown_ && level != nullptr && !manager->loading() && level->vehicle() != nullptr) {
        raceShown_ = true;
        std::printf("Race on screen after %.0f ms\n", Milliseconds());
    }
    if (menuShown_ && raceShown_) presented_.Reset();
    std::fflush(stdout);
}

}  // namespace app
