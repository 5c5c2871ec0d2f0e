/*
 * Reads JSON values into typed fields and turns whatever does not fit into one message with the
 * path to the value. Parse makes the document, Fields hands out its members and the Read overloads
 * convert them, all failing through the same ContentContext, which keeps the first problem. A
 * failed scalar read leaves its target as it was and reading goes on, so the caller must look at
 * the context before using the values. Done has to come after the last field was asked for,
 * because it compares the object's members with the names asked so far.
 */
#include "Core/ContentFields.h"

#include <charconv>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdio>
#include <limits>

namespace Tarvo {

namespace {

// Finds where a text stops being JSON without exceptions: the parser hands its position to parse_error.
struct ErrorLocator final : nlohmann::json_sax<Json> {
    // Count of bytes consumed when parsing failed, the offending one included; 0 until then.
    std::size_t position = 0;

    bool null() override { return true; }
    bool boolean(bool) override { return true; }
    bool number_integer(number_integer_t) override { return true; }
    bool number_unsigned(number_unsigned_t) override { return true; }
    bool number_float(number_float_t, const string_t&) override { return true; }
    bool string(string_t&) override { return true; }
    bool binary(binary_t&) override { return true; }
    bool start_object(std::size_t) override { return true; }
    bool key(string_t&) override { return true; }
    bool end_object() override { return true; }
    bool start_array(std::size_t) override { return true; }
    bool end_array() override { return true; }
    // Returning false ends the parse here, while the other handlers return true to let it go on.
    bool parse_error(std::size_t at, const std::string&, const nlohmann::detail::exception&) override {
        position = at;
        return false;
    }
};

// Fifteen significant digits without trailing zeros: 4500 prints as "4500" and 0.1 as "0.1". The
// longest result, with sign, point and exponent, fits the 32 bytes.
std::string Number(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.15g", value);
    return text;
}

template <class U>
void ReadUnsigned(const Json& v, U& out, ContentContext& c, const std::string& where) {
    // The parser marks a whole number without a minus sign as unsigned, so -1 and 2.0 are both
    // refused here.
    if (!v.is_number_unsigned()) return c.Fail(where, "expected an unsigned integer, found " + v.dump());
    const auto value = v.get<std::uint64_t>();
    if (value > std::numeric_limits<U>::max()) return c.Fail(where, "out of range");
    out = static_cast<U>(value);
}

}  // namespace

std::optional<Json> ContentJson::Parse(std::string_view text, ContentContext& c) {
    // With exceptions off a broken text yields a discarded value and no position, so the text is
    // parsed a second time below, on failure only, to find the place.
    Json root = Json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (!root.is_discarded()) return root;
    ErrorLocator locator;
    Json::sax_parse(text, &locator);
    const std::size_t before = std::min(locator.position > 0 ? locator.position - 1 : 0, text.size());
    const auto line = 1 + std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(before), '\n');
    const std::string near = before < text.size() ? std::string(1, text[before]) : "end of file";
    c.Fail("line " + std::to_string(line), "not valid JSON at '" + near + "'");
    return std::nullopt;
}

std::string ContentJson::Join(const std::string& where, std::string_view key) {
    return where.empty() ? std::string(key) : where + "." + std::string(key);
}

std::string ContentJson::Indexed(const std::string& where, std::size_t index) {
    return where + "[" + std::to_string(index) + "]";
}

std::string ContentJson::EntryLabel(const Json& entry, const std::string& where) {
    if (entry.is_object()) {
        const auto name = entry.find("name");
        if (name != entry.end() && name->is_string()) return where + " (" + name->get<std::string>() + ")";
    }
    return where;
}

void ContentJson::CheckRange(const Json& v, Range range, ContentContext& c, const std::string& where) {
    if (v.is_array()) {
        // Recurses with the index added to the path, so the message names the very element, such
        // as "size[1]".
        for (std::size_t i = 0; i < v.size(); ++i) CheckRange(v[i], range, c, Indexed(where, i));
        return;
    }
    if (!v.is_number()) return;  // the typed read has said what is wrong
    const double value = v.get<double>();
    if (!range.Holds(value))
        c.Fail(where, "expected a number from " + Number(range.min) + " to " + Number(range.max) + ", found " + v.dump());
}

