// A UI frame without GL: the frame's updates and tweens, layout and the draw list of 300 widgets, 20 tweens running.
#include <stdexcept>
#include <string>

#include <benchmark/benchmark.h>

#include "engine/core/HeadlessRunner.h"
#include "engine/core/Scene.h"
#include "engine/render/DrawList.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/UiTweens.h"

namespace {

using engine::Object;
using engine::Tweens;
namespace ui = engine::ui;

/// 10 panels of 9 buttons (rounded, shadowed, a label each) and 11 fill bars: 10 × (1 + 18 + 11) = 300 widgets.
/// 20 endless tweens: a pulse on 10 buttons, 5 fills and 5 sliding panels.
void BuildScreen(engine::Scene& scene) {
    Object& root = scene.CreateObject("Canvas");
    root.AddComponent<ui::Canvas>();
    root.AddComponent<ui::RectTransform>();
    // Counted by hand at each place that starts a tween and checked at the end, so a change to the
    // loops cannot quietly alter the load being measured.
    int tweens = 0;
    for (int p = 0; p < 10; ++p) {
        Object& panel = scene.CreateObject("Panel", &root);
        auto& rect = panel.AddComponent<ui::RectTransform>();
        // Panels 180 wide at steps of 190 leave gaps of 10. With the first at 20, the ten reach 20
        // + 9 * 190 + 180 = 1910, within the viewport's width of 1920.
        rect.Place({0.0f, 0.0f}, {20.0f + 190.0f * static_cast<float>(p), 40.0f}, {180.0f, 1000.0f});
        auto& back = panel.AddComponent<ui::Image>();
        back.cornerRadius = 24.0f;
        back.gradient = ui::GradientDirection::Vertical;
        // The 20 children of a panel need 9 * 60 + 11 * 24 of height plus 19 gaps of 4, which is
        // 880 of the panel's 1000.
        panel.AddComponent<ui::VerticalLayoutGroup>().spacing = 4.0f;
        if (p < 5) {
            // A loop count of -1 never ends and Yoyo runs back and forth, so the tween is still at
            // work however long the benchmark lasts. Moving a panel also moves the widgets under
            // it.
            ui::UiTweens::AnchorPosY(rect, 60.0f, 1.0f).SetLoops(-1, engine::LoopType::Yoyo);
            ++tweens;
        }
        for (int b = 0; b < 9; ++b) {
            Object& button = scene.CreateObject("Button", &panel);
            button.AddComponent<ui::RectTransform>().sizeDelta = {170.0f, 60.0f};
            auto& image = button.AddComponent<ui::Image>();
            image.cornerRadius = 20.0f;
            image.shadowColor = {0.0f, 0.0f, 0.0f, 0.4f};
            if (b == 0) {
                Tweens::Scale(button.transform(), 1.1f, 0.5f).SetLoops(-1, engine::LoopType::Yoyo);
                ++tweens;
            }
            Object& label = scene.CreateObject("Label", &button);
            label.AddComponent<ui::RectTransform>().Stretch();
            auto& text = label.AddComponent<ui::Text>();
            text.text = "Button " + std::to_string(b);
            text.fontSize = 32.0f;
            // Buttons 0, 3 and 6 of each panel get an outline, so 30 of the 90 labels are drawn
            // with one.
            text.outlineWidth = b % 3 == 0 ? 3.0f : 0.0f;
        }
        for (int f = 0; f < 11; ++f) {
            Object& bar = scene.CreateObject("Bar", &panel);
            bar.AddComponent<ui::RectTransform>().sizeDelta = {170.0f, 24.0f};
            auto& fill = bar.AddComponent<ui::Image>();
            fill.fillMethod = ui::FillMethod::Horizontal;
            fill.fillAmount = 0.5f;
            // The first bar of panels 0, 2, 4, 6 and 8 gives the five fill tweens.
            if (f == 0 && p % 2 == 0) {
                ui::UiTweens::Fill(fill, 1.0f, 0.7f).SetLoops(-1, engine::LoopType::Yoyo);
                ++tweens;
            }
        }
    }
    if (tweens != 20) throw std::logic_error("the screen should run 20 tweens");
}

void BM_UiFrame300Widgets20Tweens(benchmark::State& state) {
    engine::Scene scene;
    ui::UiSystem& ui = ui::UiSystem::Of(scene);
    ui.SetViewport({1920, 1080});
    BuildScreen(scene);
    engine::HeadlessRunner run(scene);
    engine::DrawList list;
    // Frames before the timing take the starts and the first layout out of the measurement.
    run.RunFrames(5);
    for (auto _ : state) {
        run.Frame();
        // Without the clear the list would grow from frame to frame, and the vertex counter below
        // would no longer describe a single frame.
        list.Clear();
        ui.Draw(list);
        benchmark::DoNotOptimize(list.vertices().data());
    }
    state.counters["widgets"] = static_cast<double>(ui.Layout().size());
    state.counters["vertices"] = static_cast<double>(list.vertices().size());
}
BENCHMARK(BM_UiFrame300Widgets20Tweens)->Unit(benchmark::kMicrosecond);

}  // namespace
