// The per-application data folder and crash-safe whole-file reads and writes.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// Files of the player's data. Every function logs a fixed line on failure and reports it through its result.
class Storage {
public:
    /// The folder set by SetDataFolder (the game's --data-dir), else SDL's per-application folder for "Tarvo".
    /// Created when missing.
    static std::filesystem::path DataFolder();
    /// Overrides the data folder for the rest of the process (creating it); an empty path returns to SDL's.
    static void SetDataFolder(const std::filesystem::path& folder);

    /// Writes `bytes` to a temporary file in the same folder, flushes it to the disk and renames it over `path`,
    /// so a crash at any moment leaves either the old or the new file, never a torn one. False on failure.
    static bool WriteFileAtomic(const std::filesystem::path& path, std::string_view bytes);
    /// The whole file, or nothing when it cannot be read.
    static std::optional<std::string> ReadFile(const std::filesystem::path& path);
    /// Removes the file; true when it is gone afterwards (also when it never existed).
    static bool Remove(const std::filesystem::path& path);
    static bool Exists(const std::filesystem::path& path);
    /// The files of `folder` whose extension is `extension` (".json"), sorted by path. A folder that cannot be
    /// read gives none and fills `error` with "<folder>: <reason>".
    static std::vector<std::filesystem::path> FilesIn(const std::filesystem::path& folder, std::string_view extension,
                                                      std::string& error);

    /// The temporary file WriteFileAtomic writes before renaming it over `path`. A crash may leave one behind;
    /// the next write replaces it.
    static std::filesystem::path TemporaryPathFor(const std::filesystem::path& path);
};

}  // namespace engine
