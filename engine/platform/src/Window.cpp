#include "engine/platform/Window.h"

#include <SDL.h>

#include "engine/core/Log.h"

namespace engine {

namespace {
bool StartVideo(bool offscreen) {
    if (SDL_WasInit(SDL_INIT_VIDEO) != 0) return true;
    // Without a display SDL would fall back to its offscreen driver silently: choose it explicitly instead.
    if (offscreen) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        Log::Warning("Video unavailable: ", SDL_GetError());
        return false;
    }
    // SDL unloads the GL library with its last window; keeping our own reference keeps the driver (and the
    // function pointers libepoxy resolved) alive for the next window.
    if (SDL_GL_LoadLibrary(nullptr) != 0) Log::Warning("GL library unavailable: ", SDL_GetError());
    return true;
}
}  // namespace

Window::~Window() { Close(); }

bool Window::Open(const WindowDef& def) {
    Close();
    def_ = def;
    if (!StartVideo(def.offscreen)) return false;
    GraphicsContext::RequestAttributes();
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (def.resizable) flags |= SDL_WINDOW_RESIZABLE;
    window_ = SDL_CreateWindow(def.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, def.width,
                               def.height, flags);
    if (window_ == nullptr) {
        Log::Warning("Window unavailable: ", SDL_GetError());
        return false;
    }
    SDL_SetWindowMinimumSize(window_, 320, 180);
    if (!graphics_.Create(window_)) return true;  // a window without GL still pumps events; the renderer runs null
    Log::Debug("GL context: ", graphics_.description());
    SetVsync(def.vsync);
    if (def.fullscreen) SetFullscreen(true);
    return true;
}

void Window::Close() {
    graphics_.Destroy();
    if (window_ != nullptr) SDL_DestroyWindow(window_);
    window_ = nullptr;
}

glm::ivec2 Window::drawableSize() const {
    if (window_ == nullptr) return {def_.width, def_.height};
    int w = 0;
    int h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    return {w, h};
}

glm::ivec2 Window::size() const {
    if (window_ == nullptr) return {def_.width, def_.height};
    int w = 0;
    int h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    return {w, h};
}

void Window::SetFullscreen(bool on) {
    if (window_ == nullptr) return;
    // Desktop full screen keeps the display mode, so switching is quick and the pixels stay sharp.
    if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) == 0) fullscreen_ = on;
}

bool Window::SetVsync(bool on) {
    vsync_ = on && graphics_.SetVsync(true);
    if (!on) graphics_.SetVsync(false);
    return vsync_ == on;
}

void Window::SwapBuffers() {
    if (window_ != nullptr) SDL_GL_SwapWindow(window_);
}

}  // namespace engine
