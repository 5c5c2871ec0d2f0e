// TournamentStartPanel: the start screen of a tournament race, over the nation's course.
#pragma once

#include "UI/AUIPanel.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/math/Curve.h"
#include "engine/tween/Tween.h"

namespace engine {
class Object;
namespace ui {
class Image;
class Text;
}
}  // namespace engine

namespace Tarvo {

/// Shown behind the fade once the map has loaded the drawn nation's level. Start runs the race under the HUD;
/// home stops it and goes back to the menu with the next level, behind the fade. Clicks are blocked while
/// hidden and for the first two frames of a showing.
class TournamentStartPanel : public AUIPanel {
public:
    // Authored.
    engine::Ref<PushButton> m_startButton;
    /// The start label, pulsing from scale 1 to 1.3 and back along the curve.
    engine::Ref<engine::Object> m_startTextRectTfm;
    engine::Curve m_startTextEaseCurve = engine::Curve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f);
    /// The panel's back button.
    engine::Ref<PushButton> m_homeButton;
    engine::Ref<engine::Object> m_blockClickGO;
    /// "<NATION> CUP", after the rival nation's flag.
    engine::Ref<engine::ui::Text> m_titleTxt;
    engine::Ref<engine::ui::Image> m_nationFlagImg;

    bool CanClick() const;
    /// Home: stops the race that waits and goes back to the menu behind the fade.
    void OnBackButtonPressed() override;
    bool OnBackAction() override { return false; }

    static TournamentStartPanel& Build(engine::Object& canvas);

protected:
    void Awake() override;
    void OnShow() override;
    void OnHide() override;

private:
    engine::Routine AllowClicks();
    void OnStart();

    engine::Tween m_startTextTween;
};

}  // namespace Tarvo
