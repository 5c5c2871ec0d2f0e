// tarvo-print-save FILE: prints the record a save file holds, as indented JSON with the field names, without
// changing the file. A file the game would reject gets one line naming it and the problem, and exit status 1.
#include <cstdio>
#include <string>

#include "Core/SavedDatas.h"
#include "engine/core/Log.h"
#include "engine/platform/Storage.h"

int main(int argc, char** argv) {
    if (argc != 2 || std::string(argv[1]) == "--help") {
        std::fprintf(stderr, "usage: tarvo-print-save FILE\n  prints the record stored in a save file (product.sav)\n");
        return argc == 2 ? 0 : 2;
    }
    const std::string file = argv[1];
    engine::Log::SetEcho(false);
    const auto bytes = engine::Storage::ReadFile(file);
    if (!bytes) {
        std::fprintf(stderr, "tarvo-print-save: %s: %s\n", file.c_str(),
                     engine::Storage::Exists(file) ? "cannot be read" : "no such file");
        return 1;
    }
    const Tarvo::SavedDatas::ParseResult parsed = Tarvo::SavedDatas::FromFileBytes(*bytes);
    if (!parsed.record) {
        std::fprintf(stderr, "tarvo-print-save: %s: not a save file the game can read: %s\n", file.c_str(),
                     parsed.error.c_str());
        return 1;
    }
    std::printf("%s\n", parsed.record->ToJson(2).c_str());
    return 0;
}
