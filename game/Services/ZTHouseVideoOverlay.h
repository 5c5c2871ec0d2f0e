// ZTHouseVideoOverlay: the house rewarded video on screen: a full-screen overlay with a countdown and a close button.
#pragma once

#include "Services/ZTHouseVideoPresenter.h"
#include "engine/core/Ref.h"

namespace engine {
class Object;
class Scene;
namespace ui {
class Text;
}
}  // namespace engine

namespace Tarvo {

/// Built in the scene when the video opens and removed when it closes. It sits above every other canvas and
/// catches every touch while it shows; its close button ends the video early (no reward).
class ZTHouseVideoOverlay final : public ZTHouseVideoPresenter {
public:
    explicit ZTHouseVideoOverlay(engine::Scene& scene) : m_scene(&scene) {}
    ~ZTHouseVideoOverlay() override;

    void Open(float durationSeconds) override;
    void ShowCountdown(int secondsLeft) override;
    void Close() override;

    /// The overlay's root while it shows.
    engine::Object* root() const { return m_root.get(); }

private:
    engine::Scene* m_scene;
    engine::Ref<engine::Object> m_root;
    engine::Ref<engine::ui::Text> m_countdown;
};

}  // namespace Tarvo
