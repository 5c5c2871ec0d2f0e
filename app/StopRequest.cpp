/*
 * Turns a received stop signal into a yes or no, raising onQuit on the first yes only.
 */
#include "StopRequest.h"

#include "engine/platform/Application.h"
#include "engine/platform/StopSignal.h"

namespace app {

bool StopRequested() {
    static bool quit = false;
    if (engine::StopSignal::received() == 0) return false;
    if (!quit) {
        // Set before raising, so a handler that calls StopRequested itself does not raise onQuit
        // again.
        quit = true;
        engine::Application::onQuit.Raise();
    }
    return true;
}

}  // namespace app
