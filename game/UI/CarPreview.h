// CarPreview: the equipped car turning in the frame of the garage and the shop, drawn by its own camera.
#pragma once

#include <array>
#include <memory>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"

namespace engine {
class Camera;
class Object;
class RenderTarget;
namespace ui {
class CanvasGroup;
class Image;
class RectTransform;
}  // namespace ui
}  // namespace engine

namespace Tarvo {

class CarBody;
class GameDatas;
struct UnlockableContentScriptable;

/// The screen the preview is laid out for; indexes the per-screen arrays.
enum class MenuType { SHOP = 0, GARAGE = 1 };

/// A display model only (no physics, no deformable tyres): the car model, its two wheels and its flag, built
/// from the catalogue's models on a stage far behind the race camera and on a layer of its own, which only
/// the preview's camera draws. That camera draws into a texture with a clear background, shown by the
/// container's picture over its backdrop and glow, so the car stands in the frame without a box around it.
/// The component sits on the stage: hidden, the stage and the container are inactive and nothing is drawn.
class CarPreview : public engine::Component {
public:
    /// The layer of the stage's models; the main camera stops drawing it when the preview wakes.
    static constexpr int kLayer = 20;

    // Authored.
    /// Mounting points: [0] the car model, [1] the front wheel, [2] the rear wheel.
    std::array<engine::Ref<engine::Object>, 3> m_meshParents;
    /// The framed container shown with the preview.
    engine::Ref<engine::Object> m_panelContainerParent;
    /// The container, moved per screen.
    engine::Ref<engine::ui::RectTransform> m_carContainerRect;
    engine::Ref<engine::ui::CanvasGroup> m_containerCanvasGroup;
    engine::Ref<engine::ui::Image> m_backImg;
    engine::Ref<engine::ui::Image> m_glowImg;
    /// The picture the preview's camera draws into.
    engine::Ref<engine::ui::Image> m_carImg;
    engine::Ref<engine::Camera> m_camera;
    /// Turned about y in a slow sway, so the near side (where the wheels are modelled) always faces the
    /// camera.
    engine::Ref<engine::Object> m_turntable;
    /// Per MenuType: the container's anchored position (canvas units), the backdrop's and the glow's colours.
    std::array<glm::vec2, 2> m_carPosesArray{};
    std::array<glm::vec4, 2> m_backColorArray{};
    std::array<glm::vec4, 2> m_glowColorArray{};
    /// Pixels of the camera's picture: 1.5 times the picture's canvas size at 1080 lines, so drawing it
    /// smaller smooths the model's edges (render targets are drawn without multisampling).
    glm::ivec2 m_renderSize{1320, 870};
    /// Degrees of yaw of the resting pose, the sway's half-width, and the s of one sway.
    float m_baseYaw = -30.0f;
    float m_swayYaw = 12.0f;
    float m_swayPeriod = 9.0f;

    void ShowPreview(MenuType menuType);
    void HidePreview();
    /// Moves and recolours the container for `menuType`: over 0.5 s (position) and 0.3 s (colours) when
    /// `showTween`, else at once.
    void ChangeCanvasPreview(MenuType menuType, bool showTween);
    /// Mounts the equipped body, wheel, flag and car, in that order.
    void SetCurrentEquippedGear();
    /// Mounts one item: a car (keeping the flag and the paint), a wheel (both at once), a flag, or a body
    /// (repaints the car with the equipped one). Effects show nothing here.
    void EquipUnlockableContent(const UnlockableContentScriptable& content);

    MenuType currentMenuType() const { return m_currentMenuType; }
    /// The mounted models: [0] car, [1] front wheel, [2] rear wheel, [3] flag (empty handles when not
    /// mounted).
    const std::array<engine::Ref<engine::Object>, 4>& meshes() const { return m_meshes; }
    /// Whether the container is shown.
    bool isShown() const;
    /// The texture the camera draws into (made on the first showing), or nullptr.
    const std::shared_ptr<engine::RenderTarget>& renderTarget() const { return m_target; }

    /// The stage under `root` and the container under `canvas` (draw it above the panels it serves),
    /// inactive.
    static CarPreview& Build(engine::Object& root, engine::Object& canvas);

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    void Stop();
    void ApplyPlace(MenuType menuType);
    engine::Object* Mount(const UnlockableContentScriptable& content, engine::Object* parent);
    void MountCar(const UnlockableContentScriptable& car);
    void MountWheels(const UnlockableContentScriptable& wheel);
    void MountFlag(const UnlockableContentScriptable& flag);
    void Paint();
    void EnsureTarget();

    std::array<engine::Ref<engine::Object>, 4> m_meshes;
    engine::Ref<CarBody> m_carBody;
    engine::Ref<engine::Object> m_flagParent;
    MenuType m_currentMenuType = MenuType::GARAGE;
    std::shared_ptr<engine::RenderTarget> m_target;
    float m_swayTime = 0.0f;
    engine::Tween m_fadeTween;
    engine::Tween m_moveTween;
    engine::Tween m_backTween;
    engine::Tween m_glowTween;
};

}  // namespace Tarvo
