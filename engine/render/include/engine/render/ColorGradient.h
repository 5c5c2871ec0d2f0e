// A colour that changes over normalised time (0..1): particles' colour over their life.
#pragma once

#include <utility>
#include <vector>

#include <glm/glm.hpp>

namespace engine {

/// Keys (time 0..1, linear RGBA) in time order, interpolated linearly; no keys read as white.
class ColorGradient {
public:
    ColorGradient() = default;
    /// Keys in any order.
    explicit ColorGradient(std::vector<std::pair<float, glm::vec4>> keys);
    /// From `start` at 0 to `end` at 1.
    static ColorGradient Between(glm::vec4 start, glm::vec4 end);

    glm::vec4 Evaluate(float t) const;
    bool empty() const { return keys_.empty(); }

private:
    std::vector<std::pair<float, glm::vec4>> keys_;
};

}  // namespace engine
