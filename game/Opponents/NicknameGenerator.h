// NicknameGenerator: the made-up player names of the opponents and of the world ranking.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace Tarvo {

/// The list comes from the text resource "nicknames", one name per line, loaded on first use.
class NicknameGenerator {
public:
    static inline std::vector<std::string> nicknames;

    /// Loads the resource; a missing resource leaves the list empty (the loader logs it).
    static void Init();
    /// A uniformly drawn entry of the list, loading it first when empty; "" when there is none.
    static std::string GetRandomNickname();
    /// Every line feed ends an entry, so a trailing one leaves an empty last entry.
    static std::vector<std::string> Split(std::string_view text);
};

}  // namespace Tarvo
