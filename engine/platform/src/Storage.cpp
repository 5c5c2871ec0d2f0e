#include "engine/platform/Storage.h"

#include <algorithm>

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>
#include <iterator>
#include <mutex>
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
    SDL_free(raw);
    return folder;
}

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

}  // namespace

std::filesystem::path Storage::DataFolder() {
    std::lock_guard lock(folderMutex);
    if (!overrideFolder.empty()) return overrideFolder;
    static const std::filesystem::path sdlFolder = SdlPrefPath();
    return sdlFolder;
}

void Storage::SetDataFolder(const std::filesystem::path& folder) {
    std::error_code error;
    if (!folder.empty()) std::filesystem::create_directories(folder, error);
    if (error) Log::Error("Storage: could not create the data folder ", folder.string());
    std::lock_guard lock(folderMutex);
    overrideFolder = folder;
}

std::filesystem::path Storage::TemporaryPathFor(const std::filesystem::path& path) {
    std::filesystem::path temporary = path;
    temporary += ".tmp";
    return temporary;
}

bool Storage::WriteFileAtomic(const std::filesystem::path& path, std::string_view bytes) {
    const std::filesystem::path temporary = TemporaryPathFor(path);
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        Log::Error("Storage: could not write ", path.string());
        return false;
    }
    const bool written = WriteAll(fd, bytes) && ::fsync(fd) == 0;
    const bool closed = ::close(fd) == 0;
    if (!written || !closed || std::rename(temporary.c_str(), path.c_str()) != 0) {
        ::unlink(temporary.c_str());
        Log::Error("Storage: could not write ", path.string());
        return false;
    }
    SyncFolder(path.parent_path());
    return true;
}

std::optional<std::string> Storage::ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) return std::nullopt;
    return bytes;
}

bool Storage::Remove(const std::filesystem::path& path) {
    std::error_code error;
    std::filesystem::remove(path, error);
    if (error) Log::Error("Storage: could not remove ", path.string());
    return !error;
}

std::vector<std::filesystem::path> Storage::FilesIn(const std::filesystem::path& folder, std::string_view extension,
                                                   std::string& error) {
    std::vector<std::filesystem::path> files;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
        if (entry.path().extension() == extension) files.push_back(entry.path());
    }
    if (ec) error = folder.string() + ": " + ec.message();
    std::sort(files.begin(), files.end());
    return files;
}

bool Storage::Exists(const std::filesystem::path& path) {
    std::error_code error;
    return std::filesystem::is_regular_file(path, error);
}

}  // namespace engine
