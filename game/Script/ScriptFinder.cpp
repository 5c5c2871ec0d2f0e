/*
 * Resolves a script's name or path to exactly one scene object. Find splits the path, Collect
 * walks down from each root and tests every object it enters with EndsPath, and the number of
 * matches decides between a result and an error. Several matches are an error that lists their
 * full paths, so the script's writer can pick a longer one.
 */
#include "Script/ScriptFinder.h"

#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Scene.h"

namespace Tarvo {

namespace {

// "Panel/Button" gives two segments and a name without a slash gives one. The views point into
// `path`, which has to outlive them.
std::vector<std::string_view> Segments(std::string_view path) {
    std::vector<std::string_view> segments;
    for (std::size_t start = 0;;) {
        const std::size_t slash = path.find('/', start);
        // With no further slash the count is huge, and substr stops at the end of the text.
        segments.push_back(path.substr(start, slash - start));
        if (slash == std::string_view::npos) return segments;
        start = slash + 1;
    }
}

/// The object's name is the last segment, its parent's the one before, and so on up.
bool EndsPath(const engine::Object& object, const std::vector<std::string_view>& segments) {
    const engine::Object* o = &object;
    for (auto it = segments.rbegin(); it != segments.rend(); ++it, o = o->parent()) {
        // Running out of parents before segments means the path is longer than the object's
        // ancestry.
        if (o == nullptr || o->name() != *it) return false;
    }
    return true;
}

void Collect(engine::Object& object, const std::vector<std::string_view>& segments, bool includeInactive,
             std::vector<engine::Object*>& out) {
    // Skipping the subtree loses no match, as nothing below an inactive object is active in the
    // hierarchy.
    if (object.isDestroying() || (!includeInactive && !object.activeInHierarchy())) return;
    if (EndsPath(object, segments)) out.push_back(&object);
    for (engine::Object* child : object.children()) Collect(*child, segments, includeInactive, out);
}

}  // namespace

ScriptFinder::Found ScriptFinder::Find(const engine::Scene& scene, std::string_view name, bool includeInactive) {
    const std::vector<std::string_view> segments = Segments(name);
    std::vector<engine::Object*> matches;
    for (engine::Object* root : scene.RootObjects()) Collect(*root, segments, includeInactive, matches);
    if (matches.size() == 1) return {matches.front(), {}};
    if (matches.empty()) {
        return {nullptr, std::string(includeInactive ? "no object" : "no active object") + " named '" +
                             std::string(name) + "'"};
    }
    std::string list;
    for (const engine::Object* match : matches) list += (list.empty() ? "" : ", ") + PathOf(*match);
    return {nullptr, "'" + std::string(name) + "' names " + std::to_string(matches.size()) + " objects: " + list};
}

std::string ScriptFinder::PathOf(const engine::Object& object) {
    std::string path = object.name();
    for (const engine::Object* o = object.parent(); o != nullptr; o = o->parent()) path = o->name() + "/" + path;
    return path;
}

}  // namespace Tarvo
