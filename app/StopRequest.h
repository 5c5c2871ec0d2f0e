// StopRequest: how every run mode of the executable notices a stop signal between two frames.
#pragma once

namespace app {

/// True once SIGINT or SIGTERM has arrived (engine::StopSignal). The first time, it quits as closing the window
/// does: engine::Application::onQuit, on which the game saves.
bool StopRequested();

}  // namespace app
