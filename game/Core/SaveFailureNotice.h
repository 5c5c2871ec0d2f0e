// SaveFailureNotice: tells the player, once each time saving starts to fail, that progress is not being
// saved.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"

namespace Tarvo {

/// Until the screens exist, a plain banner on the top canvas: shown when GameDatas::onSavingFailed is raised
/// (or at start, when saving already failed in the boot scene), hidden again after m_showDuration.
class SaveFailureNotice : public engine::Component {
public:
    static constexpr const char* kText = "Progress is not being saved";

    // Authored.
    engine::Ref<engine::Object> m_banner;  // inactive until shown
    /// s (unscaled) the banner stays up.
    float m_showDuration = 6.0f;

protected:
    void Start() override;

private:
    void Show();
    engine::Routine HideLater();
};

}  // namespace Tarvo
