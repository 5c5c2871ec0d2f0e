// Reads RIFF WAVE files of 16-bit PCM, mono or stereo, into clips, checking every length against the bytes.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/audio/AudioClip.h"

namespace engine {

/// Strict: a chunk that claims more bytes than the file holds, a missing "fmt " or "data" chunk, a format other
/// than PCM16 with 1 or 2 channels, or no whole frame of sound rejects the file. The RIFF header's own size is not
/// trusted (writers get it wrong); the chunks are walked within the bytes actually present. Unknown chunks are
/// skipped, and a trailing partial frame is dropped.
class WavReader {
public:
    /// The clip, or nothing with the reason in `problem` (when given).
    static std::optional<AudioClip> Read(std::string name, std::string_view bytes, std::string* problem = nullptr);
};

}  // namespace engine
