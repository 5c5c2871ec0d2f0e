// PropBuilder: turns prop descriptions into meshes and scene objects, with the shared prop materials.
#pragma once

#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "World/Environments/PropDef.h"

namespace engine {
class Material;
class Object;
}  // namespace engine

namespace Tarvo {

class LowPolyBuilder;

class PropBuilder {
public:
    /// Adds every part of `prop`, placed by `place`, to `builder` (sub-mesh = the part's finish).
    static void Add(LowPolyBuilder& builder, const PropDef& prop, const glm::mat4& place);
    /// Gives `root` a renderer drawing `prop` (one mesh, a sub-mesh per finish).
    static void Build(engine::Object& root, const PropDef& prop);
    /// The materials for the finishes, in PropFinish order: vertex colours lit, glowing, translucent.
    static const std::vector<std::shared_ptr<engine::Material>>& Materials();
    /// The same, unlit (backgrounds, whose faces are shaded when they are built).
    static const std::vector<std::shared_ptr<engine::Material>>& UnlitMaterials();
};

}  // namespace Tarvo
