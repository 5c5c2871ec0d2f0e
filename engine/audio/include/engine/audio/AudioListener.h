// AudioListener: where the scene hears from; spatial sources grow quieter with their distance from it.
#pragma once

#include "engine/core/Component.h"

namespace engine {

/// The listener enabled last, of those enabled, is the scene's ear: disabling it hands over to the one enabled
/// before it. With none, spatial sources are heard as if they stood at the ear.
class AudioListener : public Component {
protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
