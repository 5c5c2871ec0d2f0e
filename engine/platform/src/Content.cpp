/*
 * Finds content files on disk. Folder gives the override if one is set, else a "content" folder
 * found by climbing from the executable; GeneratedFolder climbs the same way for
 * "generated/content". Find looks in the first, then in the second, so a shipped file hides a
 * generated one of the same relative path.
 */
#include "engine/platform/Content.h"

#include <mutex>
#include <system_error>

#include <SDL.h>

namespace engine {
namespace {

std::mutex contentMutex;
std::filesystem::path overrideFolder;

std::filesystem::path ExecutableFolder() {
    // SDL allocates this string for the caller, so it is freed once the path has copied it.
    char* raw = SDL_GetBasePath();
    if (raw == nullptr) return std::filesystem::current_path();
    std::filesystem::path folder(raw);
    SDL_free(raw);
    return folder;
}

// Build trees hold folders named "content" too (the build folder of content tests): a marker file tells the real one.
std::optional<std::filesystem::path> SearchUpwards(std::filesystem::path from, const std::filesystem::path& name,
                                                   const char* marker) {
    // The error_code overloads make a folder that cannot be read count as no match instead of
    // throwing.
    std::error_code error;
    for (;;) {
        std::filesystem::path candidate = from / name;
        if (std::filesystem::is_directory(candidate, error) &&
            (marker == nullptr || std::filesystem::exists(candidate / marker, error))) {
            return candidate;
        }
        // False at the root, which has been tested by then, so the climb ends: /opt/game is
        // followed by /opt, then /.
        if (!from.has_relative_path()) return std::nullopt;
        from = from.parent_path();
    }
}

}  // namespace

std::filesystem::path Content::Folder() {
    std::lock_guard lock(contentMutex);
    if (!overrideFolder.empty()) return overrideFolder;
    // Searched once per process, on the first call without an override; the fallback is kept as
    // well, even if that folder does not exist.
    static const std::filesystem::path found = SearchUpwards(ExecutableFolder().lexically_normal(), "content", "catalogue.json")
                                                   .value_or(std::filesystem::current_path() / "content");
    return found;
}

std::optional<std::filesystem::path> Content::GeneratedFolder() {
    static const std::optional<std::filesystem::path> found =
        SearchUpwards(ExecutableFolder().lexically_normal(), std::filesystem::path("generated") / "content", nullptr);
    return found;
}

std::optional<std::filesystem::path> Content::Find(const std::filesystem::path& relative) {
    std::error_code error;
    if (std::filesystem::path shipped = Folder() / relative; std::filesystem::exists(shipped, error)) return shipped;
    if (const auto generated = GeneratedFolder()) {
        if (std::filesystem::path rendered = *generated / relative; std::filesystem::exists(rendered, error)) {
            return rendered;
        }
    }
    return std::nullopt;
}

void Content::SetFolder(const std::filesystem::path& folder) {
    std::lock_guard lock(contentMutex);
    // An empty path removes the override, and Folder goes back to the searched result.
    overrideFolder = folder;
}

}  // namespace engine
