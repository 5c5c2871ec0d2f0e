// Plain lists of world-space shapes for the renderer's physics overlay: outlines, contacts and rays.
#pragma once

#include <glm/glm.hpp>
#include <vector>

namespace engine {

/// Filled by PhysicsWorld::CollectDebugDraw. Positions in world units (m); colours are linear RGBA 0..1.
struct DebugDrawList {
    struct Line {
        glm::vec2 a{0.0f};
        glm::vec2 b{0.0f};
        glm::vec4 color{1.0f};
    };
    struct Circle {
        glm::vec2 center{0.0f};
        float radius = 0.0f;
        float angle = 0.0f;  // degrees: the circle shows a radius line at this angle so that spin can be seen
        glm::vec4 color{1.0f};
    };
    struct Point {
        glm::vec2 position{0.0f};
        glm::vec4 color{1.0f};
    };
    struct Ray {
        glm::vec2 from{0.0f};
        glm::vec2 to{0.0f};  // the hit point, or the end of the query when nothing was hit
        bool hit = false;
        glm::vec4 color{1.0f};
    };

    std::vector<Line> lines;      // polygon, box and chain edges; joint anchors
    std::vector<Circle> circles;  // circle colliders
    std::vector<Point> contacts;  // touching contact points
    std::vector<Ray> rays;        // ray casts of the current frame

    void Clear() {
        lines.clear();
        circles.clear();
        contacts.clear();
        rays.clear();
    }
};

}  // namespace engine
