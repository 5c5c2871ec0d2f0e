// MudElement: a placeholder that the environment's mud replaces.
#pragma once

#include "World/Obstacles/EnviroElement.h"

namespace Tarvo {

/// On the first announcement: the environment's mud template takes the placeholder's place (position,
/// rotation, parent) and the placeholder's object goes.
class MudElement : public EnviroElement {
public:
    void SetupElement() override;
};

}  // namespace Tarvo
