// FuzzScratch: what the fuzz entry points share: a scratch folder for the files they write, and the game's
// content loaded once.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "Core/GameBoot.h"

namespace Tarvo::Fuzz {

/// A folder of this process, made on first use and left for the system's temporary-file clean-up.
const std::filesystem::path& ScratchFolder();
/// Writes `bytes` to `path`, replacing it.
void WriteFile(const std::filesystem::path& path, std::string_view bytes);
/// The shipped content, loaded and checked once (templates and levels registered); aborts when it is bad,
/// since every input would then fail for the same reason.
const GameBoot::Content& ShippedContent();

}  // namespace Tarvo::Fuzz
