#include "engine/platform/JsonFields.h"

#include <nlohmann/json.hpp>

namespace engine {
namespace {

// The member, or nullptr; a path starting with '/' is a JSON pointer, anything else one top-level member name.
const nlohmann::json* Find(const nlohmann::json& root, std::string_view path) {
    if (!path.empty() && path.front() == '/') {
        // A malformed pointer ("/a~2") is the caller's mistake, answered like a missing member.
        try {
            const nlohmann::json::json_pointer pointer{std::string(path)};
            return root.contains(pointer) ? &root.at(pointer) : nullptr;
        } catch (const nlohmann::json::exception&) {
            return nullptr;
        }
    }
    if (!root.is_object()) return nullptr;
    const auto it = root.find(std::string(path));
    return it == root.end() ? nullptr : &*it;
}

template <class T, class Test>
std::optional<T> Read(std::string_view json, std::string_view path, Test test) {
    const nlohmann::json root = nlohmann::json::parse(json, nullptr, false);
    if (root.is_discarded()) return std::nullopt;
    const nlohmann::json* value = Find(root, path);
    if (value == nullptr || !test(*value)) return std::nullopt;
    return value->get<T>();
}

}  // namespace

std::optional<std::string> JsonFields::String(std::string_view json, std::string_view path) {
    return Read<std::string>(json, path, [](const nlohmann::json& v) { return v.is_string(); });
}

std::optional<double> JsonFields::Number(std::string_view json, std::string_view path) {
    return Read<double>(json, path, [](const nlohmann::json& v) { return v.is_number(); });
}

std::optional<bool> JsonFields::Bool(std::string_view json, std::string_view path) {
    return Read<bool>(json, path, [](const nlohmann::json& v) { return v.is_boolean(); });
}

}  // namespace engine
