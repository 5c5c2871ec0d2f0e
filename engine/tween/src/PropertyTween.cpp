/*
 * Turns a position inside one loop into an eased fraction and hands that same fraction to every
 * tweener.
 */
#include "engine/tween/PropertyTween.h"

#include <algorithm>

#include "engine/core/Clock.h"

namespace engine {

PropertyTween::PropertyTween(Object& target, float duration)
    : TweenCore(target), duration_(Ticks::FromFloatSeconds(std::max(duration, 0.0f))) {}

void PropertyTween::KeepLinear() {
    SetEase(Ease::Linear);
    LockEase();
}

void PropertyTween::Startup() {
    for (auto& t : tweeners_) t->Capture();
}

void PropertyTween::Render(std::int64_t ticks, int increments) {
    // A tween of zero duration renders at 1, its end; this also avoids dividing by zero.
    const float t = duration_ > 0 ? static_cast<float>(static_cast<double>(ticks) / static_cast<double>(duration_))
                                  : 1.0f;
    const float fraction = EaseFraction(t);
    for (auto& tweener : tweeners_) tweener->Apply(fraction, increments);
}

}  // namespace engine
