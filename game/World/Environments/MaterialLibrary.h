// MaterialLibrary: the game's render materials by name, as the catalogue and the level files refer to them.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Material;
}

namespace Tarvo {

/// Process-wide, filled once at start (RegisterEnvironmentContent) and by tests. Lookups of unknown names give
/// nullptr; the caller decides on its fallback.
class MaterialLibrary {
public:
    /// Adds or replaces the material under `name`.
    static void Register(std::string name, std::shared_ptr<engine::Material> material);
    static std::shared_ptr<engine::Material> Find(std::string_view name);
    static bool Has(std::string_view name) { return Find(name) != nullptr; }
    static std::vector<std::string> Names();
    static void Clear();
};

}  // namespace Tarvo
