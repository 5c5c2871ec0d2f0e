/*
 * Loads a text from the content folder by its name without extension: "intro" tries intro.txt,
 * then intro.json, so a readable .txt wins; if neither can be read the result is nullopt.
 */
#include "engine/platform/TextResources.h"

#include "engine/core/Log.h"
#include "engine/platform/Content.h"
#include "engine/platform/Storage.h"

namespace engine {

std::optional<std::string> TextResources::Load(std::string_view name) {
    const std::filesystem::path base = Content::Folder() / std::string(name);
    for (const char* extension : {".txt", ".json"}) {
        std::filesystem::path file = base;
        file += extension;
        if (std::optional<std::string> text = Storage::ReadFile(file)) return text;
    }
    Log::Debug("Text resource not found: ", name);
    return std::nullopt;
}

}  // namespace engine
