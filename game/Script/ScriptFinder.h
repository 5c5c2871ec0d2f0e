// ScriptFinder: scene objects by the names scripts give them.
#pragma once

#include <string>
#include <string_view>

namespace engine {
class Object;
class Scene;
}  // namespace engine

namespace Tarvo {

class ScriptFinder {
public:
    struct Found {
        engine::Object* object = nullptr;
        /// Why nothing was found: no match, or every match when there are several.
        std::string error;
    };

    /// The one object called `name`; a path "Parent/Child" asks for a Child whose parent is Parent (more
    /// segments climb further). Only objects active in the hierarchy unless `includeInactive`.
    static Found Find(const engine::Scene& scene, std::string_view name, bool includeInactive = false);
    /// The names from the root down to the object, "Root/Panel/Button".
    static std::string PathOf(const engine::Object& object);
};

}  // namespace Tarvo
