// tarvo: the game's executable.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <future>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Autoplay.h"
#include "Recorder.h"
#include "Recording.h"
#include "Replay.h"
#include "CommandLine.h"
#include "FirstFrames.h"
#include "Screenshot.h"
#include "StopRequest.h"
#include "ScriptMode.h"
#include "Core/ApplicationManager.h"
#include "Core/GameBoot.h"
#include "Core/MainSceneManager.h"
#include "Core/SavePrinter.h"
#include "Core/SavedDatas.h"
#include "SandboxScenes.h"
#include "Services/ZTRemoteConfig.h"
#include "Vehicle/AutopilotSeat.h"
#include "World/Level.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/HeadlessRunner.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneLoader.h"
#include "engine/core/Time.h"
#include "engine/input/TouchInput.h"
#include "engine/platform/Application.h"
#include "engine/platform/Device.h"
#include "engine/platform/StopSignal.h"
#include "engine/platform/Storage.h"
#include "engine/platform/Window.h"
#include "engine/render/Font.h"
#include "engine/render/ProgramCache.h"
#include "engine/render/Renderer.h"

namespace {

// Set during static initialisation, before main runs, so the startup times printed below include
// the parsing of the command line. The steady clock keeps them right if the system's time is
// changed meanwhile.
const auto g_processStart = std::chrono::steady_clock::now();

double MillisecondsSinceStart() {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - g_processStart).count();
}

/// What a run builds: a sandbox scene, or the game (its boot scene, which loads the rest).
struct Startup {
    std::string name;
    std::function<void(engine::Scene&)> build;
    std::shared_ptr<Tarvo::GameConfig> config;  // the game's; none for a sandbox scene
};

/// Prints the remote choices once the configuration is initialised, with the time it took from process start.
engine::Subscription ReportRemoteChoices(const std::shared_ptr<Tarvo::GameConfig>& config) {
    // A sandbox scene has no configuration to wait for, so its caller gets an empty subscription.
    if (!config) return {};
    // Captures a raw pointer because the handler is stored in the configuration's own event: a
    // shared pointer there would form a cycle and keep the configuration alive for good.
    return config->onInitialized.Join([config = config.get()] {
        const Tarvo::GameSettings& g = config->game;
        std::printf("Remote settings in after %.0f ms: FakeMulti %d, RandomLevels %d, NewAI %d, PlayerFlip %d, "
                    "ButtonSkin %d, NewWinPanel %d, HoursBeforeLongLevels %d, Leaderboard %s, SkipItFeature %d, "
                    "level list %s\n",
                    MillisecondsSinceStart(), g.cohortFakeMulti, g.cohortRandomLevels, g.cohortNewAI,
                    g.cohortPlayerFlip, g.cohortButtonSkin, g.cohortNewWinPanel, g.hoursBeforeLongLevels,
                    g.useLeaderboard ? "on" : "off", g.skipItFeature, g.cohortLevelSize != 0 ? "long" : "short");
    });
}

/// Prints, once, how long the first opening of the main menu took from process start (startup_bench reads it).
engine::Subscription ReportMainMenu() {
    // The flag lives inside the handler, which must be mutable to set it; later openings of the
    // menu print nothing.
    return Tarvo::MainSceneManager::onMainMenuOpened.Join([reported = false]() mutable {
        if (reported) return;
        reported = true;
        std::printf("Main menu after %.0f ms\n", MillisecondsSinceStart());
        // Flushed at once, so that a program reading through a pipe gets the line while the game
        // is still running.
        std::fflush(stdout);
    });
}

