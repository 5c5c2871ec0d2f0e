#include "ScriptMode.h"

#include <cstdio>
#include <memory>
#include <optional>

#include "CommandLine.h"
#include "StopRequest.h"
#include "Script/ScriptParser.h"
#include "Script/ScriptRunner.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/Scene.h"
#include "engine/platform/Application.h"
#include "engine/platform/Window.h"
#include "engine/render/Renderer.h"

namespace app {

namespace {

int Report(const Tarvo::Script& script, const Tarvo::ScriptResult& result) {
    if (!result.ok) {
        std::fprintf(stderr, "%s\n", result.message.c_str());
        return 1;
    }
    std::printf("%s: all %zu commands passed.\n", script.file.c_str(), script.commands.size());
    return 0;
}

}  // namespace

int ScriptMode::Run(const CommandLine& cl, const std::function<void(engine::Scene&)>& build) {
    const Tarvo::ScriptParseResult parsed = Tarvo::ScriptParser::Load(cl.script);
    if (!parsed.script) {
        std::fprintf(stderr, "%s\n", parsed.error.c_str());
        return 2;
    }
    const Tarvo::Script& script = *parsed.script;
    const bool window = !cl.headless;
    engine::Scene scene;
    if (!window && !script.TakesScreenshot()) {
        build(scene);
        engine::FrameLoop loop(scene);
        Tarvo::ScriptHost host;
        host.frame = [&] {
            if (StopRequested()) return false;
            loop.Frame(1.0 / Tarvo::ScriptRunner::kFrameRate);
            return true;
        };
        Tarvo::ScriptRunner runner(scene, host);
        return Report(script, runner.Run(script));
    }

    engine::Window shell;
    if (!shell.Open({.width = cl.width, .height = cl.height, .fullscreen = cl.fullscreen && window,
                     .resizable = window, .vsync = window, .offscreen = !window})) {
        std::fprintf(stderr, "tarvo: no window could be opened for the script%s\n",
                     window ? "; try --headless" : "");
        return 1;
    }
    auto& renderer = scene.AddSystem<engine::Renderer>(scene, engine::RendererDef{.window = &shell});
    build(scene);
    engine::FrameLoop loop(scene);
    std::optional<engine::Application> application;
    if (window) application.emplace(shell, loop);
    Tarvo::ScriptHost host;
    host.frame = [&] {
        constexpr double kFrameTime = 1.0 / Tarvo::ScriptRunner::kFrameRate;
        if (application) return application->Step(kFrameTime);  // the shell quits on a stop signal
        if (StopRequested()) return false;
        loop.Frame(kFrameTime);
        return true;
    };
    host.screenshot = [&](const std::string& file) {
        // A window's frame is already presented; draw the moment again into the back buffer to read it.
        if (application) renderer.Render(1.0f);
        return renderer.ReadPixels().SavePng(file);
    };
    Tarvo::ScriptRunner runner(scene, host);
    return Report(script, runner.Run(script));
}

}  // namespace app
