// PropDef: a low-poly decoration or background prop described as a list of simple coloured parts.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <glm/glm.hpp>

namespace Tarvo {

/// How a part is drawn: lit by the sun, glowing (unlit, lava cracks and lamps) or translucent (ice).
enum class PropFinish : int { Lit = 0, Glow = 1, Glass = 2 };

enum class PartShape { Frustum, Blob, Dome, Box };

/// One part, in the prop's frame (metres, y up, origin on the ground). Frustum: `size` = (bottom radius, height,
/// top radius); Blob and Dome: `size.x` radius, `size.y` jitter (fraction of the radius); Box: `size` itself.
/// `scale` stretches the part after its shape is made (flattened balls, leaning trunks).
struct PropPart {
    PartShape shape = PartShape::Frustum;
    glm::vec3 position{0.0f};
    glm::vec3 euler{0.0f};
    glm::vec3 scale{1.0f};
    glm::vec3 size{0.5f, 1.0f, 0.0f};
    int sides = 6;
    std::uint64_t seed = 1;
    glm::vec4 color{1.0f};
    PropFinish finish = PropFinish::Lit;
};

struct PropDef {
    /// Template name, as the catalogue names it.
    std::string name;
    std::vector<PropPart> parts;
};

// Shorthands for authoring parts.
PropPart Column(glm::vec3 at, float bottomRadius, float topRadius, float height, glm::vec4 color, int sides = 6,
                glm::vec3 euler = glm::vec3(0.0f));
PropPart Cone(glm::vec3 at, float radius, float height, glm::vec4 color, int sides = 7,
              glm::vec3 euler = glm::vec3(0.0f));
PropPart Ball(glm::vec3 at, float radius, glm::vec4 color, std::uint64_t seed = 1, float jitter = 0.15f,
              glm::vec3 scale = glm::vec3(1.0f));
PropPart Dome(glm::vec3 at, float radius, glm::vec4 color, glm::vec3 scale = glm::vec3(1.0f));
PropPart Block(glm::vec3 at, glm::vec3 size, glm::vec4 color, glm::vec3 euler = glm::vec3(0.0f));
/// The same part drawn with another finish.
PropPart With(PropPart part, PropFinish finish);

}  // namespace Tarvo
