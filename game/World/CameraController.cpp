#include "World/CameraController.h"

#include <cmath>

#include "Core/GameConfig.h"
#include "World/GameServices.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/render/VirtualCamera.h"

namespace Tarvo {

namespace {

glm::vec3 ConfiguredOffset() {
    const GameConfig* config = GameServices::Current().config;
    return config != nullptr ? config->game.cameraOffset : GameSettings{}.cameraOffset;
}

/// The camera sits at the rig, so it looks from the offset back at the vehicle; aiming a little ahead of the car
/// and above its roof leaves more of the course in front of it on screen than behind it.
constexpr glm::vec3 kLookAhead{3.5f, 1.2f, 0.0f};

glm::quat AimFromOffset(glm::vec3 offset) {
    const glm::vec3 toAim = kLookAhead - offset;
    const float yaw = glm::degrees(std::atan2(toAim.x, toAim.z));
    const float pitch = glm::degrees(std::atan2(-toAim.y, std::hypot(toAim.x, toAim.z)));
    return engine::Transform::Euler({pitch, yaw, 0.0f});
}

void BuildRig(engine::Object& root) {
    const glm::vec3 offset = ConfiguredOffset();
    root.transform().SetPosition(offset);
    root.AddComponent<CameraController>();
    engine::Object& lens = root.scene().CreateObject(std::string(CameraController::kRaceCameraName), &root);
    lens.transform().SetLocalRotation(AimFromOffset(offset));
    auto& camera = lens.AddComponent<engine::VirtualCamera>();
    camera.priority = CameraController::kRaceCameraPriority;
    camera.fieldOfView = 38.0f;
}

}  // namespace

void CameraController::SetTarget(engine::Ref<engine::Object> target) { m_followTFM = target; }

void CameraController::RegisterTemplate() { engine::Templates::Register(std::string(kTemplateName), BuildRig); }

void CameraController::Awake() { m_offset = ConfiguredOffset(); }

void CameraController::LateUpdate() {
    engine::Object* followed = m_followTFM.get();
    if (followed == nullptr) return;
    const glm::vec3 at = followed->transform().position();
    transform().SetPosition({at.x + m_offset.x, at.y + m_offset.y, transform().position().z});
}

}  // namespace Tarvo
