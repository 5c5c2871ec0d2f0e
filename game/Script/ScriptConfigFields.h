// ScriptConfigFields: the game settings a script may switch as a remote value would, by their settings names.
#pragma once

#include <string>
#include <string_view>

namespace Tarvo {

struct GameSettings;

/// The variants the remote step chooses per player (the win screen, the world ranking, skip tickets, ...), so one
/// run can play each branch. Values are whole numbers; a switch reads 0 as off.
class ScriptConfigFields {
public:
    /// Empty when `field` is a setting scripts may change; else what is wrong.
    static std::string Check(std::string_view field);
    /// Sets a checked field.
    static void Set(GameSettings& game, std::string_view field, int value);
};

}  // namespace Tarvo
