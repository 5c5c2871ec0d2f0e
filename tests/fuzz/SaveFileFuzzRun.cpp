// Runs the save reader's fuzz entry point over a fixed, seeded set of generated inputs, for compilers without
// libFuzzer: mutations of sound save files at the byte level and at the JSON level.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "Core/SaveFile.h"
#include "Core/SavedDatas.h"
#include "engine/core/Random.h"

// Defined in the fuzz entry point's own source, which the build must link in. It aborts on a
// broken promise and returns 0 otherwise, so a run that gets to its end has passed.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace {

// The full record holds values that are easy to lose on the way through JSON: the largest 64-bit
// unsigned number, a negative login time, and a name with a two-byte UTF-8 letter, quotes, a
// backslash and a newline. The last two seeds are an object with an unknown nested member and an
// object with no members.
std::vector<std::string> SeedJsons() {
    Tarvo::SavedDatas full;
    full.softCurrency = 18'446'744'073'709'551'615ULL;
    full.lastLogin = -1;
    full.playerName = "N\xC3\xA4me \"with\" \\ escapes\n";
    full.unlockedBodies = {0, 3, 1};
    full.carLevels = {2, 0, 1};
    full.nationsDefeated = {7};
    Tarvo::SavedDatas empty;
    return {empty.ToJson(), full.ToJson(), R"({"softCurrency":5,"unknown":[1,{"a":null}]})", "{}"};
}

// The upper bound of Range is exclusive, as the index draws below also need, so this covers byte
// values 0 to 255.
char RandomByte(engine::Random& random) { return static_cast<char>(random.Range(0, 256)); }

/// Byte-level damage: flips, overwrites, insertions, deletions, truncation, a rewritten length prefix.
void MutateBytes(std::string& bytes, engine::Random& random) {
    const int edits = random.Range(1, 6);
    // An erase or a truncation at position 0 can empty the string. The loop then stops, because no
    // position is left to draw.
    for (int e = 0; e < edits && !bytes.empty(); ++e) {
        const auto at = static_cast<std::size_t>(random.Range(0, static_cast<int>(bytes.size())));
        switch (random.Range(0, 6)) {
            case 0: bytes[at] = static_cast<char>(bytes[at] ^ (1 << random.Range(0, 8))); break;
            case 1: bytes[at] = RandomByte(random); break;
            case 2: bytes.insert(at, 1, RandomByte(random)); break;
            // The count may run past the end, since std::string::erase stops at the last byte.
            case 3: bytes.erase(at, static_cast<std::size_t>(random.Range(1, 16))); break;
            case 4: bytes.resize(at); break;
            case 5:  // the string length prefix starts at byte 22
                // Keeps both writes inside the string. An earlier insertion or deletion may have
                // moved the prefix, in which case other bytes are overwritten.
                if (bytes.size() > 24) {
                    bytes[22] = RandomByte(random);
                    bytes[23] = RandomByte(random);
                }
                break;
        }
    }
}

/// JSON-level damage inside a sound stream, so the JSON reader and the record's checks get the input.
std::string MutateJson(std::string json, engine::Random& random) {
    // Single tokens break the structure, while others sit just past a limit: 18446744073709551616
    // is one above the largest 64-bit unsigned value and -2147483649 one below the smallest 32-bit
    // signed value. 0xC3 opens a UTF-8 sequence that may never be completed, and 0xFF is not valid
    // anywhere in UTF-8.
    static const std::vector<std::string> pieces = {"{", "}", "[", "]", ",", ":", "\"", "\\", "-", "0", "1e9",
                                                    "18446744073709551616", "-2147483649", "true", "null", "\"x\"",
                                                    "\xC3", "\xFF", "[[[[[[[[", "\\u0000", "1.5"};
    const int edits = random.Range(1, 4);
    for (int e = 0; e < edits && !json.empty(); ++e) {
        const auto at = static_cast<std::size_t>(random.Range(0, static_cast<int>(json.size())));
        const std::string& piece = pieces[static_cast<std::size_t>(random.Range(0, static_cast<int>(pieces.size())))];
        if (random.Chance(0.5f)) {
            json.insert(at, piece);
        } else {
            // Removes one to seven characters, fewer at the end of the text, so a piece can take
            // the place of a whole token.
            json.replace(at, static_cast<std::size_t>(random.Range(1, 8)), piece);
        }
    }
    return json;
}

}  // namespace

int main(int argc, char** argv) {
    const long count = argc > 1 ? std::strtol(argv[1], nullptr, 10) : 20'000;
    // The constant seed makes a failing input come back on the next run with the same count.
    engine::Random random(0x5A7E'F11E);
    const std::vector<std::string> seeds = SeedJsons();
    for (long i = 0; i < count; ++i) {
        const std::string& seed = seeds[static_cast<std::size_t>(random.Range(0, static_cast<int>(seeds.size())))];
        std::string input;
        // The order of steps decides which layer is tested: JSON damaged before Write keeps a
        // sound frame around it, while bytes damaged after Write can break the frame itself. The
        // third kind is plain noise of 0 to 63 bytes.
        switch (random.Range(0, 3)) {
            case 0: input = Tarvo::SaveFile::Write(MutateJson(seed, random)); break;
            case 1:
                input = Tarvo::SaveFile::Write(seed);
                MutateBytes(input, random);
                break;
            case 2:
                input.resize(static_cast<std::size_t>(random.Range(0, 64)));
                for (char& c : input) c = RandomByte(random);
                break;
        }
        LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(input.data()), input.size());
    }
    std::printf("%ld inputs read\n", count);
    return 0;
}
