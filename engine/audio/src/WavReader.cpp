/*
 * Turns the bytes of a WAV file into a clip in one pass. Read walks the chunks until it meets the
 * sound, checks the format found on the way, then copies whole frames out as 16-bit samples. Each
 * rejection goes through Fail, which hands the caller a short reason.
 */
#include "engine/audio/WavReader.h"

#include <cstring>

namespace engine {
namespace {

constexpr std::uint16_t kFormatPcm = 1;
constexpr std::uint16_t kFormatExtensible = 0xFFFE;
constexpr int kMaxSampleRate = 384000;

// Builds the little-endian value byte by byte, so neither the host's byte order nor alignment
// matters: 44 AC 00 00 gives 44100. The unsigned cast keeps bytes above 127 from turning negative.
// The caller must make sure that four bytes exist at `at`.
std::uint32_t U32(std::string_view bytes, std::size_t at) {
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data() + at);
    return std::uint32_t{p[0]} | std::uint32_t{p[1]} << 8 | std::uint32_t{p[2]} << 16 | std::uint32_t{p[3]} << 24;
}

std::uint16_t U16(std::string_view bytes, std::size_t at) {
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data() + at);
    return static_cast<std::uint16_t>(p[0] | p[1] << 8);
}

struct Format {
    std::uint16_t tag = 0;
    std::uint16_t channels = 0;
    std::uint32_t sampleRate = 0;
    std::uint16_t blockAlign = 0;
    std::uint16_t bitsPerSample = 0;
};

// The extensible form carries the real format in the first two bytes of its sub-format GUID.
std::optional<Format> ReadFormat(std::string_view body) {
    // The last field read below ends at byte 16.
    if (body.size() < 16) return std::nullopt;
    Format format{.tag = U16(body, 0), .channels = U16(body, 2), .sampleRate = U32(body, 4),
                  .blockAlign = U16(body, 12), .bitsPerSample = U16(body, 14)};
    if (format.tag == kFormatExtensible) {
        // The real tag occupies bytes 24 and 25, so 26 bytes must be present.
        if (body.size() < 26) return std::nullopt;
        format.tag = U16(body, 24);
    }
    return format;
}

// Returns the reason for the first failed check, or nullptr when the format is accepted.
const char* CheckFormat(const Format& format) {
    if (format.tag != kFormatPcm) return "not PCM";
    if (format.bitsPerSample != 16) return "not 16-bit";
    if (format.channels != 1 && format.channels != 2) return "not mono or stereo";
    if (format.sampleRate == 0 || format.sampleRate > kMaxSampleRate) return "bad sample rate";
    // Two bytes per channel: 2 for mono, 4 for stereo. As channels is already 1 or 2, this also
    // keeps the later division by blockAlign from being by zero.
    if (format.blockAlign != format.channels * 2) return "bad block alignment";
    return nullptr;
}

std::optional<AudioClip> Fail(std::string* problem, const char* reason) {
    if (problem != nullptr) *problem = reason;
    return std::nullopt;
}

}  // namespace

std::optional<AudioClip> WavReader::Read(std::string name, std::string_view bytes, std::string* problem) {
    if (bytes.size() < 12 || bytes.substr(0, 4) != "RIFF" || bytes.substr(8, 4) != "WAVE") {
        return Fail(problem, "not a RIFF WAVE file");
    }
    std::optional<Format> format;
    std::string_view data;
    bool haveData = false;
    // Starts after the 12-byte RIFF header and goes on only while a full 8-byte chunk header
    // remains. It stops at the first "data" chunk, so a format chunk that comes after the sound is
    // not seen.
    for (std::size_t at = 12; at + 8 <= bytes.size() && !haveData;) {
        const std::string_view id = bytes.substr(at, 4);
        const std::uint32_t size = U32(bytes, at + 4);
        const std::size_t bodyAt = at + 8;
        // Compares with the bytes that remain instead of adding size to the offset, which could
        // overflow. The loop condition guarantees that bodyAt is within the file.
        if (size > bytes.size() - bodyAt) return Fail(problem, "a chunk runs past the end of the file");
        const std::string_view body = bytes.substr(bodyAt, size);
        if (id == "fmt ") {
            format = ReadFormat(body);
            if (!format) return Fail(problem, "format chunk too short");
        } else if (id == "data") {
            data = body;
            haveData = true;
        }
        // A 5-byte chunk starting at 12 has its body at 20, and the next chunk starts at 26, not
        // 25.
        at = bodyAt + size + (size & 1u);  // chunks are padded to an even length
    }
    if (!format) return Fail(problem, "no format chunk before the sound");
    if (const char* reason = CheckFormat(*format)) return Fail(problem, reason);
    if (!haveData) return Fail(problem, "no data chunk");
    // Integer division drops a partial frame: 10 bytes of stereo make 2 frames and leave 2 bytes
    // unused.
    const std::size_t frames = data.size() / format->blockAlign;
    if (frames == 0) return Fail(problem, "no sound");

    AudioClip clip{.name = std::move(name), .channels = format->channels,
                   .sampleRate = static_cast<int>(format->sampleRate), .samples = {}};
    clip.samples.resize(frames * format->channels);
    for (std::size_t i = 0; i < clip.samples.size(); ++i) {
        // Each sample takes two bytes, and resize counted only whole frames, so i * 2 + 1 stays
        // inside data.
        clip.samples[i] = static_cast<std::int16_t>(U16(data, i * 2));
    }
    return clip;
}

}  // namespace engine
