// TempDataFolder: a fresh data folder for one test, removed afterwards.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/platform/Storage.h"

namespace Tarvo::Fixtures {

// Points the engine's data folder at a newly made directory while the object lives, then clears
// that setting before deleting the directory. The setting is made through a static call, so two of
// these must not overlap.
class TempDataFolder {
public:
    TempDataFolder() {
        // mkdtemp writes the final name over the six X characters, so it needs a string it may
        // modify.
        std::string pattern = (std::filesystem::temp_directory_path() / "tarvo-game-XXXXXX").string();
        path_ = ::mkdtemp(pattern.data());
        engine::Storage::SetDataFolder(path_);
    }
    ~TempDataFolder() {
        engine::Storage::SetDataFolder({});
        // With an error code, a failed removal does not throw out of the destructor.
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    TempDataFolder(const TempDataFolder&) = delete;
    TempDataFolder& operator=(const TempDataFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

}  // namespace Tarvo::Fixtures
