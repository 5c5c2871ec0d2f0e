/*
 * Renders a car on a remote stage into a texture and shows that texture in a menu container. Build
 * creates both halves; EquipUnlockableContent swaps the models on the turntable, which Update
 * sways. ShowPreview links the halves through a render target and fades the container in,
 * ChangeCanvasPreview moves and recolours it for another menu, and HidePreview fades it out and
 * deactivates both halves. The container's active flag is what isShown reports, and the
 * transitions share four tween handles.
 */
#include "UI/CarPreview.h"

#include <cmath>
#include <numbers>

#include "Core/GameDatas.h"
#include "Core/UnlockableContentScriptable.h"
#include "UI/UiBuilder.h"
#include "Vehicle/CarBody.h"
#include "Vehicle/Models/VehicleLayout.h"
#include "World/GameServices.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/Texture.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTweens.h"

namespace Tarvo {

namespace {

/// The fade of the whole preview, and the container's move and recolouring between screens, s.
constexpr float kFadeDuration = 0.3f;
constexpr float kMoveDuration = 0.5f;
constexpr float kColorDuration = 0.3f;

// Empties the reference too, so the slot holds nothing even if no new mesh follows.
void DestroyMesh(engine::Ref<engine::Object>& mesh) {
    if (engine::Object* o = mesh.get()) o->Destroy();
    mesh = {};
}

}  // namespace

bool CarPreview::isShown() const { return ActiveSelf(m_panelContainerParent); }

void CarPreview::Awake() {
    // The main camera drops the preview's layer and the preview camera draws nothing else, so the
    // staged car appears in the picture alone.
    if (engine::Camera* main = engine::Camera::Main(scene())) main->cullingMask &= ~(1u << kLayer);
}

// Loads the current gear while hidden, then deactivates the object, which also stops Update until
// ShowPreview.
void CarPreview::Start() {
    // ShowPreview may have run already; deactivating now would switch off the stage behind a
    // visible picture.
    if (isShown()) return;
    SetCurrentEquippedGear();
    object().SetActive(false);
}

void CarPreview::Update() {
    engine::Object* turntable = m_turntable.get();
    if (turntable == nullptr) return;
    // Wrapping at the period keeps the value small and precise, and the sine repeats there, so the
    // sway does not jump. The period must not be zero. Unscaled time keeps it moving while the
    // game is paused.
    m_swayTime = std::fmod(m_swayTime + scene().clock().unscaledDeltaTime, m_swayPeriod);
    const float phase = 2.0f * std::numbers::pi_v<float> * m_swayTime / m_swayPeriod;
    // A quarter of the way through the period the yaw is m_baseYaw + m_swayYaw, and at three
    // quarters m_baseYaw - m_swayYaw.
    turntable->transform().SetLocalEulerAngles({0.0f, m_baseYaw + m_swayYaw * std::sin(phase), 0.0f});
}

// Ends the tweens at their current values, so that a new fade or placement does not compete with
// an old tween for the same property.
void CarPreview::Stop() {
    m_fadeTween.Kill();
    m_moveTween.Kill();
    m_backTween.Kill();
    m_glowTween.Kill();
}

// Creates the target at the first showing and keeps it. The camera draws into it and the picture's
// sprite shows its texture, which is how the stage reaches the canvas.
void CarPreview::EnsureTarget() {
    if (m_target != nullptr) return;
    m_target = std::make_shared<engine::RenderTarget>(m_renderSize);
    if (engine::Camera* camera = m_camera.get()) camera->targetTexture = m_target;
    if (engine::ui::Image* picture = m_carImg.get()) picture->sprite.texture = m_target->texture();
}

void CarPreview::ShowPreview(MenuType menuType) {
    if (isShown()) {
        ChangeCanvasPreview(menuType, true);
        return;
    }
    // Done before activation, so the camera's first active frame already has its target.
    EnsureTarget();
    object().SetActive(true);
    SetActive(m_panelContainerParent, true);
    m_currentMenuType = menuType;
    Stop();
    // Place and colours are set at once, since the container has yet to fade in.
    ApplyPlace(menuType);
    if (engine::ui::CanvasGroup* group = m_containerCanvasGroup.get()) {
        group->alpha = 0.0f;
        m_fadeTween = engine::ui::UiTweens::Fade(*group, 1.0f, kFadeDuration);
    }
}

// Kills the move and colour tweens even when no new ones follow, or they would overwrite the
// values ApplyPlace sets. A running fade is left alone.
void CarPreview::ChangeCanvasPreview(MenuType menuType, bool showTween) {
    m_currentMenuType = menuType;
    m_moveTween.Kill();
    m_backTween.Kill();
    m_glowTween.Kill();
    if (!showTween) {
        ApplyPlace(menuType);
        return;
    }
    // The enumerator's value is the index, so MenuType's order must match the arrays filled in
    // BuildContainer.
    const auto i = static_cast<std::size_t>(menuType);
    if (engine::ui::RectTransform* rect = m_carContainerRect.get()) {
        m_moveTween = engine::ui::UiTweens::AnchorPos(*rect, m_carPosesArray[i], kMoveDuration);
    }
    if (engine::ui::Image* back = m_backImg.get()) {
        m_backTween = engine::ui::UiTweens::Color(*back, m_backColorArray[i], kColorDuration);
    }
    if (engine::ui::Image* glow = m_glowImg.get()) {
        m_glowTween = engine::ui::UiTweens::Color(*glow, m_glowColorArray[i], kColorDuration);
    }
}

void CarPreview::ApplyPlace(MenuType menuType) {
    const auto i = static_cast<std::size_t>(menuType);
    if (engine::ui::RectTransform* rect = m_carContainerRect.get())
        rect->anchoredPosition = m_carPosesArray[i];
    if (engine::ui::Image* back = m_backImg.get()) back->color = m_backColorArray[i];
    if (engine::ui::Image* glow = m_glowImg.get()) glow->color = m_glowColorArray[i];
}

void CarPreview::HidePreview() {
    Stop();
    engine::ui::CanvasGroup* group = m_containerCanvasGroup.get();
    // With nothing to fade, or nothing on show, both halves go off at once.
    if (group == nullptr || !isShown()) {
        SetActive(m_panelContainerParent, false);
        object().SetActive(false);
        return;
    }
    // Deactivation waits for the end of the fade, as hiding the container sooner would cut it
    // short.
    m_fadeTween = engine::ui::UiTweens::Fade(*group, 0.0f, kFadeDuration).OnComplete([this] {
        SetActive(m_panelContainerParent, false);
        object().SetActive(false);
    });
}

void CarPreview::SetCurrentEquippedGear() {
    const GameDatas* datas = GameServices::Current().datas;
    if (datas == nullptr) return;
    for (const auto type : {UnlockableContentType::BODY, UnlockableContentType::WHEEL,
                            UnlockableContentType::FLAG, UnlockableContentType::CAR}) {
        if (const UnlockableContentScriptable* item = datas->GetCurrentUnlockableContent(type)) {
            EquipUnlockableContent(*item);
        }
    }
}

void CarPreview::EquipUnlockableContent(const UnlockableContentScriptable& content) {
    switch (content.contentType) {
        case UnlockableContentType::BODY:
            // The content itself is not passed on: the car body takes its look from the game data.
            Paint();
            break;
        case UnlockableContentType::WHEEL:
            MountWheels(content);
            break;
        case UnlockableContentType::FLAG:
            MountFlag(content);
            break;
        case UnlockableContentType::CAR:
            MountCar(content);
            break;
        case UnlockableContentType::FX:
            break;
    }
}

// Loads the content's model under the parent. Null means no game data, no parent, no model name or
// a failed load; the callers have destroyed the old mesh by then, so their slot stays empty.
engine::Object* CarPreview::Mount(const UnlockableContentScriptable& content, engine::Object* parent) {
    const GameDatas* datas = GameServices::Current().datas;
    if (datas == nullptr || parent == nullptr) return nullptr;
    const std::string model = content.contentToLoadGO(*datas);
    engine::Object* mesh = model.empty() ? nullptr : scene().Instantiate(model, parent);
    // The whole tree needs the layer: the preview camera would miss any child left on another.
    if (mesh != nullptr) mesh->SetLayerRecursively(kLayer);
    return mesh;
}

// In m_meshes the car is 0, the front and rear wheels 1 and 2, and the flag 3. The wheels hang
// from the turntable, so they outlast a change of car.
void CarPreview::MountCar(const UnlockableContentScriptable& car) {
    // The flag waits on the stage while its car is replaced.
    engine::Object* flag = m_meshes[3].get();
    // The flag hangs from the old car and would be destroyed with it.
    if (flag != nullptr) flag->SetParent(&object(), false);
    DestroyMesh(m_meshes[0]);
    // Cleared before mounting, so if the new car fails to load or has no CarBody, later calls find
    // no mount instead of one from the old car.
    m_carBody = {};
    m_flagParent = {};
    engine::Object* mesh = Mount(car, m_meshParents[0].get());
    if (mesh != nullptr) {
        m_meshes[0] = *mesh;
        if (CarBody* body = mesh->GetComponent<CarBody>()) {
            m_carBody = *body;
            m_flagParent = body->flagTransform;
        }
    }
    // The new body has not had Init yet; earlier painting reached only the old one.
    Paint();
    if (flag == nullptr) return;
    if (engine::Object* mount = m_flagParent.get()) {
        flag->SetParent(mount, false);
        flag->transform().SetLocalPosition(glm::vec3(0.0f));
    }
}

// Puts the same model on both axles. Index i picks the mount and the slot alike, so the two arrays
// must keep the same order.
void CarPreview::MountWheels(const UnlockableContentScriptable& wheel) {
    DestroyMesh(m_meshes[1]);
    DestroyMesh(m_meshes[2]);
    for (std::size_t i = 1; i <= 2; ++i) {
        if (engine::Object* mesh = Mount(wheel, m_meshParents[i].get())) m_meshes[i] = *mesh;
    }
}

// Needs the mount that MountCar takes from the car's CarBody; without one the old flag goes and
// none replaces it.
void CarPreview::MountFlag(const UnlockableContentScriptable& flag) {
    DestroyMesh(m_meshes[3]);
    if (engine::Object* mesh = Mount(flag, m_flagParent.get())) m_meshes[3] = *mesh;
}

// Does nothing until a car with a CarBody is mounted and game data exists, so it may be called
// early.
void CarPreview::Paint() {
    const GameDatas* datas = GameServices::Current().datas;
    if (CarBody* body = m_carBody.get(); body != nullptr && datas != nullptr) body->Init(*datas);
}

namespace {

namespace Palette = UiLook::Palette;
using engine::Object;

/// The picture's canvas size and where it sits on each screen (anchored at the safe area's centre).
constexpr glm::vec2 kPictureSize{880.0f, 580.0f};
// The picture is 880 wide, so centred at -420 it spans -860 to 20 and leaves the right side free.
constexpr glm::vec2 kShopPlace{-420.0f, 40.0f};
constexpr glm::vec2 kGaragePlace{-420.0f, 40.0f};

/// Metres and degrees: the stage sits behind the race camera, where no level reaches; the camera frames the
/// car from slightly above, its lens long enough that the body does not bulge.
constexpr glm::vec3 kStagePosition{0.0f, 0.0f, -3000.0f};
// Pitched down 6 degrees, the line of sight drops about 1.05 m over 10 m, so it crosses the car's
// plane about 0.85 m up.
constexpr glm::vec3 kCameraPosition{0.0f, 1.9f, -10.0f};
constexpr glm::vec3 kCameraEuler{6.0f, 0.0f, 0.0f};
constexpr float kCameraFieldOfView = 30.0f;

void BuildStage(CarPreview& preview, Object& stage) {
    engine::Scene& scene = stage.scene();
    stage.transform().SetPosition(kStagePosition);
    Object& turntable = scene.CreateObject("Turntable", &stage);
    preview.m_turntable = turntable;
    Object& car = scene.CreateObject("CarMount", &turntable);
    Object& front = scene.CreateObject("FrontWheelMount", &turntable);
    front.transform().SetLocalPosition({VehicleLayout::kFrontWheel, 0.0f});
    Object& rear = scene.CreateObject("RearWheelMount", &turntable);
    rear.transform().SetLocalPosition({VehicleLayout::kRearWheel, 0.0f});
    // The same order as slots 0 to 2 of m_meshes. The flag has no entry, as its mount comes with
    // the car.
    preview.m_meshParents = {car, front, rear};

    Object& eye = scene.CreateObject("PreviewCamera", &stage);
    eye.transform().SetLocalPosition(kCameraPosition);
    eye.transform().SetLocalEulerAngles(kCameraEuler);
    auto& camera = eye.AddComponent<engine::Camera>();
    camera.fieldOfView = kCameraFieldOfView;
    // No sky and a background of zero alpha leave the target clear around the car, so the backdrop
    // and glow show through.
    camera.drawSky = false;
    camera.backgroundColor = glm::vec4(0.0f);
    camera.fogStart = 0.0f;
    camera.fogEnd = 0.0f;
    camera.cullingMask = 1u << CarPreview::kLayer;
    preview.m_camera = camera;
}

/// A soft light pool behind the car, then the backdrop's frame and the picture on top of both.
void BuildContainer(CarPreview& preview, Object& canvas) {
    Object& safe = UiBuilder::SafeArea(canvas);
    safe.SetName("CarPreviewArea");
    Object& container =
        UiBuilder::Widget(safe, "CarPreviewContainer", {0.5f, 0.5f}, kGaragePlace, kPictureSize);
    // Inactive from the start, so isShown is false until ShowPreview.
    container.SetActive(false);
    preview.m_panelContainerParent = container;
    preview.m_carContainerRect = UiBuilder::Rect(container);
    auto& group = container.AddComponent<engine::ui::CanvasGroup>();
    // The group and its images let pointer hits through, so the preview does not block controls
    // beneath it.
    group.blocksRaycasts = false;
    preview.m_containerCanvasGroup = group;

    engine::ui::Image& back = UiBuilder::Panel(container, "Backdrop", {0.5f, 0.5f}, {0.0f, 0.0f},
                                               kPictureSize, Palette::kPanelInset);
    back.gradient = engine::ui::GradientDirection::None;
    back.raycastTarget = false;
    preview.m_backImg = back;
    // The glow: a wide pool of soft light behind the car, brightest under it.
    engine::ui::Image& glow =
        UiBuilder::Icon(container, "Glow", {0.5f, 0.5f}, {0.0f, -40.0f},
                        {kPictureSize.x * 0.9f, kPictureSize.y * 0.8f}, glm::vec4(0.0f));
    // The icon starts with zero alpha and takes its colour from m_glowColorArray once a menu is
    // applied.
    glow.sprite.texture = engine::Texture::SoftDot(64);
    glow.raycastTarget = false;
    preview.m_glowImg = glow;
    engine::ui::Image& picture =
        UiBuilder::Icon(container, "CarImage", {0.5f, 0.5f}, {0.0f, 0.0f}, kPictureSize, glm::vec4(1.0f));
    picture.raycastTarget = false;
    // It has no rendered texture until EnsureTarget runs; the white tint then leaves the colours
    // unchanged.
    preview.m_carImg = picture;

    // Shop first, garage second in all three arrays. The two places are equal, so a switch between
    // these menus changes only the colours.
    preview.m_carPosesArray = {kShopPlace, kGaragePlace};
    preview.m_backColorArray = {glm::vec4(0.16f, 0.13f, 0.30f, 1.0f), glm::vec4(0.10f, 0.15f, 0.28f, 1.0f)};
    preview.m_glowColorArray = {glm::vec4(0.95f, 0.55f, 0.95f, 0.45f), glm::vec4(0.45f, 0.75f, 1.0f, 0.45f)};
}

}  // namespace

// The stage goes under the root and the container under the canvas, so hiding one does not hide
// the other and ShowPreview and HidePreview must switch both. The component is added first because
// both builders fill its references.
CarPreview& CarPreview::Build(Object& root, Object& canvas) {
    Object& stage = root.scene().CreateObject("CarPreview", &root);
    auto& preview = stage.AddComponent<CarPreview>();
    BuildStage(preview, stage);
    BuildContainer(preview, canvas);
    return preview;
}

}  // namespace Tarvo
