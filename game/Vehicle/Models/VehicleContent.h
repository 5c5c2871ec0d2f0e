// VehicleContent: registers the car content: paints, car models, wheels, flags, trail effects and vehicle effects.
#pragma once

#include <string>
#include <vector>

#include "Core/EnviroType.h"

namespace Tarvo {

/// Registers every material and template of the car content under the catalogue's names. Call once at start,
/// before anything is built from them; calling again replaces them with identical ones.
void RegisterVehicleContent();

// The parts, each registering its own names.
/// The body paints (materials "Mat_Body_…") and the shared wheel and detail materials.
void RegisterBodyPaints();
/// Car model templates "Car_…", each with a CarBody.
void RegisterCarModels();
/// Wheel model templates "Wheel_…".
void RegisterWheelModels();
/// Flag model templates "FlagModel_…".
void RegisterFlagModels();
/// Trail effect templates "Trail_…" and the wheel trail "WheelTrail".
void RegisterTrailEffects();
/// Dust "Dust_<environment>", "FlipFeedback", "MoneyBurst" and the leader's "Crown".
void RegisterVehicleEffects();

/// Template names, in catalogue order.
const std::vector<std::string>& CarModelNames();
const std::vector<std::string>& WheelModelNames();
const std::vector<std::string>& FlagModelNames();
const std::vector<std::string>& TrailEffectNames();
const std::vector<std::string>& BodyPaintNames();
/// "Dust_<environment>" for each environment.
std::string DustTemplateName(EnviroType type);

}  // namespace Tarvo
