/*
 * Keeps typed settings in memory, in values_, and mirrors them to one JSON file. The constructor
 * loads the file at once; after that the setters and deletes touch only the map, so nothing
 * reaches the disk until Save writes the whole map out through Storage. ReadEntry reads back the
 * tagged form that Save writes. An existing file that could not be read clears writable_, and Save
 * then refuses for as long as the store lives.
 */
#include "engine/platform/PreferenceStore.h"

#include <cmath>
#include <limits>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/platform/Storage.h"

namespace engine {
namespace {

// Each value is written as {"int": 3}, {"float": 0.5} or {"string": "x"}, so a float that happens to be whole
// does not come back as an integer.
constexpr const char* kInt = "int";
constexpr const char* kFloat = "float";
constexpr const char* kString = "string";

// Leaves `out` untouched on failure. The tag and the JSON type must agree: {"int": 3.5} is
// refused, while {"float": 3} is accepted because any number can stand for a float.
bool ReadEntry(const nlohmann::json& tagged, std::variant<int, float, std::string>& out) {
    if (!tagged.is_object() || tagged.size() != 1) return false;
    const auto entry = tagged.begin();
    const std::string& tag = entry.key();
    const nlohmann::json& value = entry.value();
    if (tag == kInt && value.is_number_integer()) {
        // Taken as 64 bits first, so that 3000000000 is refused instead of wrapping to a negative
        // int.
        const auto wide = value.get<std::int64_t>();
        if (wide < INT32_MIN || wide > INT32_MAX) return false;
        out = static_cast<int>(wide);
    } else if (tag == kFloat && value.is_number()) {
        const auto wide = value.get<double>();
        if (!(std::abs(wide) <= double{std::numeric_limits<float>::max()})) return false;  // also refuses NaN
        out = static_cast<float>(wide);
    } else if (tag == kString && value.is_string()) {
        out = value.get<std::string>();
    } else {
        return false;
    }
    return true;
}

}  // namespace

PreferenceStore::PreferenceStore() : PreferenceStore(DefaultPath()) {}

std::filesystem::path PreferenceStore::DefaultPath() { return Storage::DataFolder() / "prefs.json"; }

PreferenceStore::PreferenceStore(std::filesystem::path file) : file_(std::move(file)) { Load(); }

void PreferenceStore::Load() {
    const Storage::ReadResult read = Storage::Read(file_);
    if (read.status == Storage::ReadResult::Status::Unreadable) {
        // The player's settings are in there: never replaced by the defaults.
        writable_ = false;
        Log::Warning("Preferences: ", file_.string(), " cannot be read (", read.reason,
                     "): using the defaults, and the file is not written over");
    }
    // With no file there is nothing to parse: values_ stays empty and every getter answers with
    // its caller's default.
    if (read.status != Storage::ReadResult::Status::Read) return;
    // The false turns exceptions off: text that does not parse gives a discarded value, which is
    // not an object and so ends in the branch below.
    const nlohmann::json root = nlohmann::json::parse(read.bytes, nullptr, false);
    if (!root.is_object()) {
        Log::Debug("Preferences: damaged file, starting from defaults");
        return;
    }
    // One bad entry costs only itself: the others are still the player's settings.
    for (const auto& [key, tagged] : root.items()) {
        Value value;
        if (ReadEntry(tagged, value)) {
            values_.insert_or_assign(key, std::move(value));
        } else {
            Log::Debug("Preferences: damaged entry \"", key, "\", using its default");
        }
    }
}

bool PreferenceStore::Save() const {
    if (!writable_) return false;  // Load said why
    nlohmann::ordered_json root = nlohmann::ordered_json::object();
    for (const auto& [key, value] : values_) {
        if (const int* i = std::get_if<int>(&value)) {
            root[key] = {{kInt, *i}};
        } else if (const float* f = std::get_if<float>(&value)) {
            // The float widens to a double without loss and so comes back unchanged. NaN or
            // infinity is dumped as null, which ReadEntry refuses on the next load.
            root[key] = {{kFloat, *f}};
        } else {
            root[key] = {{kString, std::get<std::string>(value)}};
        }
    }
    return Storage::WriteFileAtomic(file_, root.dump(1, '\t'));
}

template <class T>
T PreferenceStore::Get(std::string_view key, T defaultValue) const {
    const auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    // No conversion between types: a key stored with SetInt and asked for with GetFloat gives the
    // default, though HasKey says true.
    const T* value = std::get_if<T>(&it->second);
    return value ? *value : defaultValue;
}

void PreferenceStore::SetInt(const std::string& key, int value) { values_.insert_or_assign(key, value); }
int PreferenceStore::GetInt(std::string_view key, int defaultValue) const { return Get(key, defaultValue); }
void PreferenceStore::SetFloat(const std::string& key, float value) { values_.insert_or_assign(key, value); }
float PreferenceStore::GetFloat(std::string_view key, float defaultValue) const { return Get(key, defaultValue); }
void PreferenceStore::SetString(const std::string& key, std::string value) {
    values_.insert_or_assign(key, std::move(value));
}
std::string PreferenceStore::GetString(std::string_view key, std::string defaultValue) const {
    return Get(key, std::move(defaultValue));
}

bool PreferenceStore::HasKey(std::string_view key) const { return values_.find(key) != values_.end(); }

void PreferenceStore::DeleteKey(std::string_view key) {
    // Erased through the iterator because erasing by a string_view key directly needs C++23.
    if (const auto it = values_.find(key); it != values_.end()) values_.erase(it);
}

void PreferenceStore::DeleteAll() { values_.clear(); }

}  // namespace engine
