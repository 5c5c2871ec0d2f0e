// The game's window on SDL2: a resizable landscape window with its GL context, or an offscreen surface.
#pragma once

#include <string>

#include <glm/glm.hpp>

#include "engine/platform/GraphicsContext.h"

struct SDL_Window;

namespace engine {

struct WindowDef {
    std::string title = "Tarvo";
    /// Pixels.
    int width = 1280;
    int height = 720;
    bool fullscreen = false;
    bool resizable = true;
    bool vsync = true;
    /// Renders without a display through SDL's offscreen driver (EGL on Mesa); set before the first Open.
    bool offscreen = false;
};

/// One window. Open() starts SDL's video on first use; a failure is a log line and isOpen() stays false, so the
/// caller can carry on with the null renderer.
class Window {
public:
    Window() = default;
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;
    ~Window();

    bool Open(const WindowDef& def = {});
    void Close();
    bool isOpen() const { return window_ != nullptr; }

    /// Drawable size in pixels (what the renderer fills).
    glm::ivec2 drawableSize() const;
    /// Window size in the pointer's coordinates (equal to drawableSize without display scaling).
    glm::ivec2 size() const;
    void SetFullscreen(bool on);
    bool fullscreen() const { return fullscreen_; }
    bool SetVsync(bool on);
    bool vsync() const { return vsync_; }
    bool offscreen() const { return def_.offscreen; }

    void SwapBuffers();
    SDL_Window* handle() const { return window_; }
    GraphicsContext& graphics() { return graphics_; }

private:
    WindowDef def_;
    SDL_Window* window_ = nullptr;
    GraphicsContext graphics_;
    bool fullscreen_ = false;
    bool vsync_ = false;
};

}  // namespace engine
