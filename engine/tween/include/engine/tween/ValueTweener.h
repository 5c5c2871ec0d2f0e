// ValueTweener: tweens a float or GLM vector from its value at start to a fixed end value.
#pragma once

#include <functional>
#include <utility>

#include "engine/tween/Tweener.h"

namespace engine {

/// T is float, glm::vec2, glm::vec3 or glm::vec4. The value is interpolated componentwise; fraction 0 gives the
/// start value and fraction 1 the end value exactly.
template <class T>
class ValueTweener final : public Tweener {
public:
    ValueTweener(std::function<T()> get, std::function<void(T)> set, T end)
        : get_(std::move(get)), set_(std::move(set)), end_(end) {}

    void Capture() override { start_ = get_(); }

    void Apply(float fraction, int increments) override {
        const T change = end_ - start_;
        const T from = start_ + change * static_cast<float>(increments);
        const T to = end_ + change * static_cast<float>(increments);
        // Written as from + change * fraction the end value could miss by a rounding step; land on it exactly.
        set_(fraction == 1.0f ? to : from + (to - from) * fraction);
    }

private:
    std::function<T()> get_;
    std::function<void(T)> set_;
    T end_;
    T start_{};
};

}  // namespace engine
