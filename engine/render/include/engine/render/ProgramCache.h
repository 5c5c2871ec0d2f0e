// ProgramCache: linked shader programs kept on disk between launches, so a later launch skips the shader compiler.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

/// The driver's own binary of a linked program (GL_ARB_get_program_binary, OpenGL ES 3.0), kept as one file per
/// program and driver: "<16 hex digits>.bin", keyed by a hash of the shader sources and the driver's description.
/// A kept file that does not hold exactly what was kept for that key (another driver, a torn or altered file) is
/// ignored, as is a binary the driver refuses: the program is then built from its sources and kept anew.
class ProgramCache {
public:
    struct Binary {
        std::uint32_t format = 0;  // the driver's binary format
        std::string bytes;
    };

    /// Where binaries are kept; empty (the default) keeps none.
    static void SetFolder(std::filesystem::path folder);
    /// The file of the program made from `sources` by `driver`; empty when no folder is set.
    static std::filesystem::path FileFor(std::string_view sources, std::string_view driver);

    /// A file's contents: a header (magic, layout version, the key, the binary's format, size and checksum)
    /// and the binary.
    static std::string Encode(std::string_view sources, std::string_view driver, const Binary& binary);
    /// The binary a file holds for `sources` and `driver`; nothing when it holds anything else.
    static std::optional<Binary> Decode(std::string_view file, std::string_view sources, std::string_view driver);
};

}  // namespace engine
