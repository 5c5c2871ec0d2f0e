// Checkpoint: the trigger that records where a failed player may restart.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/render/ParticleSystem.h"

namespace Tarvo {

/// Passed once per level instance, by the player's vehicle only. The banner shows at once; the checkpoint
/// counts for a retry from one second (game time) after it was passed.
class Checkpoint : public engine::Component {
public:
    /// One second after the player passed: the level records this checkpoint.
    static inline engine::Event<Checkpoint&> OnCheckpointTrigger;
    /// At once when the player passes: the level shows the banner.
    static inline engine::Event<> OnCheckpointShowTxt;

    /// Where the vehicle is put back on a retry.
    engine::Ref<engine::Object> vehicleTFM;
    /// Played when passed.
    std::vector<engine::Ref<engine::ParticleSystem>> m_listPS;
    /// Animated when passed: each swings with a punch of its scale, kAnimSeconds long.
    std::vector<engine::Ref<engine::Object>> m_listAnim;

    static constexpr float kAnimSeconds = 0.6f;

    bool triggered() const { return m_triggered; }
    void OnTriggerEnter(engine::Collider& other) override;

private:
    engine::Routine RecordAfterDelay();
    void PlayAnimations();
    bool m_triggered = false;
};

}  // namespace Tarvo
