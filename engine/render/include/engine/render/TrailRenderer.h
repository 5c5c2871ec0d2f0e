// A ribbon left behind a moving object: points that live for a while and fade out.
#pragma once

#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/render/Material.h"

namespace engine {

class DrawList;

struct TrailDef {
    /// Seconds of game time each point lives.
    float time = 0.5f;
    /// Metres at the newest and the oldest point.
    float startWidth = 0.3f;
    float endWidth = 0.0f;
    /// Colour at the newest point and at the oldest; the default end fades to clear.
    glm::vec4 startColor{1.0f};
    glm::vec4 endColor{1.0f, 1.0f, 1.0f, 0.0f};
    /// Metres the object must move before a new point is laid.
    float minVertexDistance = 0.1f;
    bool emitting = true;
};

/// Samples its object's world position after every LateUpdate. The ribbon faces the camera.
class TrailRenderer : public Component {
public:
    struct Point {
        glm::vec3 position;
        /// Game time it was laid, seconds.
        float time;
    };

    TrailRenderer() = default;
    explicit TrailRenderer(TrailDef definition) : def(definition) {}

    TrailDef def;
    /// Unlit, transparent by default.
    std::shared_ptr<Material> material;

    /// While off, no points are laid; the existing ones still expire.
    void SetEmitting(bool on) { def.emitting = on; }
    bool emitting() const { return def.emitting; }
    void Clear() { points_.clear(); }
    /// Oldest first.
    const std::vector<Point>& points() const { return points_; }
    /// Lays and expires points for game time `now` (seconds); LateUpdate calls it with Time::time().
    void Sample(float now);
    /// A camera-facing strip through the points (and the object, while emitting), for a camera looking along
    /// `viewForward`.
    void AppendGeometry(DrawList& list, glm::vec3 viewForward, float now) const;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    std::vector<Point> points_;
};

}  // namespace engine
