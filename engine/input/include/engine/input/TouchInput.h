// The first touch of the screen and its phases, fed by the window shell (mouse, space bar, touch) or an autopilot.
#pragma once

#include <deque>

#include <glm/glm.hpp>

#include "engine/core/EngineSystem.h"
#include "engine/core/Event.h"

namespace engine {

class Scene;

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

/// A pointer event as it reaches the touch input.
enum class PointerKind { Down, Move, Up, Cancel };

/// One frame's reading of the first touch. Positions are window pixels, origin top-left.
struct Touch {
    TouchPhase phase = TouchPhase::Began;
    glm::vec2 position{0.0f};
    glm::vec2 deltaPosition{0.0f};
    int fingerId = 0;
};

/// Pointer events arrive at any time and are applied at the start of the next frame, at most one press or
/// release per frame, so a press and release between two frames still reads as Began, then Ended a frame later.
class TouchInput : public EngineSystem {
public:
    /// The scene's touch input, added on first use.
    static TouchInput& Of(Scene& scene);
    /// Of(Scene::Current()), or nullptr without a scene.
    static TouchInput* Current();

    void PointerDown(glm::vec2 pixels);
    void PointerMove(glm::vec2 pixels);
    void PointerUp(glm::vec2 pixels);
    /// The system took the touch away (focus lost): reads as Canceled.
    void Cancel();
    /// The call of the four above that `kind` names.
    void Apply(PointerKind kind, glm::vec2 pixels);
    /// Raised on every pointer event as it arrives, before it is applied (recordings of a run).
    Event<PointerKind, glm::vec2> onPointer;

    /// 1 while a touch is down or on the frame it ended, else 0.
    int touchCount() const { return hasTouch_ ? 1 : 0; }
    /// The first touch; only meaningful when touchCount() is 1.
    const Touch& GetTouch(int index = 0) const;
    /// Down this frame (any phase but Ended or Canceled).
    bool held() const;

    void BeginFrame() override;

private:
    void Push(PointerKind kind, glm::vec2 pixels);
    struct Pending {
        PointerKind kind;
        glm::vec2 position;
    };

    std::deque<Pending> pending_;
    Touch touch_;
    bool hasTouch_ = false;
    bool down_ = false;
    glm::vec2 pointer_{0.0f};
};

}  // namespace engine
