#include "Core/LoadingScreen.h"

#include "engine/core/SceneLoader.h"
#include "engine/platform/AppInfo.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace Tarvo {

namespace {
/// Real seconds of building per frame: most of a 60 Hz frame, so the bar still moves on a slow phone.
constexpr double kLoadBudget = 0.012;
}  // namespace

void LoadingScreen::Start() {
    if (engine::ui::Image* logo = m_logo.get()) {
        logo->color.a = 0.0f;
        engine::Tweens::To(
            logo->object(), [logo] { return logo->color.a; }, [logo](float a) { logo->color.a = a; }, 1.0f, 0.5f);
    }
    if (engine::ui::Text* version = m_versionText.get()) version->text = "v " + engine::AppInfo::Version();
    StartRoutine(Load());
}

engine::Routine LoadingScreen::Load() {
    co_await engine::NextFrame{};
    auto operation = engine::SceneLoader::Of(scene()).LoadAsync(1, kLoadBudget);
    if (!operation) co_return;
    operation->allowSceneActivation = false;
    while (!operation->isDone()) {
        if (engine::ui::Image* bar = m_progressBar.get()) bar->fillAmount = operation->progress();
        if (operation->progress() >= 0.9f) operation->allowSceneActivation = true;
        co_await engine::NextFrame{};
    }
}

}  // namespace Tarvo
