// tarvo-print-save FILE: prints the record a save file holds, as indented JSON with the field names, without
// changing the file. A file the game would reject gets one line naming it and the problem, and exit status 1.
#include <cstdio>
#include <string>

#include "Core/SavePrinter.h"
#include "engine/core/Log.h"

int main(int argc, char** argv) {
    if (argc != 2 || std::string(argv[1]) == "--help") {
        std::fprintf(stderr, "usage: tarvo-print-save FILE\n  prints the record stored in a save file (product.sav)\n");
        return argc == 2 ? 0 : 2;
    }
    engine::Log::SetEcho(false);
    return Tarvo::SavePrinter::Print(argv[1], "tarvo-print-save");
}
