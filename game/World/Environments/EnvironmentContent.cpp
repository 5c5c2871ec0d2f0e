/*
 * Registers materials and templates for the looks, and writes records that hold their names. Both
 * sides take the names from EnviroAssetNames and from the props themselves, so a record made by
 * EnviroRecord matches what RegisterEnvironmentContent registers. Prop and background builders
 * keep references into EnviroLook::All(), whose list lives until the program ends.
 */
#include "World/Environments/EnvironmentContent.h"

#include <cstdint>
#include <memory>
#include <string>

#include "Vehicle/Models/VehicleContent.h"
#include "World/CameraController.h"
#include "World/Environments/BackdropBuilder.h"
#include "World/Environments/EnviroAssetNames.h"
#include "World/Environments/EnviroLook.h"
#include "World/Environments/GroundTexture.h"
#include "engine/render/MaterialLibrary.h"
#include "World/Environments/PropBuilder.h"
#include "World/GameServices.h"
#include "engine/core/Object.h"
#include "engine/core/Templates.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFactory.h"
#include "engine/render/MeshRenderer.h"

namespace Tarvo {

// Fills in names and registers nothing, so the environment's own names resolve once
// RegisterEnvironmentContent has run. The dust name is derived from the type, the others from the
// look's name and props.
Enviro EnviroRecord(const EnviroLook& look) {
    namespace names = EnviroAssetNames;
    Enviro enviro;
    enviro.enviroType = look.type;
    enviro.backgroundGO = names::Background(look.name);
    enviro.mudGO = names::Mud(look.name);
    enviro.waterMaterial = names::Water(look.name);
    enviro.rockMaterial = names::Rock(look.name);
    enviro.physicRockMaterial = names::PhysicRock(look.name);
    enviro.waterfall2D = names::Waterfall(look.name);
    enviro.psDust = DustTemplateName(look.type);
    enviro.ambianceName = names::Ambiance(look.name);
    for (const auto& name : names::Ground(look.name)) enviro.listMaterials.push_back(name);
    for (const auto& prop : look.decoration) enviro.listTrees.push_back(prop.name);
    return enviro;
}

namespace {

void RegisterGround(const EnviroLook& look, std::uint64_t seed) {
    const auto names = EnviroAssetNames::Ground(look.name);
    for (std::size_t s = 0; s < names.size(); ++s) {
        // Adding the part's index to the seed gives the five ground parts different noise even
        // where their tones are alike.
        engine::MaterialLibrary::Register(names[s], std::make_shared<engine::Material>(engine::MaterialDef{
                                                .name = names[s], .texture = GroundTexture::Make(look.ground[s], seed + s)}));
    }
}

void RegisterSurfaces(const EnviroLook& look) {
    using engine::MaterialDef;
    const std::string water = EnviroAssetNames::Water(look.name);
    // Transparent blending lets the alpha of the water tone take effect, 0.7 for the beach.
    engine::MaterialLibrary::Register(water, std::make_shared<engine::Material>(MaterialDef{
                                         .name = water, .blend = engine::BlendMode::Transparent, .color = look.water}));
    // Two names get two separate material objects of one colour, so recolouring one leaves the
    // other as it was.
    for (const std::string& rock : {EnviroAssetNames::Rock(look.name), EnviroAssetNames::PhysicRock(look.name)}) {
        engine::MaterialLibrary::Register(rock, std::make_shared<engine::Material>(MaterialDef{.name = rock, .color = look.rock}));
    }
}

void RegisterTemplates(const EnviroLook& look) {
    for (const PropDef& prop : look.decoration) {
        // Captures the prop by reference, so the look passed in must outlive the registration; a
        // temporary look would leave the builder with a dangling reference.
        engine::Templates::Register(prop.name, [&prop](engine::Object& root) { PropBuilder::Build(root, prop); });
    }
    engine::Templates::Register(EnviroAssetNames::Background(look.name),
                                [&look](engine::Object& root) { BackdropBuilder::Build(root, look); });
    // Mud is a dark, slightly glossy slab laid into the road; its behaviour comes with the obstacles.
    const glm::vec4 mud = look.mud;
    // Takes the colour by value and makes a new material per call, named after the object being
    // built.
    engine::Templates::Register(EnviroAssetNames::Mud(look.name), [mud](engine::Object& root) {
        auto material = std::make_shared<engine::Material>(engine::MaterialDef{.name = root.name(), .color = mud});
        root.AddComponent<engine::MeshRenderer>(engine::MeshFactory::Box({4.0f, 0.25f, 3.4f}),
                                                std::vector<std::shared_ptr<engine::Material>>{material});
    });
}

}  // namespace

void RegisterEnvironmentContent() {
    std::uint64_t seed = 1000;
    for (const EnviroLook& look : EnviroLook::All()) {
        RegisterGround(look, seed);
        RegisterSurfaces(look);
        RegisterTemplates(look);
        // The step exceeds the five seeds a look uses: 1000 to 1004, then 1010 to 1014, so no two
        // ground textures share a seed.
        seed += 10;
    }
    CameraController::RegisterTemplate();
    GameServices& services = GameServices::Current();
    // A lookup installed earlier stays in place.
    if (!services.findMaterial) services.findMaterial = [](std::string_view name) { return engine::MaterialLibrary::Find(name); };
}

}  // namespace Tarvo
