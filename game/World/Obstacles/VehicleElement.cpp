/*
 * Gives a car dust that suits the current level and switches its emission on and off. Waking reads
 * the environment type and swaps the list of systems; each later frame compares the car's speed
 * and grounded flags with what every system is doing.
 */
#include "World/Obstacles/VehicleElement.h"

#include <glm/glm.hpp>

#include "Core/Enviro.h"
#include "Core/GameManager.h"
#include "Vehicle/CarController.h"
#include "World/Level.h"

namespace Tarvo {

void VehicleElement::Awake() {
    EnviroElement::Awake();
    if (const Level* level = GameManager::currentLevel()) {
        m_enviroType = level->GetEnviroType();
        SetupElement();
    }
}

void VehicleElement::SetupElement() {
    const Enviro* entry = enviro();
    if (entry == nullptr) return;
    // The swap comes before the hand-over so that the car receives the new systems, not the
    // replaced ones.
    ReplaceSystems(m_listPSDust, entry->psDust);
    if (m_carController) m_carController->particleSystems = m_listPSDust;
}

void VehicleElement::Update() {
    const CarController* car = m_carController.get();
    if (car == nullptr) return;
    // A car without a body counts as slow, so its dust is stopped.
    const bool fast = car->rigidBody && glm::length(car->rigidBody->velocity()) > kDustSpeed;
    for (std::size_t i = 0; i < m_listPSDust.size(); ++i) {
        engine::ParticleSystem* dust = m_listPSDust[i].get();
        if (dust == nullptr) continue;
        const bool grounded = i < 2 ? car->backTireGrounded : car->frontTireGrounded;
        const bool run = grounded && fast;
        // Emitting is what "playing" means here: a stopped system's last particles still fade out.
        if (run && !dust->isEmitting()) dust->Play();
        if (!run && dust->isEmitting()) dust->Stop();
    }
}

}  // namespace Tarvo
