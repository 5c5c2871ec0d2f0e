/*
 * Packs compiled program binaries into a checked file format and names the files by a hash of the
 * sources and driver. Encode puts a Header before the bytes, and Decode accepts a file just when
 * its magic, layout, key, size and checksum agree, so a stale or damaged one reads as absent.
 * These calls build paths and byte strings; reading and writing the files is up to the caller.
 */
#include "engine/render/ProgramCache.h"

#include <cstdio>
#include <cstring>

namespace engine {

namespace {

constexpr char kMagic[4] = {'T', 'V', 'P', 'B'};
// Decode rejects files with another layout number, so a change to Header or to what follows it
// needs a new value.
constexpr std::uint32_t kLayout = 1;

std::filesystem::path& Folder() {
    static std::filesystem::path folder;
    return folder;
}

/// FNV-1a, 64 bits.
std::uint64_t Hash(std::string_view bytes, std::uint64_t h = 14695981039346656037ull) {
    for (const char c : bytes) {
        // The cast keeps bytes from 0x80 up from being sign-extended, which would flip the upper
        // bits of the hash where char is signed.
        h ^= static_cast<unsigned char>(c);
        h *= 1099511628211ull;
    }
    return h;
}

std::uint64_t KeyOf(std::string_view sources, std::string_view driver) {
    // The separator keeps "ab" + "c" apart from "a" + "bc".
    return Hash(driver, Hash(std::string_view("\0", 1), Hash(sources)));
}

// Copied to and from the file as raw memory, so field order, sizes and the machine's byte order
// are all part of the format.
struct Header {
    char magic[4];
    std::uint32_t layout;
    std::uint64_t key;
    std::uint32_t format;
    std::uint32_t size;
    std::uint64_t checksum;
};

}  // namespace

void ProgramCache::SetFolder(std::filesystem::path folder) { Folder() = std::move(folder); }

std::filesystem::path ProgramCache::FileFor(std::string_view sources, std::string_view driver) {
    // No folder means no cache, and the empty path tells the caller so.
    if (Folder().empty()) return {};
    char name[24];
    // Sixteen hex digits, ".bin" and the terminator take 21 of the 24 characters.
    std::snprintf(name, sizeof name, "%016llx.bin", static_cast<unsigned long long>(KeyOf(sources, driver)));
    return Folder() / name;
}

std::string ProgramCache::Encode(std::string_view sources, std::string_view driver, const Binary& binary) {
    Header header{};
    std::memcpy(header.magic, kMagic, sizeof kMagic);
    header.layout = kLayout;
    header.key = KeyOf(sources, driver);
    header.format = binary.format;
    header.size = static_cast<std::uint32_t>(binary.bytes.size());
    header.checksum = Hash(binary.bytes);
    std::string file(sizeof header, '\0');
    std::memcpy(file.data(), &header, sizeof header);
    return file + binary.bytes;
}

std::optional<ProgramCache::Binary> ProgramCache::Decode(std::string_view file, std::string_view sources,
                                                         std::string_view driver) {
    Header header{};
    // The length is tested before the copy, which would otherwise read past the end of a short
    // file.
    if (file.size() < sizeof header) return std::nullopt;
    std::memcpy(&header, file.data(), sizeof header);
    const std::string_view bytes = file.substr(sizeof header);
    // Cheap tests come first, and the checksum over all the bytes runs last. A file cut short
    // fails on size already: 90 bytes left where the header says 100.
    if (std::memcmp(header.magic, kMagic, sizeof kMagic) != 0 || header.layout != kLayout ||
        header.key != KeyOf(sources, driver) || header.size != bytes.size() || header.size == 0 ||
        header.checksum != Hash(bytes)) {
        return std::nullopt;
    }
    return Binary{header.format, std::string(bytes)};
}

}  // namespace engine
