/*
 * Keeps the last requested address and passes it to SDL_OpenURL when a desktop video driver is
 * running.
 */
#include "engine/platform/Browser.h"

#include <SDL.h>

#include "engine/core/Log.h"

namespace engine {

namespace {

std::string& LastRequested() {
    static std::string url;
    return url;
}

bool HasDesktop() {
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0) return false;
    const char* driver = SDL_GetCurrentVideoDriver();
    const std::string_view name = driver != nullptr ? driver : "";
    return name != "offscreen" && name != "dummy";
}

}  // namespace

bool Browser::OpenUrl(std::string_view url) {
    LastRequested() = url;
    // Without a desktop the request counts as a success, though nothing is opened.
    if (!HasDesktop()) return true;
    // Uses the stored copy because SDL needs a null-terminated string, which a string_view does
    // not promise.
    if (SDL_OpenURL(LastRequested().c_str()) == 0) return true;
    Log::Debug("Could not open the page ", url, ": ", SDL_GetError());
    return false;
}

const std::string& Browser::lastRequested() { return LastRequested(); }

void Browser::ClearHistory() { LastRequested().clear(); }

}  // namespace engine
