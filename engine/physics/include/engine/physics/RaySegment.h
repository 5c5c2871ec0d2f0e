// One ray of a batch of ray casts.
#pragma once

#include <glm/glm.hpp>

namespace engine {

/// The arguments of one PhysicsWorld::Raycast.
struct RaySegment {
    glm::vec2 origin{0.0f};     // world (m)
    glm::vec2 direction{0.0f};  // normalised by the cast; a zero direction hits nothing
    float distance = 0.0f;      // m
};

}  // namespace engine
