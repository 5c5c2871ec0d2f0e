// LeaderboardPanel: the world ranking after a win: the board unrolls, the player's row climbs, continue leads on.
#pragma once

#include "UI/AUIPanel.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"

namespace engine {
class Object;
namespace ui {
class RectTransform;
class Text;
}  // namespace ui
}  // namespace engine

namespace Tarvo {

class CustomLeaderboardUI;
class Leaderboard;

/// Opened by the win screen when the world ranking is switched on; continue leads to the bonus cards, which
/// become the root panel. Going back does nothing: continue is the way on.
class LeaderboardPanel : public AUIPanel {
public:
    // Authored.
    engine::Ref<Leaderboard> m_leaderboard;
    /// Clips the board while it unrolls; its full height is the board's.
    engine::Ref<engine::ui::RectTransform> m_bannerMask;
    engine::Ref<engine::ui::RectTransform> m_board;
    engine::Ref<CustomLeaderboardUI> m_customLeaderboardUI;
    engine::Ref<PushButton> m_continueButton;
    engine::Ref<engine::ui::Text> m_continueText;
    /// Full-screen catcher that swallows touches once continue is pressed.
    engine::Ref<engine::Object> m_blockClick;

    /// Rows climbed per showing: 40 in a tournament, 20 otherwise.
    void SetLeaderboardType();
    void OnContinue();
    bool OnBackAction() override { return false; }

    /// The panel under `canvas`, inactive.
    static LeaderboardPanel& Build(engine::Object& canvas);

protected:
    void Awake() override;
    void OnShow() override;
    void OnHide() override;

private:
    engine::Routine ShowContinue();
    engine::Routine Continue();
    void BlockClicks(bool block);

    engine::Tween m_banner;
    engine::Tween m_continueFade;
    bool m_leaving = false;
};

}  // namespace Tarvo
