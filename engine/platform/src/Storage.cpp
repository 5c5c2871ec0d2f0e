/*
 * Reads, replaces, lists and removes files, and says which folder holds the game's data.
 * WriteFileAtomic fills a temporary beside the target, syncs it and renames it over the target, so
 * a reader finds either the old bytes or the new, not a mixture. Each write first sweeps
 * temporaries left by processes that have ended, recognised by the pid in their names. Failures
 * come back as results, with the system's reason logged or returned.
 */
#include "engine/platform/Storage.h"

#include <algorithm>

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <mutex>
#include <random>
#include <system_error>

#include <SDL.h>

#include "engine/core/Log.h"

namespace engine {
namespace {

std::mutex folderMutex;
std::filesystem::path overrideFolder;

std::filesystem::path SdlPrefPath() {
    char* raw = SDL_GetPrefPath("Tarvo", "Tarvo");
    if (raw == nullptr) {
        Log::Error("Storage: no per-application folder, using the working directory");
        return std::filesystem::current_path();
    }
    std::filesystem::path folder(raw);
    // SDL allocated the string and wants it back through SDL_free; `folder` already holds a copy.
    SDL_free(raw);
    return folder;
}

/// The system's text for an errno value ("No space left on device").
std::string Reason(int error) { return std::system_category().message(error); }

// write may accept only part of the bytes: if 4 of 10 are taken, the loop goes on with the other
// 6. On failure errno is left for the caller to report.
bool WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

// The rename is only durable once the directory entry itself reaches the disk.
void SyncFolder(const std::filesystem::path& folder) {
    const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

/// The process that wrote a temporary "<name>.<pid>-<count>-<random>.tmp", or 0 when `name` is not one of `target`'s.
pid_t TemporaryOwner(const std::string& name, const std::string& target) {
    const std::string prefix = target + ".";
    if (!name.starts_with(prefix) || !name.ends_with(".tmp")) return 0;
    const char* first = name.data() + prefix.size();
    const char* last = name.data() + name.size();
    pid_t pid = 0;
    const auto [end, error] = std::from_chars(first, last, pid);
    if (error != std::errc{} || end == last || *end != '-') return 0;
    return pid;
}

// A crash between the write and the rename leaves a temporary behind; once its process is gone nobody else will
// remove it. Those of live processes may be in flight.
void RemoveStaleTemporaries(const std::filesystem::path& target) {
    const std::filesystem::path folder = target.parent_path().empty() ? "." : target.parent_path();
    const std::string name = target.filename().string();
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
        const pid_t owner = TemporaryOwner(entry.path().filename().string(), name);
        // Zero and negative pids would make kill address process groups. Our own pid is skipped
        // because another thread may be in the middle of a write.
        if (owner <= 0 || owner == ::getpid()) continue;
        // Signal 0 sends nothing and only tests for the process. Only ESRCH proves that it is
        // gone; EPERM means it lives under another user.
        if (::kill(owner, 0) != 0 && errno == ESRCH) ::unlink(entry.path().c_str());
    }
}

/// Keeps the file about to be replaced as `backup`: a second name for the same bytes, swapped in atomically.
void KeepBackup(const std::filesystem::path& path, const std::filesystem::path& backup) {
    RemoveStaleTemporaries(backup);
    const std::filesystem::path link = Storage::TemporaryPathFor(backup);
    // link refuses a name that exists, so the second name is made under a temporary and then
    // renamed over the old backup. `path` itself stays in place throughout.
    if (::link(path.c_str(), link.c_str()) != 0) {
        // ENOENT is the first save: there is no earlier file to keep.
        if (errno != ENOENT) Log::Error("Storage: could not keep a backup of ", path.string(), ": ", Reason(errno));
        return;
    }
    if (std::rename(link.c_str(), backup.c_str()) != 0) {
        Log::Error("Storage: could not keep a backup of ", path.string(), ": ", Reason(errno));
    }
    // A rename between two names of one file (another instance kept the same backup a moment ago) leaves both.
    ::unlink(link.c_str());
}

}  // namespace

std::filesystem::path Storage::DataFolder() {
    std::lock_guard lock(folderMutex);
    if (!overrideFolder.empty()) return overrideFolder;
    // Initialised on the first call that finds no override, so SDL is not asked while an override
    // is set; later calls reuse the answer.
    static const std::filesystem::path sdlFolder = SdlPrefPath();
    return sdlFolder;
}

void Storage::SetDataFolder(const std::filesystem::path& folder) {
    std::error_code error;
    if (!folder.empty()) std::filesystem::create_directories(folder, error);
    if (error) Log::Error("Storage: could not create the data folder ", folder.string(), ": ", error.message());
    std::lock_guard lock(folderMutex);
    // Set even if creating the folder failed. An empty path brings the SDL folder back.
    overrideFolder = folder;
}

// Stays in the target's folder because rename cannot cross file systems. The pid is what
// TemporaryOwner reads back, the count separates calls within one process, and the random part
// separates processes that were given the same pid.
std::filesystem::path Storage::TemporaryPathFor(const std::filesystem::path& path) {
    static std::atomic<unsigned> count{0};
    const unsigned long long random = std::random_device{}();
    char suffix[64];
    std::snprintf(suffix, sizeof suffix, ".%ld-%u-%08llx.tmp", static_cast<long>(::getpid()), count++, random);
    std::filesystem::path temporary = path;
    temporary += suffix;
    return temporary;
}

bool Storage::WriteFileAtomic(const std::filesystem::path& path, std::string_view bytes,
                              const std::filesystem::path& backup, std::string* reason) {
    RemoveStaleTemporaries(path);
    const std::filesystem::path temporary = TemporaryPathFor(path);
    const auto fail = [&](int error) {
        Log::Error("Storage: could not write ", path.string(), ": ", Reason(error));
        if (reason != nullptr) *reason = Reason(error);
        return false;
    };
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) return fail(errno);
    // Synced before the rename: otherwise a power cut could leave the new name pointing at data
    // that never reached the disk.
    bool ok = WriteAll(fd, bytes) && ::fsync(fd) == 0;
    int error = ok ? 0 : errno;
    // close can report a late write error, but must not hide an earlier one, so the first errno is
    // kept.
    if (::close(fd) != 0 && ok) {
        ok = false;
        error = errno;
    }
    if (ok) {
        // Only after the new bytes are safely written, so a full disk leaves the previous backup
        // as it was. A backup that fails is logged and does not stop the save.
        if (!backup.empty()) KeepBackup(path, backup);
        if (std::rename(temporary.c_str(), path.c_str()) == 0) {
            SyncFolder(path.parent_path());
            return true;
        }
        error = errno;
    }
    ::unlink(temporary.c_str());
    return fail(error);
}

