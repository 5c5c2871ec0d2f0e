/*
 * Keeps obstacle patterns in one map for the whole program, keyed by name; a pointer from Find
 * lasts until Register replaces that pattern or Clear empties the map.
 */
#include "World/ObstacleLibrary.h"

#include <map>
#include <memory>
#include <string>

namespace Tarvo {
namespace {
std::map<std::string, std::unique_ptr<ObstacleSO>, std::less<>>& Patterns() {
    static std::map<std::string, std::unique_ptr<ObstacleSO>, std::less<>> patterns;
    return patterns;
}
}  // namespace

void ObstacleLibrary::Register(ObstacleSO pattern) {
    // Copied out first, because the pattern is moved from below.
    std::string name = pattern.name;
    Patterns()[name] = std::make_unique<ObstacleSO>(std::move(pattern));
}

const ObstacleSO* ObstacleLibrary::Find(std::string_view name) {
    auto it = Patterns().find(name);
    return it == Patterns().end() ? nullptr : it->second.get();
}

void ObstacleLibrary::Clear() { Patterns().clear(); }

}  // namespace Tarvo
