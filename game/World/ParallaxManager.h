// ParallaxManager: the root of one environment's parallax background, owning its layers and their global speed.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "World/ParallaxElement.h"

namespace Tarvo {

/// Hangs under the main camera. At creation it writes a global speed of 1 (the authored speeds stand), then takes
/// the speed the level announces for it when it hangs the background (0.7 in tournaments). Every
/// frame its layers are stepped after the camera has been placed (after the camera brains, when the renderer was
/// added to the scene before the background), so a layer that stays put in the world does so on screen too.
class ParallaxManager : public engine::Component {
public:
    /// The layers, in the order authored.
    std::vector<engine::Ref<ParallaxElement>> m_parallaxElements;

    float globalSpeed() const { return m_globalSpeed; }
    /// Stores the value and multiplies every layer's speed by it. Writes compound: 0.7 after 1 leaves the
    /// layers at 0.7 of their authored speeds, a second 0.7 at 0.49.
    void SetGlobalSpeed(float value);

    /// Steps every live layer once (the scene's parallax system calls this after the camera has moved).
    void StepLayers();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    float m_globalSpeed = 1.0f;
};

}  // namespace Tarvo
