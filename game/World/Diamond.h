// Diamond: the pickup that adds soft currency to the race's tally, worth three times as much on bonus levels.
#pragma once

#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/render/ParticleSystem.h"

namespace Tarvo {

class Diamond : public engine::Component {
public:
    engine::Ref<engine::ParticleSystem> m_collectPS;  // burst on collection
    engine::Ref<engine::ParticleSystem> m_basePS;     // idle sparkle
    engine::Ref<engine::Object> m_diamondTFM;         // the gem model
    engine::Ref<engine::Object> m_specialLevelSpecificGO;  // shown only on bonus levels
    engine::Ref<engine::Object> m_diamondChildLeft;
    engine::Ref<engine::Object> m_diamondChildRight;
    float m_speed = 90.0f;  // degrees per second of the satellites' orbit

    /// Not yet collected.
    bool collectable = true;
    /// A bonus level: every second of four levels played, from the second on.
    bool special() const { return m_special; }
    /// Forces the bonus look and value (a level file may ask for it).
    void SetSpecial(bool special);

    void OnTriggerEnter(engine::Collider& other) override;

protected:
    void Awake() override;
    void Update() override;

private:
    void Orbit(engine::Object& satellite, glm::vec3 axis, float degrees) const;
    bool m_special = false;
    std::optional<bool> m_specialOverride;
};

}  // namespace Tarvo
