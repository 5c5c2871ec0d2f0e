/*
 * Seats an Autopilot in the player's car whenever a frame finds it without one, so a car built in
 * mid-race, say after a respawn, is picked up by the next Update. When menus are led too, the
 * MenuPilot is called at both ends of the component's frame, in Update and again in LateUpdate.
 */
#include "Vehicle/AutopilotSeat.h"

#include "Core/GameManager.h"
#include "Core/MenuPilot.h"
#include "Vehicle/Autopilot.h"
#include "Vehicle/CarController.h"
#include "World/Level.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"

namespace Tarvo {

AutopilotSeat::AutopilotSeat() = default;
AutopilotSeat::~AutopilotSeat() = default;

CarController* AutopilotSeat::PlayerCar() {
    Level* level = GameManager::currentLevel();
    return level != nullptr ? dynamic_cast<CarController*>(level->vehicle()) : nullptr;
}

AutopilotSeat& AutopilotSeat::Install(engine::Scene& scene, bool leadsMenus) {
    engine::Object& object = scene.CreateObject("AutopilotSeat");
    object.SetPersistent(true);
    auto& seat = object.AddComponent<AutopilotSeat>();
    if (leadsMenus) seat.m_menus = std::make_unique<MenuPilot>(scene);
    return seat;
}

void AutopilotSeat::Update() {
    // A press made now reaches the game at the start of the next frame, as a finger's would.
    if (m_menus) m_menus->BeforeFrame();
    CarController* car = PlayerCar();
    // The car itself records that it is seated: one that already has an Autopilot is left alone.
    if (car == nullptr || car->object().GetComponent<Autopilot>() != nullptr) return;
    car->object().AddComponent<Autopilot>(engine::Ref<CarController>(car)).m_idleAfterStart = m_idlePlayer;
}

void AutopilotSeat::LateUpdate() {
    if (m_menus) m_menus->AfterFrame();
}

void AutopilotSeat::OnDestroy() { m_menus.reset(); }

}  // namespace Tarvo
