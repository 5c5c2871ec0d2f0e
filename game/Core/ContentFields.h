// ContentFields: the strict JSON reading every content file shares: typed reads, required fields, ranges, and
// one message naming the file, the entry and the problem. Include only from .cpp files (nlohmann/json is heavy).
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <glm/glm.hpp>
#include <nlohmann/json.hpp>

#include "Core/ClaimType.h"
#include "Core/ContentResult.h"
#include "Core/EnviroType.h"

namespace Tarvo {

using Json = nlohmann::json;

/// Where reading stands in which file; keeps the first problem only.
class ContentContext {
public:
    explicit ContentContext(std::string file) : file_(std::move(file)) {}

    void Fail(const std::string& where, const std::string& problem) {
        if (error_.empty()) error_ = file_ + ": " + where + ": " + problem;
    }
    bool failed() const { return !error_.empty(); }
    ContentResult Result() const { return {error_}; }

private:
    std::string file_;
    std::string error_;
};

/// Closed range a number (or every number of a list) must lie in.
struct Range {
    double min = 0.0;
    double max = 0.0;

    bool Holds(double value) const { return value >= min && value <= max; }
};

namespace ContentJson {
/// The JSON of `text`, or nothing with the context failed at the line where the text stops being JSON.
std::optional<Json> Parse(std::string_view text, ContentContext& c);
std::string Join(const std::string& where, std::string_view key);
std::string Indexed(const std::string& where, std::size_t index);
/// "cars[3] (Monster)": the entry as messages name it, with its name when it has one.
std::string EntryLabel(const Json& entry, const std::string& where);
/// Fails unless every number in `v` (or in its nested lists) lies in `range`.
void CheckRange(const Json& v, Range range, ContentContext& c, const std::string& where);
}  // namespace ContentJson

void Read(const Json& v, int& out, ContentContext& c, const std::string& where);
void Read(const Json& v, std::uint32_t& out, ContentContext& c, const std::string& where);
void Read(const Json& v, std::uint64_t& out, ContentContext& c, const std::string& where);
/// A finite number that fits a float; 1e39 is out of range, not infinity.
void Read(const Json& v, float& out, ContentContext& c, const std::string& where);
void Read(const Json& v, bool& out, ContentContext& c, const std::string& where);
void Read(const Json& v, std::string& out, ContentContext& c, const std::string& where);
void Read(const Json& v, std::map<int, std::string>& out, ContentContext& c, const std::string& where);
/// Enumerations written as their names ("Shop", "Green").
void Read(const Json& v, ClaimType& out, ContentContext& c, const std::string& where);
void Read(const Json& v, EnviroType& out, ContentContext& c, const std::string& where);

template <int N>
void Read(const Json& v, glm::vec<N, float>& out, ContentContext& c, const std::string& where) {
    if (!v.is_array() || v.size() != N) return c.Fail(where, "expected a list of " + std::to_string(N) + " numbers");
    for (int i = 0; i < N; ++i)
        Read(v[static_cast<std::size_t>(i)], out[i], c, ContentJson::Indexed(where, static_cast<std::size_t>(i)));
}

template <class T>
void Read(const Json& v, std::vector<T>& out, ContentContext& c, const std::string& where) {
    if (!v.is_array()) return c.Fail(where, "expected a list, found " + v.dump());
    out.assign(v.size(), T{});
    for (std::size_t i = 0; i < v.size(); ++i) Read(v[i], out[i], c, ContentJson::Indexed(where, i));
}

/// An enumeration written as one of its names.
template <class E, std::size_t N>
void ReadName(const Json& v, E& out, const std::array<const char*, N>& names, ContentContext& c,
              const std::string& where) {
    if (!v.is_string()) return c.Fail(where, "expected a text, found " + v.dump());
    const std::string name = v.get<std::string>();
    const auto found = std::find_if(names.begin(), names.end(), [&](const char* n) { return name == n; });
    if (found == names.end()) return c.Fail(where, "unknown name \"" + name + "\"");
    out = static_cast<E>(found - names.begin());
}

/// The fields of one JSON object: each is read when present (or must be, with Need); Done() reports any member
/// nobody asked for, except those starting with "_" (notes to authors).
class Fields {
public:
    Fields(const Json& v, ContentContext& c, std::string where) : object_(v), context_(c), where_(std::move(where)) {
        if (!v.is_object()) context_.Fail(where_.empty() ? "root" : where_, "expected an object");
    }

    template <class T>
    Fields& operator()(const char* key, T& out) {
        if (const Json* v = Take(key)) Read(*v, out, context_, ContentJson::Join(where_, key));
        return *this;
    }
    /// Read when present, and every number of it inside `range`.
    template <class T>
    Fields& operator()(const char* key, T& out, Range range) {
        if (const Json* v = Take(key)) ReadWithin(*v, out, range, ContentJson::Join(where_, key));
        return *this;
    }
    /// A field without a default: its absence is an error (reported by Done, after any unknown field, so that
    /// a misspelt name is reported as such).
    template <class T>
    Fields& Need(const char* key, T& out) {
        if (const Json* v = Require(key)) Read(*v, out, context_, ContentJson::Join(where_, key));
        return *this;
    }
    template <class T>
    Fields& Need(const char* key, T& out, Range range) {
        if (const Json* v = Require(key)) ReadWithin(*v, out, range, ContentJson::Join(where_, key));
        return *this;
    }
    /// The member `key` for a caller that reads it its own way, or nullptr.
    const Json* Take(const char* key);
    /// As Take; an absent member is reported by Done.
    const Json* Require(const char* key);
    /// Reports the first member nobody asked for, else the first required member that is absent.
    void Done();
    const std::string& where() const { return where_; }

private:
    template <class T>
    void ReadWithin(const Json& v, T& out, Range range, const std::string& where) {
        // The range first: it says more about 1e39 or 10^12 than "not a float" or "not an int" would.
        ContentJson::CheckRange(v, range, context_, where);
        Read(v, out, context_, where);
    }

    const Json& object_;
    ContentContext& context_;
    std::string where_;
    std::vector<std::string> asked_;
    std::vector<std::string> missing_;
};

}  // namespace Tarvo
