// EnviroElement: a piece of a level that restyles itself when the level announces its environment.
#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "Core/EnviroType.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/ParticleSystem.h"

namespace engine {
class Material;
class MeshRenderer;
}

namespace Tarvo {

struct Enviro;

/// Joins Level::OnEnviroTypeUpdate when it wakes and leaves it when destroyed; each announcement stores the
/// type and calls SetupElement().
class EnviroElement : public engine::Component {
public:
    EnviroType m_enviroType = EnviroType::Green;

    void EnviroSwitch(EnviroType enviroType);
    /// Restyles for m_enviroType; the base does nothing.
    virtual void SetupElement() {}

protected:
    void Awake() override;
    /// The catalogue's entry for m_enviroType, or nullptr when the catalogue lacks it.
    const Enviro* enviro() const;
    /// A material by name through the game's lookup, or nullptr.
    static std::shared_ptr<engine::Material> FindMaterial(std::string_view name);
    /// Replaces each system's object by an instance of `templateName` at its place (position, rotation, parent)
    /// and puts the instance's first particle system in its slot. Without the template the old one stays.
    void ReplaceSystems(std::vector<engine::Ref<engine::ParticleSystem>>& systems, std::string_view templateName);
    /// Draws every sub-mesh of the renderer with `material`.
    static void Paint(engine::MeshRenderer& renderer, const std::shared_ptr<engine::Material>& material);
};

}  // namespace Tarvo
