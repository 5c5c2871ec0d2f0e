#include "engine/math/MathUtil.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {

float Lerp(float a, float b, float t) {
    return LerpUnclamped(a, b, std::clamp(t, 0.0f, 1.0f));
}

float LerpUnclamped(float a, float b, float t) {
    return a + (b - a) * t;
}

float InverseLerp(float a, float b, float v) {
    if (a == b) {
        return 0.0f;
    }
    return std::clamp((v - a) / (b - a), 0.0f, 1.0f);
}

float Repeat(float t, float length) {
    if (!(length > 0.0f)) {
        return 0.0f;
    }
    // floor-based rather than fmod so that negative t wraps up into the range. A tiny negative t rounds to
    // exactly length (e.g. -1e-8 + 360); that is the wrapped 0.
    const float r = t - std::floor(t / length) * length;
    return r >= length ? 0.0f : std::max(r, 0.0f);
}

float DeltaAngle(float current, float target) {
    float delta = Repeat(target - current, 360.0f);
    if (delta > 180.0f) {
        delta -= 360.0f;
    }
    return delta;
}

float MoveTowards(float current, float target, float maxDelta) {
    const float delta = target - current;
    if (std::abs(delta) <= maxDelta) {
        return target;
    }
    return current + (delta >= 0.0f ? maxDelta : -maxDelta);
}

bool Approximately(float a, float b) {
    const float floor = std::numeric_limits<float>::denorm_min() * 8.0f;
    return std::abs(b - a) < std::max(1e-6f * std::max(std::abs(a), std::abs(b)), floor);
}

}  // namespace engine
