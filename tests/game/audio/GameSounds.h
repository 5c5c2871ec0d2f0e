// GameSounds: every sound name the game plays, and whether it plays as a loop.
#pragma once

#include <array>
#include <string_view>

namespace Tarvo::Fixtures {

// Holds the names of the game's sounds in one compile-time table that several audio tests loop
// over. The library test requires an entry and a clip for each name, and the clip tests use the
// loop flag to choose between checking for silent ends and checking for a smooth seam. A sound
// left out of the table is skipped by these loops.
struct GameSound {
    std::string_view name;
    bool loop;
};

// The array takes its size from the rows. Names must match the library exactly, case included, and
// a name starting with "Ambiance " is expected to be loaded on play.
inline constexpr std::array kGameSounds{
    GameSound{"Motor Start", false},       GameSound{"Motor Idle low", true},
    GameSound{"Motor Idle high 2", true},  GameSound{"Tire on Rocks", true},
    GameSound{"Level Won", false},         GameSound{"Level Failed", false},
    GameSound{"Checkpoint", false},        GameSound{"Diamond", false},
    GameSound{"Diamond Special", false},   GameSound{"Unlock Content", false},
    GameSound{"Pop up", false},            GameSound{"Click", false},
    GameSound{"Ambiance Green", true},     GameSound{"Ambiance Beach", true},
    GameSound{"Ambiance Snow", true},      GameSound{"Ambiance Lava", true},
    GameSound{"Ambiance Mars", true},      GameSound{"Ambiance RockySea", true},
    GameSound{"Ambiance Forest", true},    GameSound{"Impact Rock", false},
    GameSound{"Impact Wood", false},       GameSound{"Impact Metal", false},
    GameSound{"Splash", false},            GameSound{"Mud", false},
    GameSound{"Bridge Crack", false},      GameSound{"Rock Release", false},
    GameSound{"Flip Boost", false},        GameSound{"Coin", false},
};

}  // namespace Tarvo::Fixtures
