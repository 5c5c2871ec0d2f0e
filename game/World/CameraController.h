// CameraController: the race camera rig, which keeps a fixed x/y offset from the followed vehicle after all movement.
#pragma once

#include <string_view>

#include <glm/glm.hpp>

#include "World/CameraRig.h"
#include "engine/core/Ref.h"

namespace Tarvo {

/// Every frame after all objects have moved (LateUpdate), the rig moves to (followed x + offset x, followed y +
/// offset y, its own z): the offset's z is never applied, so the rig's depth is whatever the template gave it and a
/// vehicle moving in z does not move the rig. The race camera is a virtual camera on a child of the rig.
class CameraController : public CameraRig {
public:
    /// Name of the rig template: a rig at the configured offset's depth with its race camera child.
    static constexpr std::string_view kTemplateName = "CameraRig";
    /// Name of the race camera's child object in that template.
    static constexpr std::string_view kRaceCameraName = "Race Camera";
    /// Priority of the race camera: above the menu and podium views (0 and below), so it is live in a race.
    static constexpr int kRaceCameraPriority = 10;

    /// The object followed (the player's vehicle); nullptr stops following. A destroyed target reads as none.
    void SetTarget(engine::Ref<engine::Object> target) override;
    engine::Object* target() const { return m_followTFM.get(); }
    /// m: offset from the followed object; only x and y are applied.
    glm::vec3 offset() const { return m_offset; }
    void SetOffset(glm::vec3 offset) { m_offset = offset; }

    /// Registers the rig template (the game does this once at start).
    static void RegisterTemplate();

protected:
    /// Takes the offset from the game's configuration (its default without one).
    void Awake() override;
    void LateUpdate() override;

private:
    engine::Ref<engine::Object> m_followTFM;
    glm::vec3 m_offset{0.0f};
};

}  // namespace Tarvo
