// PathTweener: moves a vec3 property along a punch or shake path around its value at start.
#pragma once

#include <functional>

#include <glm/vec3.hpp>

#include "engine/tween/OffsetPath.h"
#include "engine/tween/Tweener.h"

namespace engine {

/// Fraction f of the tween maps to f × the path's duration; the path's own per-segment easing shapes the motion,
/// so the owning tween runs linear. Incremental loops add nothing: the path ends where it started.
class PathTweener final : public Tweener {
public:
    PathTweener(std::function<glm::vec3()> get, std::function<void(glm::vec3)> set, OffsetPath path)
        : get_(std::move(get)), set_(std::move(set)), path_(std::move(path)) {}

    void Capture() override { start_ = get_(); }
    void Apply(float fraction, int /*increments*/) override { set_(start_ + path_.At(fraction * path_.duration())); }

private:
    std::function<glm::vec3()> get_;
    std::function<void(glm::vec3)> set_;
    OffsetPath path_;
    glm::vec3 start_{0.0f};
};

}  // namespace engine
