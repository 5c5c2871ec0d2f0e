// EnvironmentContent: registers the seven environments' templates and materials, and the race camera rig.
#pragma once

namespace Tarvo {

/// Registers, under the names the catalogue uses: per environment its five terrain materials, its decoration
/// templates, its parallax background template, its mud template and its water, rock and loose-rock materials;
/// and the camera rig template. Wires GameServices' material lookup to the MaterialLibrary when nothing else
/// did. Call once at start; calling again replaces everything with identical copies.
void RegisterEnvironmentContent();

}  // namespace Tarvo
