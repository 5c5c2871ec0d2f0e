#include "engine/math/SmoothDamp.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

namespace engine {
namespace {

constexpr float kMinSmoothTime = 1e-4f;

// The spring's per-step decay e^(-omega dt), by the cubic Padé-like approximation of Game Programming Gems 4
// (ch. 1.10): accurate to well under 1 % for omega dt < 1 and cheap.
float Decay(float omega, float deltaTime) {
    const float k = omega * deltaTime;
    return 1.0f / (1.0f + k + 0.48f * k * k + 0.235f * k * k * k);
}

template <typename V>
V SmoothDampVector(V current, V target, V& velocity, float smoothTime, float maxSpeed, float deltaTime) {
    if (deltaTime == 0.0f) {
        return current;
    }
    smoothTime = std::max(kMinSmoothTime, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float decay = Decay(omega, deltaTime);

    V change = current - target;
    const float maxChange = std::max(0.0f, maxSpeed * smoothTime);
    const float distanceSq = glm::dot(change, change);
    if (distanceSq > maxChange * maxChange) {
        change *= maxChange / std::sqrt(distanceSq);
    }
    const V movedTarget = current - change;

    const V temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * decay;
    V output = movedTarget + (change + temp) * decay;

    // Passing the real target along the direction of travel means the exact spring would have stopped on it.
    if (glm::dot(target - current, output - target) > 0.0f) {
        output = target;
        velocity = V(0.0f);
    }
    return output;
}

}  // namespace

float SmoothDamp(float current, float target, float& velocity, float smoothTime, float maxSpeed,
                 float deltaTime) {
    if (deltaTime == 0.0f) {
        // The overshoot guard below would divide 0 by 0 into the velocity; a frozen clock moves nothing.
        return current;
    }
    smoothTime = std::max(kMinSmoothTime, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float decay = Decay(omega, deltaTime);

    // A negative cap would make the clamp's bounds cross; treat it as "no movement allowed".
    const float maxChange = std::max(0.0f, maxSpeed * smoothTime);
    const float change = std::clamp(current - target, -maxChange, maxChange);
    const float movedTarget = current - change;

    // Exact step of x'' = -omega^2 (x - g) - 2 omega x' with the exponential approximated.
    const float temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * decay;
    float output = movedTarget + (change + temp) * decay;

    if ((target - current > 0.0f) == (output > target)) {
        output = target;
        velocity = 0.0f;
    }
    return output;
}

glm::vec2 SmoothDamp(glm::vec2 current, glm::vec2 target, glm::vec2& velocity, float smoothTime,
                     float maxSpeed, float deltaTime) {
    return SmoothDampVector(current, target, velocity, smoothTime, maxSpeed, deltaTime);
}

glm::vec3 SmoothDamp(glm::vec3 current, glm::vec3 target, glm::vec3& velocity, float smoothTime,
                     float maxSpeed, float deltaTime) {
    return SmoothDampVector(current, target, velocity, smoothTime, maxSpeed, deltaTime);
}

}  // namespace engine
