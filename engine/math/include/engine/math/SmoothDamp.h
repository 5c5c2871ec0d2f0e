// SmoothDamp: critically damped smoothing of a value towards a moving target (camera follow, UI counters).
#pragma once

#include <limits>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace engine {

/// Moves current towards target like a critically damped spring and returns the new value.
/// velocity: the caller's per-value state in units per second, read and updated; start it at 0.
/// smoothTime: roughly the time to reach the target, in seconds (clamped to at least 1e-4).
/// maxSpeed: cap on the speed, in units per second (infinity for none).
/// deltaTime: the step in seconds. A step of 0 (time scale 0) returns current and leaves velocity untouched.
/// Never overshoots the target.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float maxSpeed,
                 float deltaTime);

/// SmoothDamp without a speed cap.
inline float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime) {
    return SmoothDamp(current, target, velocity, smoothTime, std::numeric_limits<float>::infinity(),
                      deltaTime);
}

/// Vector forms: the distance to the target (not each axis) is limited to maxSpeed * smoothTime, and the
/// target is not passed along the direction of travel. Same units and dt = 0 rule as the scalar form.
glm::vec2 SmoothDamp(glm::vec2 current, glm::vec2 target, glm::vec2& velocity, float smoothTime,
                     float maxSpeed, float deltaTime);
glm::vec3 SmoothDamp(glm::vec3 current, glm::vec3 target, glm::vec3& velocity, float smoothTime,
                     float maxSpeed, float deltaTime);

}  // namespace engine
