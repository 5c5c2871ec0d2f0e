// OpponentTuningFile: the opponent templates' driving values, authored in content/opponents.json.
#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include <glm/glm.hpp>

#include "Core/ContentResult.h"
#include "Opponents/AutomatedCarController.h"

namespace Tarvo {

/// What a template sets of its driver beyond the parts every opponent shares.
struct OpponentTuning {
    /// m/s at factor 1: the chassis' horizontal limit. The factor scales it and the wheels' spin limit (car data)
    /// alike; a limit below what the wheels reach holds the chassis back while the wheels drive on, and rears it.
    float maxSpeed = AutomatedCarParts{}.maxSpeed;
    /// m from a probe point to the ground within which the throttle is on. The tyres touch about 0.75 below
    /// points at axle height: a reach just past that lets go once the car leaves the ground, where a held
    /// throttle turns it over.
    float minGroundDistanceToActivate = AutomatedCarParts{}.minGroundDistanceToActivate;
    /// m in the chassis' frame, by default at axle height just outside the wheels. With a short reach, points
    /// outside the wheels read a crest ahead as air while the tyres are still on it.
    glm::vec2 frontDetection{1.4f, -0.3f};
    glm::vec2 backDetection{-1.4f, -0.3f};
};

/// By the template's catalogue name; a template not named drives with the defaults.
using OpponentTunings = std::map<std::string, OpponentTuning, std::less<>>;

namespace OpponentTuningFile {

inline constexpr std::string_view kFileName = "opponents.json";

/// { "<template>": { "maxSpeed": m/s, "minGroundDistanceToActivate": m, "frontDetection": [x, y],
///                   "backDetection": [x, y] } … }: every member optional, each template one of the opponents'.
/// `source` names the file in the error.
std::optional<OpponentTunings> Parse(const std::string& text, const std::string& source, std::string& error);
/// `folder`/opponents.json; without the file every template keeps the defaults.
ContentResult Read(const std::filesystem::path& folder, OpponentTunings& out);

}  // namespace OpponentTuningFile

}  // namespace Tarvo
