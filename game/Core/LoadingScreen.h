// LoadingScreen: the boot scene's logo, progress bar and version while the main scene loads.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui

namespace Tarvo {

/// Fades the logo in, shows "v " and the version, and loads the main scene (build index 1) step by step, the bar
/// following the load's progress; the scene may activate once the progress reaches 0.9.
class LoadingScreen : public engine::Component {
public:
    // Authored.
    engine::Ref<engine::ui::Image> m_logo;
    engine::Ref<engine::ui::Image> m_progressBar;
    engine::Ref<engine::ui::Text> m_versionText;

protected:
    void Start() override;

private:
    engine::Routine Load();
};

}  // namespace Tarvo
