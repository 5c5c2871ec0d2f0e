/*
 * Turns queued pointer events into one touch reading per frame. The pointer methods go through
 * Push, which notifies onPointer and queues the event. BeginFrame applies events up to the first
 * that starts or ends a touch and leaves the rest for later frames, with pointer_ and down_
 * carrying the state across.
 */
#include "engine/input/TouchInput.h"

#include "engine/core/Scene.h"

namespace engine {

TouchInput& TouchInput::Of(Scene& scene) {
    if (auto* input = scene.GetSystem<TouchInput>()) return *input;
    return scene.AddSystem<TouchInput>();
}

TouchInput* TouchInput::Current() {
    Scene* scene = Scene::Current();
    return scene ? &Of(*scene) : nullptr;
}

void TouchInput::PointerDown(glm::vec2 pixels) { Push(PointerKind::Down, pixels); }
void TouchInput::PointerMove(glm::vec2 pixels) { Push(PointerKind::Move, pixels); }
void TouchInput::PointerUp(glm::vec2 pixels) { Push(PointerKind::Up, pixels); }
void TouchInput::Cancel() { Push(PointerKind::Cancel, pointer_); }

// A cancel ignores pixels and reports the last applied pointer position instead.
void TouchInput::Apply(PointerKind kind, glm::vec2 pixels) {
    if (kind == PointerKind::Cancel) {
        Cancel();
    } else {
        Push(kind, pixels);
    }
}

void TouchInput::Push(PointerKind kind, glm::vec2 pixels) {
    onPointer.Raise(kind, pixels);
    pending_.push_back({kind, pixels});
}

// While touchCount() is 0 this still returns the previous reading.
const Touch& TouchInput::GetTouch(int /*index*/) const { return touch_; }

bool TouchInput::held() const {
    return hasTouch_ && touch_.phase != TouchPhase::Ended && touch_.phase != TouchPhase::Canceled;
}

void TouchInput::BeginFrame() {
    const glm::vec2 before = pointer_;
    const bool wasDown = down_;
    // Moves are folded in; the first press or release ends this frame's reading.
    bool pressed = false, released = false, canceled = false;
    // With Down and Up both queued, this frame stops at Down and reads Began, the next reads
    // Ended, and the one after clears hasTouch_ unless a new press comes.
    while (!pending_.empty() && !pressed && !released && !canceled) {
        const Pending p = pending_.front();
        pending_.pop_front();
        switch (p.kind) {
            case PointerKind::Move: pointer_ = p.position; break;
            case PointerKind::Down:
                pointer_ = p.position;
                // A second Down during a touch only moves the pointer, as does an Up without one.
                if (!down_) {
                    down_ = true;
                    pressed = true;
                }
                break;
            case PointerKind::Up:
                pointer_ = p.position;
                if (down_) {
                    down_ = false;
                    released = true;
                }
                break;
            case PointerKind::Cancel:
                if (down_) {
                    down_ = false;
                    canceled = true;
                }
                break;
        }
    }
    if (pressed) {
        touch_ = Touch{TouchPhase::Began, pointer_, glm::vec2(0.0f), 0};
        hasTouch_ = true;
        return;
    }
    if (!wasDown) {
        hasTouch_ = false;
        return;
    }
    touch_.deltaPosition = pointer_ - before;
    touch_.position = pointer_;
    if (released) {
        touch_.phase = TouchPhase::Ended;
    } else if (canceled) {
        touch_.phase = TouchPhase::Canceled;
    } else {
        // Judged by the frame's net movement, so a pointer that goes out and back between frames
        // reads as Stationary.
        touch_.phase = touch_.deltaPosition == glm::vec2(0.0f) ? TouchPhase::Stationary : TouchPhase::Moved;
    }
}

}  // namespace engine
