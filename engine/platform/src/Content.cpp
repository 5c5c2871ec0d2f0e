#include "engine/platform/Content.h"

#include <mutex>
#include <system_error>

#include <SDL.h>

namespace engine {
namespace {

std::mutex contentMutex;
std::filesystem::path overrideFolder;

std::filesystem::path ExecutableFolder() {
    char* raw = SDL_GetBasePath();
    if (raw == nullptr) return std::filesystem::current_path();
    std::filesystem::path folder(raw);
    SDL_free(raw);
    return folder;
}

std::filesystem::path SearchUpwards(std::filesystem::path from) {
    std::error_code error;
    for (;;) {
        std::filesystem::path candidate = from / "content";
        if (std::filesystem::is_directory(candidate, error)) return candidate;
        if (!from.has_relative_path()) break;
        from = from.parent_path();
    }
    return std::filesystem::current_path(error) / "content";
}

}  // namespace

std::filesystem::path Content::Folder() {
    std::lock_guard lock(contentMutex);
    if (!overrideFolder.empty()) return overrideFolder;
    static const std::filesystem::path found = SearchUpwards(ExecutableFolder().lexically_normal());
    return found;
}

void Content::SetFolder(const std::filesystem::path& folder) {
    std::lock_guard lock(contentMutex);
    overrideFolder = folder;
}

}  // namespace engine
