/*
 * Keeps colour keys sorted by position and mixes linearly between the neighbours of `t`, holding
 * the end colours outside them.
 */
#include "engine/render/ColorGradient.h"

#include <algorithm>

namespace engine {

ColorGradient::ColorGradient(std::vector<std::pair<float, glm::vec4>> keys) : keys_(std::move(keys)) {
    // Stable, so two keys at one position keep their order and make a hard step from the first
    // colour to the second.
    std::stable_sort(keys_.begin(), keys_.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
}

ColorGradient ColorGradient::Between(glm::vec4 start, glm::vec4 end) { return ColorGradient({{0.0f, start}, {1.0f, end}}); }

glm::vec4 ColorGradient::Evaluate(float t) const {
    if (keys_.empty()) return glm::vec4(1.0f);
    if (t <= keys_.front().first) return keys_.front().second;
    for (std::size_t i = 1; i < keys_.size(); ++i) {
        const auto& [t1, c1] = keys_[i];
        if (t <= t1) {
            const auto& [t0, c0] = keys_[i - 1];
            return t1 > t0 ? glm::mix(c0, c1, (t - t0) / (t1 - t0)) : c1;
        }
    }
    return keys_.back().second;
}

}  // namespace engine