// Resolves the command line to something that can be built: the named sandbox scene, or else the
// game with its content loaded. Nothing is returned on failure, with the reason already on stderr;
// the callers choose the exit code.
std::optional<Startup> ChooseStartup(const app::CommandLine& cl) {
    if (!cl.scene.empty()) {
        const sandbox::SceneInfo* info = sandbox::FindScene(cl.scene);
        if (info == nullptr) {
            std::fprintf(stderr, "tarvo: no sandbox scene named '%s' (see --list-scenes)\n", cl.scene.c_str());
            return std::nullopt;
        }
        return Startup{info->name, info->build, nullptr};
    }
    Tarvo::GameBoot::Content content;
    const Tarvo::ContentResult loaded = Tarvo::GameBoot::LoadContent(content);
    if (!loaded.ok()) {
        std::fprintf(stderr, "tarvo: cannot start: %s\n", loaded.error.c_str());
        return std::nullopt;
    }
    // Only the game gets this far, so a --level given along with a sandbox scene is not checked.
    if (!cl.level.empty() && !content.assets->HasLevel(cl.level)) {
        std::fprintf(stderr, "tarvo: cannot start: --level %s: no such level in content/catalogue.json (e.g. %s)\n",
                     cl.level.c_str(), content.assets->levels(content.config->game).front().c_str());
        return std::nullopt;
    }
    // Has to come before the returned `build` is called, since that loads the scene "Boot" by
    // name.
    Tarvo::GameBoot::RegisterScenes(content);
    return Startup{"the game", [](engine::Scene& scene) { engine::SceneLoader::Of(scene).Load("Boot"); },
                   content.config};
}

int RunHeadless(const app::CommandLine& cl, const Startup& startup) {
    std::printf("Tarvo headless: running %s for %lld frames.\n", startup.name.c_str(),
                static_cast<long long>(cl.frames));
    // Both reports are joined before the scene is built, so that an event raised during the build
    // is printed too.
    const engine::Subscription report = ReportRemoteChoices(startup.config);
    const engine::Subscription menu = ReportMainMenu();
    engine::Scene scene;
    scene.AddSystem<engine::AudioSystem>(engine::AudioSystemDef{.deviceName = {}, .output = false});
    startup.build(scene);
    engine::HeadlessRunner runner(scene);
    // Started after the build, so the wall time covers the frames alone and not the loading.
    const auto start = std::chrono::steady_clock::now();
    // A stop signal only ends the loop early: the summary is still printed, and ExitCode turns the
    // signal into the exit code.
    for (std::int64_t i = 0; i < cl.frames && !app::StopRequested(); ++i) runner.Frame();
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("Ran %lld frames (%.2f s of game time, %lld physics steps) over %zu objects in %.3f s of wall time.\n",
                static_cast<long long>(engine::Time::frameCount()), engine::Time::timeAsDouble(),
                static_cast<long long>(engine::Time::fixedStepCount()), scene.objectCount(), wall);
    return 0;
}

