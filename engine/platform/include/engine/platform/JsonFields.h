// Reading single fields out of a JSON text (web answers), without exposing a JSON library.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace engine {

/// `path` names a member of the top-level object ("countryCode"), or a JSON pointer ("/geo/country").
/// Every function gives nothing when the text is not JSON, the member is missing or has another type.
class JsonFields {
public:
    static std::optional<std::string> String(std::string_view json, std::string_view path);
    static std::optional<double> Number(std::string_view json, std::string_view path);
    static std::optional<bool> Bool(std::string_view json, std::string_view path);
};

}  // namespace engine
