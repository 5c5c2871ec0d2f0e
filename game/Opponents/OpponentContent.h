// OpponentContent: registers the opponents' templates under the catalogue's names: the three AI cars and the name tag.
#pragma once

#include <string_view>

#include "Core/ContentResult.h"

namespace Tarvo {

/// Catalogue names of the opponent templates.
inline constexpr std::string_view kOpponentCar = "OpponentCar";
inline constexpr std::string_view kNewOpponentCar = "OpponentCarV2";
inline constexpr std::string_view kTournamentOpponentCar = "TournamentOpponentCar";
inline constexpr std::string_view kNameTag = "FakeId";

/// Call once at boot, before a level places its opponents; calling again replaces them with identical ones.
/// Reads the templates' tuning from content/opponents.json: a bad file is a debug-log line and its error is
/// returned, and the templates then drive with the defaults.
ContentResult RegisterOpponentContent();

}  // namespace Tarvo
