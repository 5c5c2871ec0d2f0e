// PlayerCarTemplate: the template "PlayerCar", the player's vehicle: chassis, sprung wheels, zone, sound, trails.
#pragma once

#include <functional>
#include <string_view>

#include "Vehicle/CarController.h"

namespace engine {
class Object;
}

namespace Tarvo {

/// Builds the player's vehicle: a chassis body with a low centre of mass, two wheel bodies with tyres on wheel
/// joints (the chassis bounces at 2 Hz, damping ratio 0.5, see Suspension), a trigger zone over the roof for
/// the stuck rule, exhaust smoke, the crown, the three motor sources, the wheel-trail anchors, the flip and boost
/// trails, the flip module, a floating box for water, and four dust emitters at the tyres, restyled for each
/// environment. The car model, wheel model and paint come later from the items `CarController::Init` is given.
class PlayerCarTemplate {
public:
    static constexpr std::string_view kName = "PlayerCar";
    /// Registers (or replaces) the template.
    static void Register();
    static void Build(engine::Object& root);

    /// What a vehicle built like the player's may change.
    struct Options {
        std::string_view tag = "Player";  // the wheels share it
        /// Adds the controller for the parts; a `CarController` when empty.
        std::function<CarController&(engine::Object& root, const CarControllerParts& parts)> addController;
        bool flipModule = true;  // flips rewarded with a boost
        bool audioListener = true;  // the scene hears from this car (the player's)
    };
    /// Builds the same vehicle with another tag and controller; returns the controller.
    static CarController& Build(engine::Object& root, const Options& options);
};

}  // namespace Tarvo