/// Feeds the shell's pointer to the scene's touch input.
engine::Subscription WireTouch(engine::Scene& scene) {
    // The handler keeps this reference, so the subscription must not outlive the scene. RunWindow
    // declares it after the scene, which destroys it first.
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

/// The scene in a window until it is closed, or offscreen up to the screenshot's time. The window opens while
/// `chosen` is still being made.
int RunWindow(const app::CommandLine& cl, std::future<std::optional<Startup>>& chosen, std::optional<app::Recording> record) {
    const bool shot = !cl.screenshot.empty();
    engine::ProgramCache::SetFolder(engine::Storage::DataFolder() / "shaders");
    engine::Window window;
    // For a picture the window is offscreen and fixed in size, with vsync off so that its frames
    // do not wait for a display.
    if (!window.Open({.width = cl.width, .height = cl.height, .fullscreen = cl.fullscreen && !shot,
                      .resizable = !shot, .vsync = !shot, .offscreen = shot})) {
        std::fprintf(stderr, "tarvo: no window could be opened; try --headless\n");
        // The startup is left uncollected here. The future comes from std::async, so its
        // destructor in main still waits for the loading thread to end.
        return 1;
    }
    // Waits for the loading thread, and rethrows here anything it threw. The result can be taken
    // only once.
    const std::optional<Startup> chosenStartup = chosen.get();
    // The message is already printed. An unknown --scene is a command line error and gives 2;
    // content that does not load, or an unknown --level, gives 1.
    if (!chosenStartup) return cl.scene.empty() ? 1 : 2;
    const Startup& startup = *chosenStartup;
    const engine::Subscription menu = ReportMainMenu();
    engine::Scene scene;
    const engine::Subscription touch = WireTouch(scene);
    auto& renderer = scene.AddSystem<engine::Renderer>(scene, engine::RendererDef{.window = &window});
    startup.build(scene);
    if (cl.autopilot) Tarvo::AutopilotSeat::Install(scene, true);
    engine::FrameLoop loop(scene);
    if (!shot) {
        engine::SceneLoader::UseRealTimeBudgets(true);
        const app::FirstFrames firstFrames(g_processStart);
        engine::Application application(window, loop);
        // Lets the game itself ask to close. The handler refers to `application`, so it is
        // declared after it and goes first.
        const engine::Subscription quit = Tarvo::ApplicationManager::onQuitRequested.Join([&] { application.Quit(); });
        std::optional<app::Recorder> recorder;
        // Attached after the build but before Run, so that the recording has the loop's frames
        // from the first one on.
        if (record) recorder.emplace(std::move(*record), loop, engine::TouchInput::Of(scene));
        application.Run();
        std::string error;
        // Written once the loop has ended, while the scene it needs is still alive. A failed write
        // makes the whole run give 1.
        if (recorder && !recorder->Finish(scene, cl.record, error)) {
            std::fprintf(stderr, "tarvo: cannot write the recording: %s\n", error.c_str());
            return 1;
        }
        return 0;
    }
    // Without --after-flip the wait counts as reached and no frames run here. With it, the time in
    // `cl.at` is counted from the flip rather than from the start.
    const app::Screenshot::Wait flip = cl.afterFlip ? app::Screenshot::UntilFirstFlip(loop) : app::Screenshot::Wait::Reached;
    if (flip == app::Screenshot::Wait::NoDriver) {
        std::fprintf(stderr,
                     "tarvo: --after-flip needs the autopilot at the wheel (--autopilot, or --scene drive): no picture\n");
        return 1;
    }
    if (flip == app::Screenshot::Wait::TimedOut) {
        std::fprintf(stderr, "tarvo: no flip within %.0f s of game time: no picture\n", app::Screenshot::kFlipWaitLimit);
        return 1;
    }
    // The stop is tested first, so a flip wait that was stopped runs no further frames. Otherwise
    // the seconds become 60 Hz frames, 2.5 s giving 150; rounding keeps a product just under a
    // whole number from losing a frame. A time of 0 still runs one frame, so there is a picture to
    // read.
    if (flip == app::Screenshot::Wait::Stopped ||
        !app::Screenshot::RunFrames(loop, static_cast<std::int64_t>(std::llround(cl.at * 60.0)))) {
        std::fprintf(stderr, "tarvo: stopped before the picture\n");
        return 1;
    }
    if (!renderer.ReadPixels().SavePng(cl.screenshot)) return 1;
    std::printf("Saved %s (%dx%d, %s at %.2f s).\n", cl.screenshot.c_str(), cl.width, cl.height,
                startup.name.c_str(), engine::Time::timeAsDouble());
    return 0;
}

/// The exit code of a run: 128 + the signal's number when a stop signal ended it (as a shell reports it).
int ExitCode(int code) {
    // The signal outranks the run's own result, be it success or failure: SIGINT, number 2, gives
    // 130.
    const int signal = engine::StopSignal::received();
    return signal != 0 ? 128 + signal : code;
}

}  // namespace

