/*
 * Keeps materials in one sorted, process-wide table that the static methods share; a found
 * material is handed out as shared ownership, so it outlives Clear while someone holds it.
 */
#include "World/Environments/MaterialLibrary.h"

#include <map>

#include "engine/render/Material.h"

namespace Tarvo {

namespace {

std::map<std::string, std::shared_ptr<engine::Material>, std::less<>>& Table() {
    // Created on first use. The transparent comparison lets Find search by string_view without
    // building a string.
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
    for (const auto& entry : Table()) names.push_back(entry.first);
    return names;
}

void MaterialLibrary::Clear() { Table().clear(); }

}  // namespace Tarvo
