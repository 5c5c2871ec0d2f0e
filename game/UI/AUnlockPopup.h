// AUnlockPopup: the announcement that the player's rank has opened a part of the game (the garage, the tournaments).
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "UI/AClosablePopup.h"
#include "engine/core/Ref.h"

namespace engine {
class Object;
namespace ui {
class UiParticles;
}  // namespace ui
}  // namespace engine

namespace Tarvo {

class TriggerAnimator;

/// Showing restarts the opening burst and allows clicks; OK blocks clicks and plays "Close", whose end raises
/// onClosePopupAction (the main menu closes the popup and opens what was unlocked).
class AUnlockPopup : public AClosablePopup {
public:
    std::function<void()> onClosePopupAction;

    // Authored.
    engine::Ref<TriggerAnimator> m_animator;
    engine::Ref<engine::Object> m_blockClickGO;
    engine::Ref<engine::ui::UiParticles> m_openPS;
    engine::Ref<PushButton> m_okBtn;

    /// The end of the "Close" animation.
    void OnCloseAE();
    bool CanClick() const;

protected:
    void Awake() override;
    void OnShow() override;

    /// The popup's window under `root` (the popup's object), titled, with `badge` (a sprite of the sprite
    /// library) over `text`, the opening burst behind the badge, the OK button named `okName`, the pop
    /// animations and the click catcher.
    engine::Object& BuildWindow(engine::Object& root, const std::string& title, std::string_view badge,
                                const std::string& text, const std::string& okName);
};

}  // namespace Tarvo
