/*
 * Keeps one shared list of names, filled from a text resource on the first draw and split at line
 * feeds.
 */
#include "Opponents/NicknameGenerator.h"

#include "engine/core/Random.h"
#include "engine/platform/TextResources.h"

namespace Tarvo {

void NicknameGenerator::Init() {
    const auto text = engine::TextResources::Load("nicknames");
    nicknames = text ? Split(*text) : std::vector<std::string>{};
}

std::string NicknameGenerator::GetRandomNickname() {
    // A missing resource leaves the list empty, so each later draw tries to load again.
    if (nicknames.empty()) Init();
    if (nicknames.empty()) return {};
    // The pick is used directly as an index, which relies on the upper bound being excluded.
    const int pick = engine::Random::Global().Range(0, static_cast<int>(nicknames.size()));
    return nicknames[static_cast<std::size_t>(pick)];
}

std::vector<std::string> NicknameGenerator::Split(std::string_view text) {
    std::vector<std::string> entries;
    std::size_t start = 0;
    for (std::size_t end = text.find('\n'); end != std::string_view::npos; end = text.find('\n', start)) {
        entries.emplace_back(text.substr(start, end - start));
        start = end + 1;
    }
    entries.emplace_back(text.substr(start));
    return entries;
}

}  // namespace Tarvo
