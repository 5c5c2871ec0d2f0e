/*
 * Runs a pickup from waking to removal. The bonus state is settled on waking, from a forced value
 * if one was given and otherwise from the number of levels done; it later decides the amount and
 * the sound. Two satellites circle the gem each frame, and the player's first touch pays the
 * level, plays the effects and schedules the object's destruction.
 */
#include "World/Diamond.h"

#include "Core/GameConfig.h"
#include "Core/GameDatas.h"
#include "Core/GameManager.h"
#include "World/ColliderTag.h"
#include "World/GameServices.h"
#include "World/Level.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/tween/Tweens.h"

namespace Tarvo {

void Diamond::Awake() {
    const GameDatas* datas = GameServices::Current().datas;
    // Counts 1, 5, 9 and so on make a bonus level. A value given through SetSpecial before waking
    // wins over the count.
    m_special = m_specialOverride.value_or(datas != nullptr && datas->totalLevelDoneCount() % 4 == 1);
    if (auto* go = m_specialLevelSpecificGO.get()) go->SetActive(m_special);
}

void Diamond::SetSpecial(bool special) {
    m_specialOverride = special;
    m_special = special;
    if (auto* go = m_specialLevelSpecificGO.get()) go->SetActive(special);
}

void Diamond::Orbit(engine::Object& satellite, glm::vec3 axis, float degrees) const {
    const glm::vec3 centre = transform().position();
    // angleAxis needs a unit axis, and the diagonals passed by Update have length 1.41.
    const glm::quat turn = glm::angleAxis(glm::radians(degrees), glm::normalize(axis));
    engine::Transform& t = satellite.transform();
    t.SetPosition(centre + turn * (t.position() - centre));
    // Upright whatever the orbit: the satellites circle without tumbling.
    t.SetEulerAngles({-90.0f, 0.0f, 0.0f});
}

void Diamond::Update() {
    const float degrees = -m_speed * engine::Time::deltaTime();
    if (auto* left = m_diamondChildLeft.get()) Orbit(*left, {1.0f, 1.0f, 0.0f}, degrees);
    if (auto* right = m_diamondChildRight.get()) Orbit(*right, {-1.0f, 1.0f, 0.0f}, degrees);
}

void Diamond::OnTriggerEnter(engine::Collider& other) {
    if (!collectable || !HasTag(other, "Player")) return;
    // Cleared first: the object lives one more second for its effects, and another touch in that
    // time must not pay again.
    collectable = false;
    if (auto* base = m_basePS.get()) {
        for (auto* ps : base->object().GetComponentsInChildren<engine::ParticleSystem>(true)) ps->Stop(true);
    }
    if (auto* burst = m_collectPS.get()) burst->Play();
    const GameServices& services = GameServices::Current();
    const int gain = services.config ? services.config->game.softGainByCollectible : 0;
    if (Level* level = GameManager::currentLevel()) level->AddLevelCurrency((m_special ? 3 : 1) * gain);
    services.Haptic("RigidImpact");
    services.Sound(m_special ? "Diamond Special" : "Diamond", 1.0f);
    if (auto* gem = m_diamondTFM.get()) {
        engine::Tweens::PunchRotation(gem->transform(), {0.0f, 360.0f, 0.0f}, 0.5f, 10, 1.0f);
        engine::Tweens::Scale(gem->transform(), 0.0f, 0.2f);
    }
    scene().Destroy(object(), 1.0f);
}

}  // namespace Tarvo