Storage::ReadResult Storage::Read(const std::filesystem::path& path) {
    using Status = ReadResult::Status;
    // Non-blocking, so a pipe or a device in the file's place cannot hang the game.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        // Nothing at the path is not an error: the default result carries no reason and is not
        // logged.
        if (errno == ENOENT || errno == ENOTDIR) return {};
        return {Status::Unreadable, {}, Reason(errno)};
    }
    ReadResult result{Status::Read, {}, {}};
    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        result = {Status::Unreadable, {}, Reason(errno)};
    } else if (S_ISDIR(info.st_mode)) {
        result = {Status::Unreadable, {}, Reason(EISDIR)};
    } else if (!S_ISREG(info.st_mode)) {
        result = {Status::Unreadable, {}, "not a regular file"};
    } else {
        char buffer[65536];
        for (;;) {
            const ssize_t n = ::read(fd, buffer, sizeof buffer);
            if (n == 0) break;
            if (n < 0) {
                if (errno == EINTR) continue;
                // Replaces the whole result, so bytes read before the error are not passed off as
                // the file.
                result = {Status::Unreadable, {}, Reason(errno)};
                break;
            }
            result.bytes.append(buffer, static_cast<std::size_t>(n));
        }
    }
    ::close(fd);
    return result;
}

// Missing and unreadable both give nullopt; an empty file gives an empty string.
std::optional<std::string> Storage::ReadFile(const std::filesystem::path& path) {
    ReadResult read = Read(path);
    if (read.status != ReadResult::Status::Read) return std::nullopt;
    return std::move(read.bytes);
}

bool Storage::Rename(const std::filesystem::path& from, const std::filesystem::path& to) {
    if (std::rename(from.c_str(), to.c_str()) == 0) return true;
    Log::Error("Storage: could not rename ", from.string(), " to ", to.string(), ": ", Reason(errno));
    return false;
}

bool Storage::Remove(const std::filesystem::path& path) {
    std::error_code error;
    std::filesystem::remove(path, error);
    if (error) Log::Error("Storage: could not remove ", path.string(), ": ", error.message());
    // A file that was already absent counts as removed, since remove reports no error for it.
    return !error;
}

std::vector<std::filesystem::path> Storage::FilesIn(const std::filesystem::path& folder, std::string_view extension,
                                                   std::string& error) {
    std::vector<std::filesystem::path> files;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
        // `extension` includes its dot, as in ".json".
        if (entry.path().extension() == extension) files.push_back(entry.path());
    }
    if (ec) error = folder.string() + ": " + ec.message();
    // Directory order is unspecified; sorting makes the result repeatable.
    std::sort(files.begin(), files.end());
    return files;
}

bool Storage::Exists(const std::filesystem::path& path) {
    std::error_code error;
    return std::filesystem::is_regular_file(path, error);
}

}  // namespace engine
