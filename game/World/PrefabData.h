// PrefabData: one object of an obstacle pattern, placed relative to the pattern's start.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/physics/RigidBody.h"

namespace Tarvo {

struct PrefabData {
    PrefabData() = default;
    PrefabData(std::string prefabName, glm::vec2 offset, glm::vec3 localScale, glm::quat rot)
        : prefab(std::move(prefabName)), position(offset), scale(localScale), rotation(rot) {}

    std::string prefab;                         // template to instantiate
    glm::vec2 position{0.0f};                   // m: offset from the pattern's start point
    glm::vec3 scale{1.0f};                      // local scale of the instance
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    /// Replaces the points of the instance's polygon collider, when it has one (local m).
    std::vector<glm::vec2> colliderPoints;
    /// Applied to the instance's rigid body, when it has one.
    engine::BodyType isRigidbodyType = engine::BodyType::Dynamic;
    /// m: applied to the instance's bridge, when it has one.
    float bridgeLength = 0.0f;
};

}  // namespace Tarvo
