#include "Core/SavePrinter.h"

#include <cstdio>
#include <string>

#include "Core/SavedDatas.h"
#include "engine/platform/Storage.h"

namespace Tarvo {

int SavePrinter::Print(const std::filesystem::path& file, std::string_view program) {
    const std::string name = file.string();
    const std::string who(program);
    const auto bytes = engine::Storage::ReadFile(file);
    if (!bytes) {
        std::fprintf(stderr, "%s: %s: %s\n", who.c_str(), name.c_str(),
                     engine::Storage::Exists(file) ? "cannot be read" : "no such file");
        return 1;
    }
    const SavedDatas::ParseResult parsed = SavedDatas::FromFileBytes(*bytes);
    if (!parsed.record) {
        std::fprintf(stderr, "%s: %s: not a save file the game can read: %s\n", who.c_str(), name.c_str(),
                     parsed.error.c_str());
        return 1;
    }
    std::printf("%s\n", parsed.record->ToJson(2).c_str());
    return 0;
}

}  // namespace Tarvo
