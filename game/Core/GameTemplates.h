// GameTemplates: every template and material the game knows, registered in one place for the game and its tools.
#pragma once

#include "Core/ContentReferences.h"
#include "Core/ContentResult.h"

namespace Tarvo {

class GameTemplates {
public:
    /// Registers the environments (materials, decoration, backgrounds, camera rig), the obstacles and their
    /// pattern files, the vehicles and their models, the opponents and the level furniture. Calling again
    /// replaces everything with identical copies. The result is the first bad obstacle pattern file, else a bad
    /// opponent tuning file, if any.
    static ContentResult RegisterAll();
    /// The template and material names registered now, for checking the catalogue's references.
    static ContentReferences Known();
};

}  // namespace Tarvo
