// Text resources of the content folder, loaded by name (the nickname list, authored JSON).
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace engine {

class TextResources {
public:
    /// The text of content/<name>.txt, else content/<name>.json; nothing (and a debug line
    /// "Text resource not found: <name>") when neither exists.
    static std::optional<std::string> Load(std::string_view name);
};

}  // namespace engine
