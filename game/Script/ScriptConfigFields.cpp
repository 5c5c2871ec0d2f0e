/*
 * Lets scripts change a fixed set of game settings by name. Check and Set search the same table of
 * member pointers, so a row added there is accepted, listed in the error text and written without
 * further code.
 */
#include "Script/ScriptConfigFields.h"

#include <array>
#include <variant>

#include "Core/GameSettings.h"

namespace Tarvo {

namespace {

struct Field {
    std::string_view name;
    // The alternative held tells Set whether to store the number or turn it into a switch.
    std::variant<int GameSettings::*, bool GameSettings::*> member;
};

const std::array kFields{
    Field{"cohortNewWinPanel", &GameSettings::cohortNewWinPanel},
    Field{"cohortButtonSkin", &GameSettings::cohortButtonSkin},
    Field{"cohortFakeMulti", &GameSettings::cohortFakeMulti},
    Field{"levelCountToUnlockBonus", &GameSettings::levelCountToUnlockBonus},
    Field{"skipItFeature", &GameSettings::skipItFeature},
    Field{"useLeaderboard", &GameSettings::useLeaderboard},
};

const Field* Find(std::string_view name) {
    for (const Field& f : kFields) {
        if (f.name == name) return &f;
    }
    return nullptr;
}

}  // namespace

std::string ScriptConfigFields::Check(std::string_view field) {
    if (Find(field) != nullptr) return {};
    std::string known;
    for (const Field& f : kFields) known += (known.empty() ? "" : ", ") + std::string(f.name);
    return "'" + std::string(field) + "' is no setting a script may change (" + known + ")";
}

void ScriptConfigFields::Set(GameSettings& game, std::string_view field, int value) {
    const Field* f = Find(field);
    // An unknown name changes nothing and reports nothing, so callers run Check first.
    if (f == nullptr) return;
    if (const auto* number = std::get_if<int GameSettings::*>(&f->member)) {
        // The inner star reads the member pointer out of the variant, and `.*` applies it to the
        // game.
        game.**number = value;
    } else {
        game.*std::get<bool GameSettings::*>(f->member) = value != 0;
    }
}

}  // namespace Tarvo