// Settles the process-wide state first and then hands over to one run mode. The order matters: a
// replay rewrites the command line before its options are applied, and the seed, network, data
// folder and remote overrides are in place before content is loaded. The modes are then tried in
// turn: window or picture, replay, script, autoplay and plain headless. Help, the scene list and
// the save print return before any of them.
int main(int argc, char** argv) {
    // Every run mode polls it between frames and ends as on quit.
    engine::StopSignal::Install();
    std::string error;
    auto cl = app::CommandLine::Parse(std::vector<std::string>(argv + 1, argv + argc), error);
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
    std::optional<app::Recording> replay;
    if (!cl->replay.empty()) {
        replay = app::Recording::Load(cl->replay, error);
        // Prepare changes the command line itself, so it has to run before the options below are
        // read. Either step failing leaves its reason in `error`.
        if (!replay || !app::Replay::Prepare(*replay, *cl, error)) {
            std::fprintf(stderr, "tarvo: cannot replay: %s\n", error.c_str());
            return 2;
        }
    }
    if (cl->seed) engine::Random::Global().Seed(*cl->seed);
    // Races that must come out the same everywhere do not hang on this machine's network; a recorded run has
    // the network its replay will have.
    if (cl->noNetwork || cl->autoplay || replay || !cl->record.empty()) {
        // Without --no-network this reports the network as reachable even on a machine that is
        // offline, which is what makes such runs agree.
        engine::Device::SetNetworkReachable(!cl->noNetwork);
    }
    // A replay keeps the folder Prepare made for it. Following --data-dir here would make it play
    // on another save, and that folder would then be deleted after the run.
    if (!cl->dataDir.empty() && !replay) engine::Storage::SetDataFolder(cl->dataDir);
    if (cl->printSave) return Tarvo::SavePrinter::Print(Tarvo::SavedDatas::path(), "tarvo");
    for (const auto& [key, value] : cl->remote) Tarvo::ZTRemoteConfig::AddOverride(key, value);
    // Set, like the overrides above, before the loading thread starts, so that the thread never
    // reads them while they change.
    Tarvo::MainSceneManager::firstLevel = cl->level;
    Tarvo::Level::pictureEnviro = cl->enviro;
    // Seeds the random source and freezes the clock before anything of the game reads them.
    std::optional<app::Recording> record;
    if (!cl->record.empty()) record = app::Recording::Begin(*cl);
    // Live window and picture alike take this path, the only one that loads on a second thread;
    // the other modes load on this one, further down.
    if (!replay && cl->script.empty() && !cl->autoplay && !cl->headless) {
        // Opening the window loads the GL driver, tens of milliseconds: the content is read and checked, and the
        // font rasterised with its atlases composed for the first frame, meanwhile.
        std::future<std::optional<Startup>> chosen = std::async(std::launch::async, [&cl] {
            // The async policy forces a thread of its own; the default policy could put the work
            // off until wait() and gain nothing.
            std::future<void> font = std::async(std::launch::async, [] {
                if (const auto f = engine::Font::Default()) {
                    for (int level = 0; level < f->levelCount(); ++level) f->atlas(level)->image();
                }
            });
            std::optional<Startup> startup = ChooseStartup(*cl);
            // Once the startup can be collected the font work is over too, so the first frame does
            // not compete with it.
            font.wait();
            return startup;
        });
        // `chosen` is passed by reference and stays owned here, so on every return the thread has
        // ended before `cl`, which it reads by reference, is destroyed.
        return ExitCode(RunWindow(*cl, chosen, std::move(record)));
    }
    const std::optional<Startup> startup = ChooseStartup(*cl);
    if (!startup) return cl->scene.empty() ? 1 : 2;
    if (replay) {
        const int result = app::Replay::Run(startup->build, *replay);
        std::error_code ignored;
        // Done after the run, which plays in this folder. The error_code overload does not throw
        // on a file system error, so a folder that cannot be removed leaves the replay's result as
        // it was.
        std::filesystem::remove_all(engine::Storage::DataFolder(), ignored);  // the replay's own scratch folder
        return ExitCode(result);
    }
    if (!cl->script.empty()) return ExitCode(app::ScriptMode::Run(*cl, startup->build, std::move(record)));
    if (cl->autoplay) return ExitCode(app::Autoplay::Run(startup->build, *cl->autoplay, std::move(record), cl->record));
    // What remains is --headless with no replay, script or autoplay.
    return ExitCode(RunHeadless(*cl, *startup));
}
