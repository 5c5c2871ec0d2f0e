// A virtual camera: a placement and lens competing by priority to drive the real camera.
#pragma once

#include <cstdint>
#include <optional>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Component.h"

namespace engine {

enum class BlendStyle { EaseInOut, Linear, Cut };

/// How the view moves onto a newly live camera. EaseInOut weighs 3u² − 2u³ of u = elapsed / duration.
struct CameraBlend {
    BlendStyle style = BlendStyle::EaseInOut;
    /// Seconds.
    float duration = 2.0f;
};

/// What a camera shows: placement and vertical field of view (degrees).
struct CameraState {
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    float fieldOfView = 40.0f;
};

/// The live virtual camera is the enabled one with the highest priority; among equal priorities the most
/// recently enabled (or prioritised) wins. Priority 0 does not disable a camera. The view comes from this
/// object's transform (looking along its +z).
class VirtualCamera : public Component {
public:
    /// State every camera's priority: the default is 0.
    int priority = 0;
    /// Vertical field of view, degrees.
    float fieldOfView = 40.0f;
    /// Overrides the brain's default blend when this camera becomes live.
    std::optional<CameraBlend> blendIn;

    /// Moves this camera to the top of its priority group.
    void Prioritize();
    /// Order of the last enable or Prioritize call; larger is more recent.
    std::uint64_t activationSequence() const { return sequence_; }
    CameraState state() const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    std::uint64_t sequence_ = 0;
};

}  // namespace engine
