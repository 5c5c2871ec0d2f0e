#include "FuzzScratch.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <unistd.h>

#include "engine/core/Log.h"

namespace Tarvo::Fuzz {

const std::filesystem::path& ScratchFolder() {
    static const std::filesystem::path folder = [] {
        // In memory where the system offers it: the stores flush every write to disk, which would be most of
        // the time of each input.
        const std::filesystem::path base =
            std::filesystem::is_directory("/dev/shm") ? "/dev/shm" : std::filesystem::temp_directory_path();
        std::string pattern = (base / "tarvo-fuzz-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) std::abort();
        return std::filesystem::path(pattern);
    }();
    return folder;
}

void WriteFile(const std::filesystem::path& path, std::string_view bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

const GameBoot::Content& ShippedContent() {
    static const GameBoot::Content content = [] {
        engine::Log::SetEcho(false);
        GameBoot::Content loaded;
        if (const ContentResult result = GameBoot::LoadContent(loaded); !result.ok()) {
            std::fprintf(stderr, "shipped content: %s\n", result.error.c_str());
            std::abort();
        }
        return loaded;
    }();
    return content;
}

}  // namespace Tarvo::Fuzz
