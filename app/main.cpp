// tarvo: the game's executable.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "CommandLine.h"
#include "SandboxScenes.h"
#include "engine/core/HeadlessRunner.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/input/TouchInput.h"
#include "engine/platform/Application.h"
#include "engine/platform/Window.h"
#include "engine/render/Renderer.h"

namespace {

int RunHeadless(const app::CommandLine& cl) {
    const sandbox::SceneInfo* info = sandbox::FindScene(cl.scene);
    if (info == nullptr) {
        std::fprintf(stderr, "tarvo: no sandbox scene named '%s' (see --list-scenes)\n", cl.scene.c_str());
        return 2;
    }
    std::printf("Tarvo headless: the game itself is not built yet; running the sandbox scene '%s' for %lld frames.\n",
                info->name.c_str(), static_cast<long long>(cl.frames));
    engine::Scene scene;
    info->build(scene);
    engine::HeadlessRunner runner(scene);
    const auto start = std::chrono::steady_clock::now();
    runner.RunFrames(cl.frames);
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("Ran %lld frames (%.2f s of game time, %lld physics steps) over %zu objects in %.3f s of wall time.\n",
                static_cast<long long>(engine::Time::frameCount()), engine::Time::timeAsDouble(),
                static_cast<long long>(engine::Time::fixedStepCount()), scene.objectCount(), wall);
    return 0;
}

/// Feeds the shell's pointer to the scene's touch input.
engine::Subscription WireTouch(engine::Scene& scene) {
    engine::TouchInput& touch = engine::TouchInput::Of(scene);
    return engine::Application::onPointer.Join([&touch](engine::PointerAction action, glm::vec2 pixels) {
        switch (action) {
            case engine::PointerAction::Down: touch.PointerDown(pixels); break;
            case engine::PointerAction::Move: touch.PointerMove(pixels); break;
            case engine::PointerAction::Up: touch.PointerUp(pixels); break;
            case engine::PointerAction::Cancel: touch.Cancel(); break;
        }
    });
}

/// The scene in a window until it is closed, or offscreen up to the screenshot's time.
int RunWindow(const app::CommandLine& cl) {
    const sandbox::SceneInfo* info = sandbox::FindScene(cl.scene);
    if (info == nullptr) {
        std::fprintf(stderr, "tarvo: no sandbox scene named '%s' (see --list-scenes)\n", cl.scene.c_str());
        return 2;
    }
    const bool shot = !cl.screenshot.empty();
    engine::Window window;
    if (!window.Open({.width = cl.width, .height = cl.height, .fullscreen = cl.fullscreen && !shot,
                      .resizable = !shot, .vsync = !shot, .offscreen = shot})) {
        std::fprintf(stderr, "tarvo: no window could be opened; try --headless\n");
        return 1;
    }
    engine::Scene scene;
    const engine::Subscription touch = WireTouch(scene);
    auto& renderer = scene.AddSystem<engine::Renderer>(scene, engine::RendererDef{.window = &window});
    info->build(scene);
    engine::FrameLoop loop(scene);
    if (!shot) {
        engine::Application(window, loop).Run();
        return 0;
    }
    // Fixed 60 Hz frames, so the picture depends only on the scene and the time asked for.
    const auto frames = static_cast<std::int64_t>(std::llround(cl.at * 60.0));
    for (std::int64_t i = 0; i < std::max<std::int64_t>(frames, 1); ++i) loop.Frame(1.0 / 60.0);
    if (!renderer.ReadPixels().SavePng(cl.screenshot)) return 1;
    std::printf("Saved %s (%dx%d, scene '%s' at %.2f s).\n", cl.screenshot.c_str(), cl.width, cl.height,
                info->name.c_str(), engine::Time::timeAsDouble());
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    std::string error;
    const auto cl = app::CommandLine::Parse(std::vector<std::string>(argv + 1, argv + argc), error);
    if (!cl) {
        std::fprintf(stderr, "tarvo: %s\n", error.c_str());
        return 2;
    }
    if (cl->help) {
        std::fputs(app::CommandLine::Usage(), stdout);
        return 0;
    }
    if (cl->listScenes) {
        for (const auto& s : sandbox::Scenes()) std::printf("%-12s %s\n", s.name.c_str(), s.description.c_str());
        return 0;
    }
    if (cl->seed) engine::Random::Global().Seed(*cl->seed);
    if (!cl->headless) return RunWindow(*cl);
    return RunHeadless(*cl);
}
