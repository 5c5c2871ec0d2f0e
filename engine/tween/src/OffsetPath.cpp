#include "engine/tween/OffsetPath.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include "engine/core/Random.h"

namespace engine {

namespace {

// The swing count is taken in float on purpose: 10 × 0.7f is 7 in float but 6.99999988 in double.
int SegmentCount(int vibrato, float duration) {
    const float product = static_cast<float>(vibrato) * duration;
    return std::max(2, static_cast<int>(product));
}

// Durations grow linearly with the index and sum to `duration`.
float GrowingDuration(int index, int count, float duration) {
    return duration * static_cast<float>(2 * (index + 1)) / static_cast<float>(count * (count + 1));
}

glm::vec3 WithLength(glm::vec3 v, float length) {
    const float current = glm::length(v);
    return current > 0.0f ? v * (length / current) : glm::vec3(0.0f);
}

}  // namespace

OffsetPath OffsetPath::Punch(glm::vec3 punch, float duration, int vibrato, float elasticity) {
    const int count = SegmentCount(vibrato, duration);
    const float full = glm::length(punch);
    const float elastic = std::clamp(elasticity, 0.0f, 1.0f);
    const float drop = full / static_cast<float>(count);
    std::vector<Segment> segments;
    float strength = full;
    for (int i = 0; i < count; ++i) {
        glm::vec3 target(0.0f);
        if (i == 0) {
            target = punch;
        } else if (i < count - 1) {
            // Odd segments swing back through the start, shortened by the elasticity.
            target = i % 2 == 1 ? WithLength(-punch, std::min(full, strength * elastic))
                                : WithLength(punch, std::min(full, strength));
        }
        segments.push_back({GrowingDuration(i, count, duration), target});
        strength -= drop;
    }
    return OffsetPath(std::move(segments), Ease::OutQuad);
}

OffsetPath OffsetPath::Shake(glm::vec3 strength, float duration, int vibrato, float randomness, bool fadeOut,
                             Random& random) {
    const int count = SegmentCount(vibrato, duration);
    std::vector<Segment> segments;
    float angle = random.Range(0.0f, 360.0f);
    for (int i = 0; i < count; ++i) {
        if (i > 0) angle = angle - 180.0f + random.Range(-randomness, randomness);
        const float magnitude = fadeOut ? 1.0f - static_cast<float>(i) / static_cast<float>(count) : 1.0f;
        const float radians = glm::radians(angle);
        const glm::vec3 direction(std::cos(radians), std::sin(radians), std::cos(radians));
        const glm::vec3 target = i < count - 1 ? strength * direction * magnitude : glm::vec3(0.0f);
        const float length = fadeOut ? GrowingDuration(i, count, duration) : duration / static_cast<float>(count);
        segments.push_back({length, target});
    }
    return OffsetPath(std::move(segments), Ease::Linear);
}

glm::vec3 OffsetPath::At(float seconds) const {
    glm::vec3 from(0.0f);
    float start = 0.0f;
    for (std::size_t i = 0; i < segments_.size(); ++i) {
        const Segment& s = segments_[i];
        const float end = start + s.duration;
        // The last segment takes any rounding left over in the sum of durations.
        if (seconds < end || i + 1 == segments_.size()) {
            // `end` of the last segment is summed exactly as duration() sums it, so the end is hit exactly.
            if (seconds >= end || s.duration <= 0.0f) return s.target;
            const float u = std::clamp((seconds - start) / s.duration, 0.0f, 1.0f);
            return from + (s.target - from) * EaseValue(ease_, u);
        }
        from = s.target;
        start = end;
    }
    return glm::vec3(0.0f);
}

float OffsetPath::duration() const {
    float total = 0.0f;
    for (const Segment& s : segments_) total += s.duration;
    return total;
}

}  // namespace engine
