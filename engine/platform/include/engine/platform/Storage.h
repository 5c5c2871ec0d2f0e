// The per-application data folder and crash-safe whole-file reads and writes.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// Files of the player's data. Every function logs a fixed line on failure, with the system's reason, and reports
/// it through its result.
class Storage {
public:
    /// What reading a whole file found.
    struct ReadResult {
        enum class Status { Read, Missing, Unreadable };
        Status status = Status::Missing;
        std::string bytes;   // the whole file, when read
        std::string reason;  // the system's reason, when the file is there but cannot be read
    };

    /// The folder set by SetDataFolder (the game's --data-dir), else SDL's per-application folder for "Tarvo".
    /// Created when missing.
    static std::filesystem::path DataFolder();
    /// Overrides the data folder for the rest of the process (creating it); an empty path returns to SDL's.
    static void SetDataFolder(const std::filesystem::path& folder);

    /// Writes `bytes` to a temporary file of its own in the same folder, flushes it to the disk and renames it over
    /// `path`, so a crash at any moment leaves either the old or the new file, never a torn one, and processes
    /// writing the same file at once never collide. With a `backup` path, the file being replaced is first kept
    /// there (replacing the older backup, atomically). False on failure, with `reason` (when given) set to the
    /// system's reason.
    static bool WriteFileAtomic(const std::filesystem::path& path, std::string_view bytes,
                                const std::filesystem::path& backup = {}, std::string* reason = nullptr);
    /// The whole file, or why not: missing (also when a folder on the way is missing or is a file) or unreadable.
    static ReadResult Read(const std::filesystem::path& path);
    /// The whole file, or nothing when it is missing or cannot be read.
    static std::optional<std::string> ReadFile(const std::filesystem::path& path);
    /// Renames `from` to `to`, replacing `to`; false (and a log line with the reason) on failure.
    static bool Rename(const std::filesystem::path& from, const std::filesystem::path& to);
    /// Removes the file; true when it is gone afterwards (also when it never existed).
    static bool Remove(const std::filesystem::path& path);
    static bool Exists(const std::filesystem::path& path);
    /// The files of `folder` whose extension is `extension` (".json"), sorted by path. A folder that cannot be
    /// read gives none and fills `error` with "<folder>: <reason>".
    static std::vector<std::filesystem::path> FilesIn(const std::filesystem::path& folder, std::string_view extension,
                                                      std::string& error);

    /// A fresh temporary name next to `path`, unique to this process and call: "<name>.<pid>-<count>-<random>.tmp".
    /// WriteFileAtomic writes there before the rename; a crash may leave one behind, which a later write removes
    /// once its process is gone.
    static std::filesystem::path TemporaryPathFor(const std::filesystem::path& path);
};

}  // namespace engine
