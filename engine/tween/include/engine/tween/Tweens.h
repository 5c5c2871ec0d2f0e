// Tweens: the builders that start tweens and sequences on scene objects.
#pragma once

#include <functional>

#include <glm/glm.hpp>

#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"

namespace engine {

class Object;
class Random;
class Transform;

/// Every builder binds the tween to a target object: when it is destroyed the tween dies silently, without
/// callbacks. A tween plays at once (first advanced in the frame's animation phase), eases out-quad, plays one
/// loop on scaled game time, and is removed when done. Durations are seconds; start values are read when the
/// tween starts (after any delay), so tweens chained in a sequence pick up where the previous one ended.
class Tweens {
public:
    template <class T>
    using Getter = std::function<T()>;
    template <class T>
    using Setter = std::function<void(T)>;

    static Tween To(Object& target, Getter<float> get, Setter<float> set, float end, float duration);
    static Tween To(Object& target, Getter<glm::vec2> get, Setter<glm::vec2> set, glm::vec2 end, float duration);
    static Tween To(Object& target, Getter<glm::vec3> get, Setter<glm::vec3> set, glm::vec3 end, float duration);
    /// Colours and other four-component values.
    static Tween To(Object& target, Getter<glm::vec4> get, Setter<glm::vec4> set, glm::vec4 end, float duration);

    /// World position.
    static Tween Move(Transform& transform, glm::vec3 end, float duration);
    /// World x or y alone; the other coordinates stay free for other code.
    static Tween MoveX(Transform& transform, float end, float duration);
    static Tween MoveY(Transform& transform, float end, float duration);
    static Tween LocalMove(Transform& transform, glm::vec3 end, float duration);
    /// Local scale.
    static Tween Scale(Transform& transform, glm::vec3 end, float duration);
    static Tween Scale(Transform& transform, float end, float duration);
    /// Local Euler angles in degrees, interpolated numerically from the current ones (read in [0, 360)): no
    /// shortest-path wrapping, so 0 → 360 turns a full circle.
    static Tween Rotate(Transform& transform, glm::vec3 euler, float duration);

    /// Punches the value towards `punch` (an offset) and swings back to where it started. `vibrato` is
    /// oscillations per second, `elasticity` (0..1) how far it swings past the start. Always eases out-quad within
    /// each swing; a set ease is ignored.
    static Tween Punch(Object& target, Getter<glm::vec3> get, Setter<glm::vec3> set, glm::vec3 punch,
                       float duration, int vibrato = 10, float elasticity = 1.0f);
    /// Local position, local scale, or local Euler angles in degrees.
    static Tween PunchPosition(Transform& transform, glm::vec3 punch, float duration, int vibrato = 10,
                               float elasticity = 1.0f);
    static Tween PunchScale(Transform& transform, glm::vec3 punch, float duration, int vibrato = 10,
                            float elasticity = 1.0f);
    static Tween PunchRotation(Transform& transform, glm::vec3 punch, float duration, int vibrato = 10,
                               float elasticity = 1.0f);

    /// Shakes the value around its start by up to `strength` per axis, ending exactly on the start. Directions
    /// turn by 180° ± `randomness` degrees from one swing to the next; with `fadeOut` the swings shrink and
    /// lengthen. Linear; a set ease is ignored. Directions come from `random` (Random::Global() if null).
    static Tween Shake(Object& target, Getter<glm::vec3> get, Setter<glm::vec3> set, float duration,
                       glm::vec3 strength, int vibrato = 10, float randomness = 90.0f, bool fadeOut = true,
                       Random* random = nullptr);
    static Tween ShakePosition(Transform& transform, float duration, glm::vec3 strength, int vibrato = 10,
                               float randomness = 90.0f, bool fadeOut = true);
    static Tween ShakeScale(Transform& transform, float duration, glm::vec3 strength, int vibrato = 10,
                            float randomness = 90.0f, bool fadeOut = true);
    static Tween ShakeRotation(Transform& transform, float duration, glm::vec3 strength, int vibrato = 10,
                               float randomness = 90.0f, bool fadeOut = true);

    /// An empty sequence bound to `target`; fill it before the frame's animation phase.
    static Sequence NewSequence(Object& target);

private:
    template <class T>
    static Tween Value(Object& target, Getter<T> get, Setter<T> set, T end, float duration);
};

}  // namespace engine
