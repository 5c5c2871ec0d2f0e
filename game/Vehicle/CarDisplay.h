// CarDisplay: a car model standing on its wheels, painted and flagged, without physics: garage displays and icons.
#pragma once

#include <string>

namespace engine {
class Object;
class Scene;
}  // namespace engine

namespace Tarvo {

/// Template and material names of the catalogue; an empty paint keeps the model's own, an empty wheel or flag
/// leaves it off.
struct CarDisplayDef {
    std::string car{};
    std::string paint{};
    std::string wheel{};
    std::string flag{};
};

/// The display's root under `parent`, with the car model, its wheels at the shared wheel positions and the flag on
/// the model's mount. A name that builds nothing leaves that part out (the template registry logs it).
engine::Object& BuildCarDisplay(engine::Scene& scene, const CarDisplayDef& def, engine::Object* parent = nullptr);

}  // namespace Tarvo
