// NameTag: the floating plate over a car, as the level sees it.
#pragma once

#include "engine/core/Component.h"

namespace Tarvo {

class Vehicle;

/// The level instantiates the name-tag template and hands it its car; the opponents' identities derive from it.
class NameTag : public engine::Component {
public:
    virtual void Init(Vehicle& car) = 0;
};

}  // namespace Tarvo
