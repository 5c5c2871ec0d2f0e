/*
 * Reads a save file, parses it through SavedDatas::FromFileBytes and prints the resulting record,
 * writing nothing back to disk. Problems go to stderr and the record to stdout, so the JSON can be
 * redirected on its own.
 */
#include "Core/SavePrinter.h"

#include <cstdio>
#include <string>

#include "Core/SavedDatas.h"
#include "engine/platform/Storage.h"

namespace Tarvo {

int SavePrinter::Print(const std::filesystem::path& file, std::string_view program) {
    const std::string name = file.string();
    // A string_view need not end in a null character, so it is copied before c_str() supplies
    // "%s".
    const std::string who(program);
    const engine::Storage::ReadResult read = engine::Storage::Read(file);
    if (read.status != engine::Storage::ReadResult::Status::Read) {
        std::fprintf(stderr, "%s: %s: %s\n", who.c_str(), name.c_str(),
                     read.status == engine::Storage::ReadResult::Status::Missing
                         ? "no such file"
                         : ("cannot be read (" + read.reason + ")").c_str());
        return 1;
    }
    const SavedDatas::ParseResult parsed = SavedDatas::FromFileBytes(read.bytes);
    if (!parsed.record) {
        std::fprintf(stderr, "%s: %s: not a save file the game can read: %s\n", who.c_str(), name.c_str(),
                     parsed.error.c_str());
        return 1;
    }
    // What the game would load: fields that do not fit keep their defaults.
    for (const std::string& problem : parsed.defaulted) {
        // Fields left at their defaults are only reported; the record is still printed and the
        // result is still 0.
        std::fprintf(stderr, "%s: %s: %s, so it keeps its default\n", who.c_str(), name.c_str(), problem.c_str());
    }
    std::printf("%s\n", parsed.record->ToJson(2).c_str());
    return 0;
}

}  // namespace Tarvo
