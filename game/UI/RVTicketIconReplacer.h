// RVTicketIconReplacer: on a button's video icon, shows the skip ticket instead while the player owns one.
#pragma once

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace engine::ui {
class Image;
}

namespace Tarvo {

/// Put it on the icon image of a button that offers a video a ticket can replace (the chooser then asks which).
/// With skip tickets on (skipItFeature 1) it follows every ticket change; each showing refreshes: with a ticket
/// the configuration's ticketIcon in white at scale 0.8, else its rvIcon in the authored colour at scale 1.
class RVTicketIconReplacer : public engine::Component {
public:
    /// The image it sits on, and its authored colour (recorded when it wakes).
    engine::Ref<engine::ui::Image> m_iconGO;
    glm::vec4 imageColor{1.0f};

    void Refresh();

protected:
    void Awake() override;
    void OnEnable() override;

private:
    void Follow();

    engine::Subscription m_configWait;
    engine::Subscription m_ticketChange;
};

}  // namespace Tarvo
