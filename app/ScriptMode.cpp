/*
 * Parses a UI script, builds a scene for it and plays it there, recording the run if asked. Run
 * picks the setup: no window at all when headless without a screenshot, otherwise a window, which
 * is offscreen under --headless. Either way the script drives the game through a ScriptHost, whose
 * frame callback advances it by one fixed step. Play then wraps the recorder around the runner and
 * turns the outcome into the exit code. A script that cannot be parsed, or cannot be recorded
 * faithfully, is turned down before any scene exists.
 */
#include "ScriptMode.h"

#include <cstdio>
#include <memory>
#include <optional>

#include "CommandLine.h"
#include "Recorder.h"
#include "StopRequest.h"
#include "Script/ScriptParser.h"
#include "Script/ScriptRunner.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/Scene.h"
#include "engine/input/TouchInput.h"
#include "engine/platform/Application.h"
#include "engine/platform/Window.h"
#include "engine/render/Renderer.h"

namespace app {

namespace {

// Turns the outcome into an exit code: a failure prints its message to stderr and gives 1, a pass
// prints the command count to stdout and gives 0.
int Report(const Tarvo::Script& script, const Tarvo::ScriptResult& result) {
    if (!result.ok) {
        std::fprintf(stderr, "%s\n", result.message.c_str());
        return 1;
    }
    std::printf("%s: all %zu commands passed.\n", script.file.c_str(), script.commands.size());
    return 0;
}

/// A command that acts on the game otherwise than through the touch input (the save, the clock, the network,
/// the random source, a race's end): a replay, which plays back touches and frames only, could not follow it.
bool ActsBesideTouch(const Tarvo::ScriptCommand& c) {
    using Tarvo::ScriptVerb;
    switch (c.verb) {
        case ScriptVerb::Set:
        case ScriptVerb::Seed:
        case ScriptVerb::Clock:
        case ScriptVerb::Video:
        case ScriptVerb::Network:
        case ScriptVerb::Open:
        case ScriptVerb::Remote:
        case ScriptVerb::Type:
        case ScriptVerb::Key:
        case ScriptVerb::Screenshot: return true;
        // Race commands other than Win and Lose give false and so can be recorded.
        case ScriptVerb::Race: return c.race == Tarvo::ScriptRace::Win || c.race == Tarvo::ScriptRace::Lose;
        default: return false;
    }
}

/// Plays the script, recording it when asked; the recording is written once the script has run, passed or not.
int Play(const Tarvo::Script& script, engine::Scene& scene, engine::FrameLoop& loop, const Tarvo::ScriptHost& host,
         std::optional<Recording> record, const std::string& recordPath) {
    std::optional<Recorder> recorder;
    // Created before the runner plays anything, so that no frame or touch of the script comes
    // ahead of the recorder.
    if (record) recorder.emplace(std::move(*record), loop, engine::TouchInput::Of(scene));
    Tarvo::ScriptRunner runner(scene, host);
    const int result = Report(script, runner.Run(script));
    std::string error;
    // A failed write overrides the script's own result: even a script that passed then gives 1.
    if (recorder && !recorder->Finish(scene, recordPath, error)) {
        std::fprintf(stderr, "tarvo: cannot write the recording: %s\n", error.c_str());
        return 1;
    }
    if (recorder) std::printf("Recorded %s\n", recordPath.c_str());
    return result;
}

}  // namespace

int ScriptMode::Run(const CommandLine& cl, const std::function<void(engine::Scene&)>& build,
                    std::optional<Recording> record) {
    const Tarvo::ScriptParseResult parsed = Tarvo::ScriptParser::Load(cl.script);
    if (!parsed.script) {
        std::fprintf(stderr, "%s\n", parsed.error.c_str());
        return 2;
    }
    // A reference into `parsed`, which therefore has to live until Play has returned.
    const Tarvo::Script& script = *parsed.script;
    // Checked before a window or scene is made, so a refused script never starts and writes no
    // recording. The first command that does not fit is the one reported.
    if (record) {
        for (const Tarvo::ScriptCommand& c : script.commands) {
            if (!ActsBesideTouch(c)) continue;
            std::fprintf(stderr, "%sacts on the game beside the touch input: a replay could not follow it\n",
                         script.Where(c).c_str());
            return 2;
        }
    }
    const bool window = !cl.headless;
    engine::Scene scene;
    if (!window && !script.TakesScreenshot()) {
        scene.AddSystem<engine::AudioSystem>(engine::AudioSystemDef{.deviceName = {}, .output = false});
        build(scene);
        engine::FrameLoop loop(scene);
        Tarvo::ScriptHost host;
        host.frame = [&] {
            if (StopRequested()) return false;
            loop.Frame(1.0 / Tarvo::ScriptRunner::kFrameRate);
            return true;
        };
        return Play(script, scene, loop, host, std::move(record), cl.record);
    }

    engine::Window shell;
    // One window type serves both cases: under --headless it is offscreen, with fullscreen,
    // resizing and vsync all off.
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
    // Only a visible window gets an Application. The offscreen run steps the loop itself, and the
    // callbacks below tell the two cases apart by whether this is set.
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
    return Play(script, scene, loop, host, std::move(record), cl.record);
}

}  // namespace app
