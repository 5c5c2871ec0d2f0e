/*
 * Packs readable shape arguments into the PropPart fields that PropBuilder later unpacks; fields
 * not named keep their defaults.
 */
#include "World/Environments/PropDef.h"

namespace Tarvo {

PropPart Column(glm::vec3 at, float bottomRadius, float topRadius, float height, glm::vec4 color, int sides,
                glm::vec3 euler) {
    return {.shape = PartShape::Frustum, .position = at, .euler = euler, .size = {bottomRadius, height, topRadius},
            .sides = sides, .color = color};
}

PropPart Cone(glm::vec3 at, float radius, float height, glm::vec4 color, int sides, glm::vec3 euler) {
    // A top radius of exactly 0 makes the builder close the sides in a point.
    return Column(at, radius, 0.0f, height, color, sides, euler);
}

PropPart Ball(glm::vec3 at, float radius, glm::vec4 color, std::uint64_t seed, float jitter, glm::vec3 scale) {
    // Jitter travels in size.y as a fraction of the radius: 0.2 on radius 0.5 moves corners by up
    // to 0.1.
    return {.shape = PartShape::Blob, .position = at, .scale = scale, .size = {radius, jitter, 0.0f}, .seed = seed,
            .color = color};
}

PropPart Dome(glm::vec3 at, float radius, glm::vec4 color, glm::vec3 scale) {
    return {.shape = PartShape::Dome, .position = at, .scale = scale, .size = {radius, 0.0f, 0.0f}, .color = color};
}

PropPart Block(glm::vec3 at, glm::vec3 size, glm::vec4 color, glm::vec3 euler) {
    return {.shape = PartShape::Box, .position = at, .euler = euler, .size = size, .color = color};
}

PropPart With(PropPart part, PropFinish finish) {
    // The part is a copy, so the caller's original keeps its finish.
    part.finish = finish;
    return part;
}

}  // namespace Tarvo
