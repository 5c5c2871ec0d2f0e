// EnvironmentContent: registers the seven environments' templates and materials, and the race camera rig.
#pragma once

#include "Core/Enviro.h"

namespace Tarvo {

struct EnviroLook;

/// The catalogue's record of an environment, naming the templates, materials and ambience registered for its
/// look: what tools and test scenes use in place of the catalogue.
Enviro EnviroRecord(const EnviroLook& look);

/// Registers, under the names the catalogue uses: per environment its five terrain materials, its decoration
/// templates, its parallax background template, its mud template and its water, rock and loose-rock materials;
/// and the camera rig template. Wires GameServices' material lookup to the MaterialLibrary when nothing else
/// did. Call once at start; calling again replaces everything with identical copies.
void RegisterEnvironmentContent();

}  // namespace Tarvo
