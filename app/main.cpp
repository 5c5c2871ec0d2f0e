// tarvo: the game's executable.
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "CommandLine.h"
#include "SandboxScenes.h"
#include "engine/core/HeadlessRunner.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"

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
    if (!cl->headless) {
        std::puts("Tarvo: the window is not built yet; running headless instead.");
    }
    return RunHeadless(*cl);
}
