// The sprite library's start-up costs on the shipped content: registering every name at boot, and making every
// picture: drawn through the renderer (offscreen, Mesa's software rasteriser), or loaded from the kept copies.
#include <benchmark/benchmark.h>

#include <chrono>

#include "Core/GameBoot.h"
#include "TempDataFolder.h"
#include "UI/IconPainter.h"
#include "UI/IconStudio.h"
#include "UI/SpriteLibrary.h"
#include "engine/platform/GraphicsContext.h"
#include "engine/platform/Window.h"

namespace {

using Tarvo::SpriteLibrary;

/// The shipped content, loaded once; every benchmark fills the library from it again.
const Tarvo::GameBoot::Content& Shipped() {
    static const Tarvo::GameBoot::Content content = [] {
        Tarvo::GameBoot::Content c;
        Tarvo::GameBoot::LoadContent(c);
        return c;
    }();
    return content;
}

bool OpenGl(engine::Window& window, benchmark::State& state) {
    if (window.Open({.width = 64, .height = 64, .resizable = false, .vsync = false, .offscreen = true}) &&
        engine::GraphicsContext::Current() != nullptr)
        return true;
    state.SkipWithError("no offscreen GL context");
    return false;
}

/// What boot pays: every name registered and checked, no picture made.
void BM_FillSpriteNames(benchmark::State& state) {
    const auto& c = Shipped();
    for (auto _ : state) benchmark::DoNotOptimize(SpriteLibrary::Fill(*c.config, *c.assets));
    state.counters["sprites"] = static_cast<double>(SpriteLibrary::Names().size());
}
BENCHMARK(BM_FillSpriteNames)->Unit(benchmark::kMicrosecond);

/// Every picture made: argument 0 draws them all (no kept copies), 1 loads them from the copies a first run kept.
void BM_MakeEveryPicture(benchmark::State& state) {
    engine::Window window;
    if (!OpenGl(window, state)) return;
    const auto& c = Shipped();
    Tarvo::Fixtures::TempDataFolder folder;
    const bool kept = state.range(0) == 1;
    SpriteLibrary::SetCacheFolder(kept ? folder.path() / "icons" : std::filesystem::path{});
    if (kept) {
        SpriteLibrary::Fill(*c.config, *c.assets);
        SpriteLibrary::MakePending(std::chrono::hours(1));
    }
    for (auto _ : state) {
        SpriteLibrary::Fill(*c.config, *c.assets);
        SpriteLibrary::MakePending(std::chrono::hours(1));
    }
    state.counters["sprites"] = static_cast<double>(SpriteLibrary::Names().size());
    SpriteLibrary::SetCacheFolder({});
}
BENCHMARK(BM_MakeEveryPicture)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

/// The parts of one item picture: the studio (a scene and the renderer's shader), building and hashing the
/// subject (what a kept copy costs before it is read), and drawing it.
void BM_StudioSetup(benchmark::State& state) {
    engine::Window window;
    if (!OpenGl(window, state)) return;
    for (auto _ : state) Tarvo::IconStudio studio(SpriteLibrary::kIconSize);
}
BENCHMARK(BM_StudioSetup)->Unit(benchmark::kMillisecond);

void BM_CarPicture(benchmark::State& state) {
    engine::Window window;
    if (!OpenGl(window, state)) return;
    Shipped();
    Tarvo::IconStudio studio(SpriteLibrary::kIconSize);
    const Tarvo::IconRecipe car{.subject = Tarvo::IconRecipe::Subject::Car, .model = "Car_Jeep", .wheel = "Wheel_Standard"};
    for (auto _ : state) {
        if (state.range(0) == 0) benchmark::DoNotOptimize(studio.ContentHash(car));
        else benchmark::DoNotOptimize(studio.Draw(car));
    }
}
BENCHMARK(BM_CarPicture)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_PaintGenericIcons(benchmark::State& state) {
    for (auto _ : state) {
        for (const auto name : Tarvo::IconPainter::Names()) benchmark::DoNotOptimize(Tarvo::IconPainter::Paint(name, SpriteLibrary::kIconSize));
    }
}
BENCHMARK(BM_PaintGenericIcons)->Unit(benchmark::kMillisecond);

}  // namespace
