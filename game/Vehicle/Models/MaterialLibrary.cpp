// MaterialLibrary: a sorted name table.
#include "Vehicle/Models/MaterialLibrary.h"

#include <map>

namespace Tarvo {

namespace {

// Keeps the materials in a function-local static map, built on first use, so registration works
// even during static initialisation. The transparent std::less<> lets Find search by string_view
// without making a string, and the map's key order is what sorts Names.
std::map<std::string, std::shared_ptr<engine::Material>, std::less<>>& Table() {
    static std::map<std::string, std::shared_ptr<engine::Material>, std::less<>> table;
    return table;
}

}  // namespace

void MaterialLibrary::Register(std::string name, std::shared_ptr<engine::Material> material) {
    Table()[std::move(name)] = std::move(material);
}

std::shared_ptr<engine::Material> MaterialLibrary::Find(std::string_view name) {
    const auto it = Table().find(name);
    return it != Table().end() ? it->second : nullptr;
}

std::vector<std::string> MaterialLibrary::Names() {
    std::vector<std::string> names;
    for (const auto& [name, material] : Table()) names.push_back(name);
    return names;
}

}  // namespace Tarvo
