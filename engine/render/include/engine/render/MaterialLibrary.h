// MaterialLibrary: the process-wide table of named materials (terrain, paints, trims) that content files refer to.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Material;

/// Like the template registry, but for materials. The same shared material is handed to every caller, so two
/// cars painted with one body item share it. Unknown names give nullptr; the caller decides on its fallback.
class MaterialLibrary {
public:
    /// Adds or replaces the material under `name`.
    static void Register(std::string name, std::shared_ptr<Material> material);
    static std::shared_ptr<Material> Find(std::string_view name);
    static bool Has(std::string_view name) { return Find(name) != nullptr; }
    /// Every registered name, sorted.
    static std::vector<std::string> Names();
    static void Clear();
};

}  // namespace engine