void Read(const Json& v, int& out, ContentContext& c, const std::string& where) {
    if (!v.is_number_integer()) return c.Fail(where, "expected an integer, found " + v.dump());
    const auto value = v.get<std::int64_t>();
    // Tested on the unsigned value, because 18446744073709551615 becomes -1 as a signed 64-bit
    // number and would pass the range test below.
    if (v.is_number_unsigned() && v.get<std::uint64_t>() > INT_MAX) return c.Fail(where, "out of range");
    if (value < INT_MIN || value > INT_MAX) return c.Fail(where, "out of range");
    out = static_cast<int>(value);
}

void Read(const Json& v, std::uint32_t& out, ContentContext& c, const std::string& where) {
    ReadUnsigned(v, out, c, where);
}
void Read(const Json& v, std::uint64_t& out, ContentContext& c, const std::string& where) {
    ReadUnsigned(v, out, c, where);
}

void Read(const Json& v, float& out, ContentContext& c, const std::string& where) {
    if (!v.is_number()) return c.Fail(where, "expected a number, found " + v.dump());
    const double value = v.get<double>();
    // Checked as a double before narrowing, since converting a value beyond the float range is
    // undefined.
    if (!std::isfinite(value) || std::abs(value) > static_cast<double>(FLT_MAX))
        return c.Fail(where, "expected a finite number, found " + v.dump());
    out = static_cast<float>(value);
}

void Read(const Json& v, bool& out, ContentContext& c, const std::string& where) {
    if (!v.is_boolean()) return c.Fail(where, "expected true or false, found " + v.dump());
    out = v.get<bool>();
}

void Read(const Json& v, std::string& out, ContentContext& c, const std::string& where) {
    if (!v.is_string()) return c.Fail(where, "expected a text, found " + v.dump());
    out = v.get<std::string>();
}

void Read(const Json& v, std::map<int, std::string>& out, ContentContext& c, const std::string& where) {
    if (!v.is_object()) return c.Fail(where, "expected an object");
    for (const auto& [key, value] : v.items()) {
        int number = 0;
        const auto [end, code] = std::from_chars(key.data(), key.data() + key.size(), number);
        // from_chars stops at the first character that is no digit, so "12a" yields 12 with `end`
        // short of the key's end; both tests together demand that the whole key is the number.
        if (code != std::errc{} || end != key.data() + key.size())
            return c.Fail(ContentJson::Join(where, key), "key is not a number");
        // Indexing creates the entry or overwrites the one already there. The map is not cleared
        // first, so entries the file does not mention stay.
        Read(value, out[number], c, ContentJson::Join(where, key));
    }
}

void Read(const Json& v, ClaimType& out, ContentContext& c, const std::string& where) {
    // The order must follow the values of ClaimType, because ReadName casts the index found:
    // "Mission" at index 3 becomes ClaimType 3.
    static constexpr std::array<const char*, 6> kNames{"Shop", "RV", "Tournament", "Mission", "Included", "Complimentary"};
    ReadName(v, out, kNames, c, where);
}

void Read(const Json& v, EnviroType& out, ContentContext& c, const std::string& where) {
    ReadName(v, out, kEnviroTypeNames, c, where);
}

const Json* Fields::Take(const char* key) {
    // Noted even when the member is absent or the value is no object, so that Done knows the name
    // as a valid field. The pointer returned points into the object and lasts as long as it does.
    asked_.emplace_back(key);
    if (!object_.is_object()) return nullptr;
    const auto found = object_.find(key);
    return found == object_.end() ? nullptr : &*found;
}

const Json* Fields::Require(const char* key) {
    const Json* v = Take(key);
    // Only remembered here; failing at once would hide a misspelt name that Done can report as
    // unknown.
    if (v == nullptr) missing_.emplace_back(key);
    return v;
}

void Fields::Done() {
    // The constructor has already failed the context for a value that is no object.
    if (!object_.is_object()) return;
    for (const auto& [key, value] : object_.items()) {
        if (key.starts_with('_') || std::find(asked_.begin(), asked_.end(), key) != asked_.end()) continue;
        context_.Fail(ContentJson::Join(where_, key), "unknown field");
    }
    for (const std::string& key : missing_) context_.Fail(ContentJson::Join(where_, key), "missing, and it has no default");
}

}  // namespace Tarvo
