/*
 * Builds tweens that animate a value through a getter and setter pair, and registers them with the
 * tween manager of the target's scene. Plain moves, scales and turns go through the To overloads
 * into one template that adds a ValueTweener, while punches and shakes build an OffsetPath and add
 * a PathTweener. Both routes end in the same launch step, so a caller gets back a handle to a
 * tween that is already registered. Sequences are registered the same way, but start from a
 * timeline instead of a property tween.
 */
#include "engine/tween/Tweens.h"

#include <memory>

#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/tween/OffsetPath.h"
#include "engine/tween/PathTweener.h"
#include "engine/tween/PropertyTween.h"
#include "engine/tween/SequenceTimeline.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/ValueTweener.h"

namespace engine {

namespace {

// The transform lives as long as its object, and a tween never calls these once its target object is gone.
struct TransformAccess {
    Transform* t;
    Tweens::Getter<glm::vec3> Get(glm::vec3 (Transform::*read)() const) const {
        // Copies the pointer into the closure instead of capturing `this`, because the accessor is
        // a local of the builder and is gone by the time the tween reads the value.
        return [t = t, read] { return (t->*read)(); };
    }
    Tweens::Setter<glm::vec3> Set(void (Transform::*write)(glm::vec3)) const {
        return [t = t, write](glm::vec3 v) { (t->*write)(v); };
    }
};

// The last step of each property tween: the manager and the returned handle are given the same
// core, so what the caller does through the handle reaches the registered tween.
Tween Launch(const std::shared_ptr<TweenCore>& tween, Object& target) {
    TweenManager::Of(target.scene()).Add(tween);
    return Tween(tween);
}

// Shared by Punch and Shake. `duration` must be the one the path was built with, since the path
// and the tween each receive it separately.
Tween Path(Object& target, Tweens::Getter<glm::vec3> get, Tweens::Setter<glm::vec3> set, OffsetPath path,
           float duration) {
    auto tween = std::make_shared<PropertyTween>(target, duration);
    tween->Add(std::make_unique<PathTweener>(std::move(get), std::move(set), std::move(path)));
    // Set before Launch, so the manager never holds the tween without it.
    tween->KeepLinear();
    return Launch(tween, target);
}

using Read = glm::vec3 (Transform::*)() const;
using Write = void (Transform::*)(glm::vec3);
// Spelling out the pointer types makes the compiler pick the overload with exactly this signature,
// should an accessor have several.
constexpr Read kLocalPosition = &Transform::localPosition;
constexpr Write kSetLocalPosition = &Transform::SetLocalPosition;
constexpr Read kLocalScale = &Transform::localScale;
constexpr Write kSetLocalScale = &Transform::SetLocalScale;
constexpr Read kLocalEuler = &Transform::localEulerAngles;
constexpr Write kSetLocalEuler = &Transform::SetLocalEulerAngles;

}  // namespace

// The template body is visible only in this source file, which instantiates it for float, vec2,
// vec3 and vec4. Another value type needs its own To overload here.
template <class T>
Tween Tweens::Value(Object& target, Getter<T> get, Setter<T> set, T end, float duration) {
    auto tween = std::make_shared<PropertyTween>(target, duration);
    tween->Add(std::make_unique<ValueTweener<T>>(std::move(get), std::move(set), end));
    return Launch(tween, target);
}

Tween Tweens::To(Object& target, Getter<float> get, Setter<float> set, float end, float duration) {
    return Value(target, std::move(get), std::move(set), end, duration);
}

Tween Tweens::To(Object& target, Getter<glm::vec2> get, Setter<glm::vec2> set, glm::vec2 end, float duration) {
    return Value(target, std::move(get), std::move(set), end, duration);
}

Tween Tweens::To(Object& target, Getter<glm::vec3> get, Setter<glm::vec3> set, glm::vec3 end, float duration) {
    return Value(target, std::move(get), std::move(set), end, duration);
}

Tween Tweens::To(Object& target, Getter<glm::vec4> get, Setter<glm::vec4> set, glm::vec4 end, float duration) {
    return Value(target, std::move(get), std::move(set), end, duration);
}

Tween Tweens::Move(Transform& transform, glm::vec3 end, float duration) {
    const TransformAccess a{&transform};
    // Goes through position and SetPosition, whereas the punch and shake helpers below work on the
    // local position.
    return To(transform.object(), a.Get(&Transform::position), a.Set(&Transform::SetPosition), end, duration);
}

Tween Tweens::MoveX(Transform& transform, float end, float duration) {
    Transform* t = &transform;
    return To(
        transform.object(), [t] { return t->position().x; },
        [t](float x) { t->SetPosition({x, t->position().y, t->position().z}); }, end, duration);
}

// Writes back the current x and z, so it can run alongside MoveX on one transform. A Move running
// at the same time writes all three axes and would compete with it.
Tween Tweens::MoveY(Transform& transform, float end, float duration) {
    Transform* t = &transform;
    return To(
        transform.object(), [t] { return t->position().y; },
        [t](float y) { t->SetPosition({t->position().x, y, t->position().z}); }, end, duration);
}

Tween Tweens::LocalMove(Transform& transform, glm::vec3 end, float duration) {
    const TransformAccess a{&transform};
    return To(transform.object(), a.Get(kLocalPosition), a.Set(kSetLocalPosition), end, duration);
}

Tween Tweens::Scale(Transform& transform, glm::vec3 end, float duration) {
    const TransformAccess a{&transform};
    return To(transform.object(), a.Get(kLocalScale), a.Set(kSetLocalScale), end, duration);
}

Tween Tweens::Scale(Transform& transform, float end, float duration) {
    // One number fills all three axes: an end of 2 becomes (2, 2, 2).
    return Scale(transform, glm::vec3(end), duration);
}

// The angles are handled as an ordinary vec3, and `euler` is passed on unwrapped: with a reading
// of 350, an end of 10 stays 10 and is not turned into 370.
Tween Tweens::Rotate(Transform& transform, glm::vec3 euler, float duration) {
    const TransformAccess a{&transform};
    return To(transform.object(), a.Get(kLocalEuler), a.Set(kSetLocalEuler), euler, duration);
}

Tween Tweens::Punch(Object& target, Getter<glm::vec3> get, Setter<glm::vec3> set, glm::vec3 punch, float duration,
                    int vibrato, float elasticity) {
    // The same duration shapes the path and times the tween; change both together.
    return Path(target, std::move(get), std::move(set), OffsetPath::Punch(punch, duration, vibrato, elasticity),
                duration);
}

Tween Tweens::PunchPosition(Transform& transform, glm::vec3 punch, float duration, int vibrato, float elasticity) {
    const TransformAccess a{&transform};
    return Punch(transform.object(), a.Get(kLocalPosition), a.Set(kSetLocalPosition), punch, duration, vibrato,
                 elasticity);
}

Tween Tweens::PunchScale(Transform& transform, glm::vec3 punch, float duration, int vibrato, float elasticity) {
    const TransformAccess a{&transform};
    return Punch(transform.object(), a.Get(kLocalScale), a.Set(kSetLocalScale), punch, duration, vibrato,
                 elasticity);
}

Tween Tweens::PunchRotation(Transform& transform, glm::vec3 punch, float duration, int vibrato, float elasticity) {
    const TransformAccess a{&transform};
    return Punch(transform.object(), a.Get(kLocalEuler), a.Set(kSetLocalEuler), punch, duration, vibrato,
                 elasticity);
}

Tween Tweens::Shake(Object& target, Getter<glm::vec3> get, Setter<glm::vec3> set, float duration,
                    glm::vec3 strength, int vibrato, float randomness, bool fadeOut, Random* random) {
    // A null generator selects the global one. The transform helpers below leave this argument at
    // its default, so call Shake directly to supply a particular generator.
    Random& source = random != nullptr ? *random : Random::Global();
    // Strength comes before duration in OffsetPath::Shake, the reverse of this method's own order.
    return Path(target, std::move(get), std::move(set),
                OffsetPath::Shake(strength, duration, vibrato, randomness, fadeOut, source), duration);
}

Tween Tweens::ShakePosition(Transform& transform, float duration, glm::vec3 strength, int vibrato, float randomness,
                            bool fadeOut) {
    const TransformAccess a{&transform};
    return Shake(transform.object(), a.Get(kLocalPosition), a.Set(kSetLocalPosition), duration, strength, vibrato,
                 randomness, fadeOut);
}

Tween Tweens::ShakeScale(Transform& transform, float duration, glm::vec3 strength, int vibrato, float randomness,
                         bool fadeOut) {
    const TransformAccess a{&transform};
    return Shake(transform.object(), a.Get(kLocalScale), a.Set(kSetLocalScale), duration, strength, vibrato,
                 randomness, fadeOut);
}

Tween Tweens::ShakeRotation(Transform& transform, float duration, glm::vec3 strength, int vibrato,
                            float randomness, bool fadeOut) {
    const TransformAccess a{&transform};
    return Shake(transform.object(), a.Get(kLocalEuler), a.Set(kSetLocalEuler), duration, strength, vibrato,
                 randomness, fadeOut);
}

// The timeline is registered while nothing has been added to it, and it takes no duration, only
// the target that decides which scene's manager holds it.
Sequence Tweens::NewSequence(Object& target) {
    auto timeline = std::make_shared<SequenceTimeline>(target);
    TweenManager::Of(target.scene()).Add(timeline);
    return Sequence(timeline);
}

}  // namespace engine
