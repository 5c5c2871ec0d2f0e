// The player's preference keys: string keys holding an integer, a float or a string, kept in one JSON file.
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <variant>

namespace engine {

/// Loads its file when constructed and writes it only on Save(). A file that is not a JSON object gives an empty
/// store and one debug line ("Preferences: damaged file, starting from defaults"); an entry that cannot be read is
/// left out alone, with a debug line naming it. Reading a key that is missing or holds another type gives the
/// caller's default.
class PreferenceStore {
public:
    /// The store in "prefs.json" of the data folder.
    PreferenceStore();
    /// Where that store lives: "prefs.json" of the data folder.
    static std::filesystem::path DefaultPath();
    /// The store in `file` (tests and tools).
    explicit PreferenceStore(std::filesystem::path file);

    void SetInt(const std::string& key, int value);
    int GetInt(std::string_view key, int defaultValue = 0) const;
    void SetFloat(const std::string& key, float value);
    float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
    void SetString(const std::string& key, std::string value);
    std::string GetString(std::string_view key, std::string defaultValue = {}) const;

    bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);
    void DeleteAll();

    /// Writes every key atomically (a crash leaves the previous file or this one). False, with a log line, on failure,
    /// and always when the file was there at load but could not be read: it is never written over.
    bool Save() const;

    const std::filesystem::path& file() const { return file_; }

private:
    using Value = std::variant<int, float, std::string>;

    void Load();
    template <class T>
    T Get(std::string_view key, T defaultValue) const;

    std::filesystem::path file_;
    std::map<std::string, Value, std::less<>> values_;
    bool writable_ = true;
};

}  // namespace engine
