// MaterialLibrary: the process-wide table of named materials (body paints, trims) that catalogue items point at.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/Material.h"

namespace Tarvo {

/// Like the template registry, but for materials: a body item's contentToLoad names one of these. The same
/// shared material is handed to every caller, so painting two cars with one body item shares it.
class MaterialLibrary {
public:
    /// Registers (or replaces) `material` under `name`.
    static void Register(std::string name, std::shared_ptr<engine::Material> material);
    /// The material, or nullptr.
    static std::shared_ptr<engine::Material> Find(std::string_view name);
    static bool Has(std::string_view name) { return Find(name) != nullptr; }
    /// Every registered name, sorted.
    static std::vector<std::string> Names();
};

}  // namespace Tarvo
