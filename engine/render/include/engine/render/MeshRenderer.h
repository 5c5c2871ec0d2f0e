// Draws a mesh at its object's transform, one material per sub-mesh.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace engine {

/// Sub-mesh i is drawn with materials[i]; sub-meshes without a material are not drawn.
class MeshRenderer : public Component {
public:
    MeshRenderer() = default;
    MeshRenderer(std::shared_ptr<Mesh> shape, std::vector<std::shared_ptr<Material>> looks)
        : mesh(std::move(shape)), materials(std::move(looks)) {}

    std::shared_ptr<Mesh> mesh;
    std::vector<std::shared_ptr<Material>> materials;

    /// The first material, or nullptr.
    Material* material() const { return materials.empty() ? nullptr : materials.front().get(); }

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
