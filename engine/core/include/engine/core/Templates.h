// Named builders that make object trees (the vehicle, a checkpoint, a car model): the game's templates.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Object;

/// Process-wide registry of templates. A builder fills the root object it is given (already named after the
/// template) with components and children; the root's components wake only after the builder returns, so every
/// field a builder sets is in place before Awake.
class Templates {
public:
    using Builder = std::function<void(Object& root)>;

    /// Registers (or replaces) a template.
    static void Register(std::string name, Builder builder);
    static bool Has(std::string_view name);
    static const Builder* Find(std::string_view name);
    static std::vector<std::string> Names();
    static void Unregister(std::string_view name);
};

}  // namespace engine
