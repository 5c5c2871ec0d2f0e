// MenuPilot: leads the game's menus as a player who only wants to race, through the real touch input.
#pragma once

#include <optional>

#include <glm/glm.hpp>

#include "engine/core/Event.h"

namespace engine {
class Scene;
}  // namespace engine

namespace Tarvo {

/// In the main menu it taps the start button once the menu takes clicks (closing a popup in the way first, and
/// going back to the menu from a panel an unlock led into); a race's result stays on screen for `kResultPause`
/// before it goes on to the menu with the next level. A press is released the next time `BeforeFrame` runs.
class MenuPilot {
public:
    /// s of game time the result stays on screen before the pilot leads on to the next race, as a player taps on.
    static constexpr double kResultPause = 1.0;

    explicit MenuPilot(engine::Scene& scene);
    ~MenuPilot();
    MenuPilot(const MenuPilot&) = delete;
    MenuPilot& operator=(const MenuPilot&) = delete;

    /// Before a frame: releases the last press, or presses the button that leads on.
    void BeforeFrame();
    /// After a frame: once the result has been shown long enough, the menu with the next level.
    void AfterFrame();

private:
    engine::Scene& m_scene;
    engine::Subscription m_startWatch;
    engine::Subscription m_endWatch;
    bool m_racing = false;
    bool m_ended = false;                 // raised by the end of a race, cleared by the next AfterFrame
    std::optional<glm::vec2> m_press;     // window pixels of a press to release
    double m_leaveAt = -1.0;              // game time to leave the result for the menu; -1: none
};

}  // namespace Tarvo
