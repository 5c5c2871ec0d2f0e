/*
 * Keeps a process-wide table from template name to builder function, which Scene::Build reads to
 * fill a new root object.
 */
#include "engine/core/Templates.h"

#include <algorithm>
#include <map>

namespace engine {

namespace {
// The transparent std::less<> lets find take a string_view without building a string.
std::map<std::string, Templates::Builder, std::less<>>& Registry() {
    static std::map<std::string, Templates::Builder, std::less<>> registry;
    return registry;
}
}  // namespace

void Templates::Register(std::string name, Builder builder) { Registry()[std::move(name)] = std::move(builder); }

bool Templates::Has(std::string_view name) { return Registry().find(name) != Registry().end(); }

// The pointer stays valid until that name is unregistered; registering the name again replaces the
// builder behind it.
const Templates::Builder* Templates::Find(std::string_view name) {
    auto it = Registry().find(name);
    return it == Registry().end() ? nullptr : &it->second;
}

std::vector<std::string> Templates::Names() {
    std::vector<std::string> names;
    for (auto& [name, builder] : Registry()) names.push_back(name);
    return names;
}

void Templates::Unregister(std::string_view name) {
    if (auto it = Registry().find(name); it != Registry().end()) Registry().erase(it);
}

}  // namespace engine
