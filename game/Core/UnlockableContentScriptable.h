// UnlockableContentScriptable: one unlockable item of the catalogue (a car, body, wheel set, flag or trail effect).
#pragma once

#include <memory>
#include <string>

#include "Core/CarDatas.h"
#include "Core/ClaimType.h"
#include "Core/UnlockableContentType.h"

namespace engine {
class Material;
}

namespace Tarvo {

class GameDatas;

/// One item. Its identity in save data is its index in the catalogue array of its kind.
struct UnlockableContentScriptable {
    std::string name;  // display name
    std::string icon;  // sprite name shown on shop, garage, card and popup buttons
    UnlockableContentType contentType = UnlockableContentType::BODY;
    ClaimType claimType = ClaimType::Shop;
    /// Name of the asset to load: a model template for cars, wheels, flags and effects; a material for bodies.
    std::string contentToLoad;
    CarDatas carDatas;  // CAR items only
    int carPrice = 0;   // soft currency, CAR items only

    /// The model template to build: `contentToLoad` when it names a template; for a body, the model of the car
    /// `datas` has selected (a body is a skin for that car). Empty when there is no model to build.
    std::string contentToLoadGO(const GameDatas& datas) const;
    /// The material `contentToLoad` names, or nullptr when it names no material.
    std::shared_ptr<engine::Material> contentToLoadMat() const;
};

}  // namespace Tarvo
