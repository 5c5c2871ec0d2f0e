// The OpenGL context of a window: OpenGL 3.3 core on desktops, with shaders kept within OpenGL ES 3.0.
#pragma once

#include <string>
#include <string_view>

struct SDL_Window;

namespace engine {

/// Owns one GL context made current on its window. At most one context lives at a time; Current() tells the
/// renderer whether it may issue GL calls (without one it runs its null form).
class GraphicsContext {
public:
    GraphicsContext() = default;
    GraphicsContext(const GraphicsContext&) = delete;
    GraphicsContext& operator=(const GraphicsContext&) = delete;
    ~GraphicsContext();

    /// Asks SDL for a 3.3 core, double-buffered context with a depth buffer; call before creating the window.
    static void RequestAttributes();
    /// Creates the context on `window` and makes it current. False (and one log line) on failure.
    bool Create(SDL_Window* window);
    void Destroy();
    /// Vertical sync on or off; false if the driver refused.
    bool SetVsync(bool on);

    /// The live context, or nullptr.
    static GraphicsContext* Current();
    /// Counts contexts created in this process: GPU objects made under an earlier one are gone with it.
    static unsigned Generation();
    /// Whether the context runs OpenGL ES (phones) rather than desktop OpenGL.
    bool isEs() const { return es_; }
    /// "vendor / renderer / version" of the driver.
    const std::string& description() const { return description_; }

    /// Turns a shader written for `#version 330 core` into the dialect of this context: on ES the version line
    /// becomes `#version 300 es` followed by default precisions. Sources must use only what both dialects share.
    std::string AdaptShader(std::string_view source) const;
    static std::string AdaptShader(std::string_view source, bool es);

private:
    void* context_ = nullptr;
    bool es_ = false;
    std::string description_;
};

}  // namespace engine
