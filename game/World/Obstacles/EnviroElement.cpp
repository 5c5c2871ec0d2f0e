/*
 * Links a level's environment announcement to the restyling done by derived classes. Awake
 * subscribes, EnviroSwitch stores the announced type, and SetupElement then reads it back through
 * enviro(). The remaining methods are helpers for overrides: they look up a material, swap
 * particle systems or repaint a renderer.
 */
#include "World/Obstacles/EnviroElement.h"

#include <algorithm>

#include "Core/GameAssets.h"
#include "World/GameServices.h"
#include "World/Level.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"

namespace Tarvo {

void EnviroElement::Awake() {
    Listen(Level::OnEnviroTypeUpdate, [this](EnviroType type) { EnviroSwitch(type); });
}

void EnviroElement::EnviroSwitch(EnviroType enviroType) {
    // Stored before SetupElement runs, because enviro() picks its catalogue entry from this field.
    m_enviroType = enviroType;
    SetupElement();
}

const Enviro* EnviroElement::enviro() const {
    const GameAssets* assets = GameServices::Current().assets;
    const auto index = static_cast<std::size_t>(m_enviroType);
    // The type is used directly as a list index, so the order of the list must follow the enum's
    // values. The bound check covers a list shorter than the enum.
    if (assets == nullptr || index >= assets->listEnviroRealist.size()) return nullptr;
    return &assets->listEnviroRealist[index];
}

std::shared_ptr<engine::Material> EnviroElement::FindMaterial(std::string_view name) {
    const auto& find = GameServices::Current().findMaterial;
    return find ? find(name) : nullptr;
}

void EnviroElement::ReplaceSystems(std::vector<engine::Ref<engine::ParticleSystem>>& systems,
                                   std::string_view templateName) {
    for (auto& system : systems) {
        if (!system) continue;
        engine::Object& old = system->object();
        engine::Object* fresh =
            scene().Instantiate(templateName, old.transform().position(), old.transform().rotation(), old.parent());
        // The old object is destroyed only once its replacement exists, so a failed instantiation
        // leaves both the object and its slot as they were.
        if (fresh == nullptr) continue;
        old.Destroy();
        system = fresh->GetComponentInChildren<engine::ParticleSystem>(true);
    }
}

void EnviroElement::Paint(engine::MeshRenderer& renderer, const std::shared_ptr<engine::Material>& material) {
    // Uses at least one slot, so a renderer without a mesh, or with a mesh that reports no
    // sub-meshes, still gets the material.
    const int subMeshes = renderer.mesh ? std::max(1, renderer.mesh->subMeshCount()) : 1;
    renderer.materials.assign(static_cast<std::size_t>(subMeshes), material);
}

}  // namespace Tarvo
