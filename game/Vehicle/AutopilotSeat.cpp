#include "Vehicle/AutopilotSeat.h"

#include "Core/GameManager.h"
#include "Vehicle/Autopilot.h"
#include "Vehicle/CarController.h"
#include "World/Level.h"
#include "engine/core/Object.h"

namespace Tarvo {

CarController* AutopilotSeat::PlayerCar() {
    Level* level = GameManager::currentLevel();
    return level != nullptr ? dynamic_cast<CarController*>(level->vehicle()) : nullptr;
}

void AutopilotSeat::Update() {
    CarController* car = PlayerCar();
    if (car == nullptr || car->object().GetComponent<Autopilot>() != nullptr) return;
    car->object().AddComponent<Autopilot>(engine::Ref<CarController>(car)).m_idleAfterStart = m_idlePlayer;
}

}  // namespace Tarvo
