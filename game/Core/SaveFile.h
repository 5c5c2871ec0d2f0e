// SaveFile: the save file's container, a binary serialisation stream (MS-NRBF) whose root object is one string.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace Tarvo {

/// The stream is exactly three records, integers little-endian:
///   serialisation header: type 0, root id 1, header id -1, major version 1, minor version 0;
///   BinaryObjectString: type 6, object id 1, the UTF-8 string prefixed by its byte count in 7-bit groups;
///   MessageEnd: type 11.
/// The reader accepts nothing else: every record type, id and version is checked, every length is compared with
/// the bytes that are really left before anything is read or allocated, and nothing may follow the end record.
class SaveFile {
public:
    struct ReadResult {
        std::optional<std::string> text;  // the root string, when the stream is sound
        std::string error;                // what is wrong, when it is not
    };

    /// The stream holding `text` as its root string.
    static std::string Write(std::string_view text);
    /// The root string of `bytes`, or the first problem found.
    static ReadResult Read(std::string_view bytes);
};

}  // namespace Tarvo
