/*
 * Keeps a process-wide table of shared materials by name, which holds a reference to each until it
 * is replaced or the table is cleared. There is no locking.
 */
#include "engine/render/MaterialLibrary.h"

#include <map>

#include "engine/render/Material.h"

namespace engine {

namespace {

std::map<std::string, std::shared_ptr<Material>, std::less<>>& Table() {
    // A function-local static is built on first use, so registering during static initialisation
    // works. std::less<> lets Find look up a string_view without making a string.
    static std::map<std::string, std::shared_ptr<Material>, std::less<>> table;
    return table;
}

}  // namespace

void MaterialLibrary::Register(std::string name, std::shared_ptr<Material> material) {
    // Registering a name again replaces the earlier material; holders of the old pointer keep it
    // alive.
    Table()[std::move(name)] = std::move(material);
}

std::shared_ptr<Material> MaterialLibrary::Find(std::string_view name) {
    const auto it = Table().find(name);
    return it != Table().end() ? it->second : nullptr;
}

std::vector<std::string> MaterialLibrary::Names() {
    std::vector<std::string> names;
    for (const auto& entry : Table()) names.push_back(entry.first);
    return names;
}

void MaterialLibrary::Clear() { Table().clear(); }

}  // namespace engine
