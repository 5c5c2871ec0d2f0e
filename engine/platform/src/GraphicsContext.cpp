/*
 * Owns the GL context of a window and adapts shaders to it. RequestAttributes has to run before
 * the window is made, since SDL picks the window's pixel format from these values; Create then
 * makes the context current and records whether it is GLES. AdaptShader uses that to rewrite
 * desktop shader headers.
 */
#include "engine/platform/GraphicsContext.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include "engine/core/Log.h"

namespace engine {

namespace {
GraphicsContext* current = nullptr;
// Grows by one with each successful Create and never on Destroy, so a changed value tells that a
// new context was made.
unsigned generation = 0;
constexpr std::string_view kDesktopVersion = "#version 330 core";
}  // namespace

GraphicsContext::~GraphicsContext() { Destroy(); }

void GraphicsContext::RequestAttributes() {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    // The renderer draws the screen into a target of its own with depth and resolves it into the window: a depth
    // buffer here would only take memory (3.5 MB at 1280x720 in a software driver).
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
}

bool GraphicsContext::Create(SDL_Window* window) {
    Destroy();
    context_ = SDL_GL_CreateContext(window);
    if (context_ == nullptr) {
        Log::Warning("GL context unavailable: ", SDL_GetError());
        return false;
    }
    SDL_GL_MakeCurrent(window, context_);
    // epoxy and glGetString ask the current context, so both must come after SDL_GL_MakeCurrent.
    es_ = !epoxy_is_desktop_gl();
    auto text = [](GLenum name) {
        const auto* s = reinterpret_cast<const char*>(glGetString(name));
        return std::string(s != nullptr ? s : "?");
    };
    description_ = text(GL_VENDOR) + " / " + text(GL_RENDERER) + " / " + text(GL_VERSION);
    current = this;
    ++generation;
    return true;
}

void GraphicsContext::Destroy() {
    if (context_ == nullptr) return;
    // Another instance may have become current since; its entry is then left alone.
    if (current == this) current = nullptr;
    SDL_GL_DeleteContext(context_);
    context_ = nullptr;
}

// Acts on the current context, so call it after Create; false means the driver refused the
// interval.
bool GraphicsContext::SetVsync(bool on) { return SDL_GL_SetSwapInterval(on ? 1 : 0) == 0; }

GraphicsContext* GraphicsContext::Current() { return current; }

unsigned GraphicsContext::Generation() { return generation; }

std::string GraphicsContext::AdaptShader(std::string_view source) const { return AdaptShader(source, es_); }

std::string GraphicsContext::AdaptShader(std::string_view source, bool es) {
    std::string out(source);
    if (!es) return out;
    const auto at = out.find(kDesktopVersion);
    if (at != std::string::npos) {
        // ES fragment shaders have no default float precision, so it is declared right after the
        // version line. Source without the exact desktop version text is returned unchanged.
        out.replace(at, kDesktopVersion.size(), "#version 300 es\nprecision highp float;\nprecision highp int;");
    }
    return out;
}

}  // namespace engine
