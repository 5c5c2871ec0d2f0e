/*
 * Translates prop parts into LowPolyBuilder calls and pairs the resulting mesh with shared
 * materials. A part's finish serves as its sub-mesh index, and that index picks the material at
 * the same place in the list. Add can gather several props in one builder; Build makes a mesh for
 * one prop alone.
 */
#include "World/Environments/PropBuilder.h"

#include "World/Environments/LowPolyBuilder.h"
#include "engine/core/Object.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"

namespace Tarvo {

namespace {

// Must match the number of PropFinish values and of materials made below.
constexpr int kFinishCount = 3;

/// Backdrops stand far beyond the fog's end: they are not fogged, their colours are already hazed.
std::vector<std::shared_ptr<engine::Material>> MakeMaterials(engine::Shading surface, const char* prefix, bool fog) {
    const std::string name(prefix);
    // The order follows PropFinish: Lit 0, Glow 1, Glass 2. Only Glass asks for transparent
    // blending, so translucent colours need that finish.
    return {std::make_shared<engine::Material>(engine::MaterialDef{.name = name + "Lit", .shading = surface, .fog = fog}),
            std::make_shared<engine::Material>(
                engine::MaterialDef{.name = name + "Glow", .shading = engine::Shading::Unlit, .fog = fog}),
            std::make_shared<engine::Material>(engine::MaterialDef{
                .name = name + "Glass", .shading = surface, .blend = engine::BlendMode::Transparent, .fog = fog})};
}

}  // namespace

void PropBuilder::Add(LowPolyBuilder& builder, const PropDef& prop, const glm::mat4& place) {
    for (const PropPart& part : prop.parts) {
        // The part's own transform acts first, then the prop's.
        const glm::mat4 at = place * Place(part.position, part.euler, part.scale);
        const int subMesh = static_cast<int>(part.finish);
        switch (part.shape) {
            case PartShape::Frustum:
                // Size holds (bottom radius, height, top radius), while Frustum takes the height
                // last, hence x, z, y.
                builder.Frustum(at, part.sides, part.size.x, part.size.z, part.size.y, part.color, subMesh);
                break;
            case PartShape::Blob:
                builder.Blob(at, part.size.x, part.size.y, part.seed, part.color, true, subMesh);
                break;
            case PartShape::Dome:
                builder.Blob(at, part.size.x, part.size.y, part.seed, part.color, false, subMesh);
                break;
            case PartShape::Box: builder.Box(at, part.size, part.color, subMesh); break;
        }
    }
}

void PropBuilder::Build(engine::Object& root, const PropDef& prop) {
    LowPolyBuilder builder;
    Add(builder, prop, glm::mat4(1.0f));
    // Asking for every finish keeps sub-meshes and materials in step, even for a prop without
    // glass.
    root.AddComponent<engine::MeshRenderer>(builder.Build(kFinishCount), Materials());
}

const std::vector<std::shared_ptr<engine::Material>>& PropBuilder::Materials() {
    // Built once and shared, so changing one of these materials affects every prop drawn with it.
    static const auto materials = MakeMaterials(engine::Shading::Lit, "Prop", true);
    return materials;
}

const std::vector<std::shared_ptr<engine::Material>>& PropBuilder::UnlitMaterials() {
    static const auto materials = MakeMaterials(engine::Shading::Unlit, "Backdrop", false);
    return materials;
}

}  // namespace Tarvo
