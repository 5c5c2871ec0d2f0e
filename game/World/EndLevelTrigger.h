// EndLevelTrigger: the finish line; the first tagged car to cross it decides the race.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/ParticleSystem.h"

namespace Tarvo {

class Level;

/// The player crossing first wins; an opponent crossing first makes the player lose. Spent once crossed (the
/// component switches itself off) until Retry re-arms it. Its level is the one it is placed under.
class EndLevelTrigger : public engine::Component {
public:
    /// Finish celebration, played on the player's win.
    std::vector<engine::Ref<engine::ParticleSystem>> m_listPS;

    /// Re-arms the line.
    void Retry();
    bool isTriggered() const { return m_isTriggered; }
    void OnTriggerEnter(engine::Collider& other) override;

private:
    Level* level() const;
    void Spend();
    bool m_isTriggered = false;
};

}  // namespace Tarvo
