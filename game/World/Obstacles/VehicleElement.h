// VehicleElement: a car's dust, restyled for the environment and run while its wheels grip and it moves.
#pragma once

#include <vector>

#include "World/Obstacles/EnviroElement.h"
#include "engine/core/Ref.h"
#include "engine/render/ParticleSystem.h"

namespace Tarvo {

class CarController;

/// Systems 0 and 1 follow the back wheel, the others the front wheel. A car is spawned after the level has
/// announced its environment, so the element restyles at once from the current level as it wakes.
class VehicleElement : public EnviroElement {
public:
    engine::Ref<CarController> m_carController;
    std::vector<engine::Ref<engine::ParticleSystem>> m_listPSDust;

    /// Swaps every dust system for the environment's psDust and hands the list to the car.
    void SetupElement() override;

    /// m/s: the dust runs only above this speed of the car's body.
    static constexpr float kDustSpeed = 0.5f;

protected:
    void Awake() override;
    void Update() override;
};

}  // namespace Tarvo
