// Builds WAV files in memory for the audio tests, with switches to make them lie.
#pragma once

#include <cmath>
#include <cstdint>
#include <string>

namespace engine::test {

struct WavSpec {
    int channels = 1;
    int sampleRate = 22050;
    int frames = 100;
    int bitsPerSample = 16;
    int formatTag = 1;
    /// Added to the data chunk's stated size (a lying length).
    std::int64_t dataSizeLie = 0;
    /// An unknown chunk of this many bytes before "fmt " (odd sizes are padded).
    int extraChunkBytes = 0;
};

inline void Put16(std::string& out, std::uint32_t v) {
    out += static_cast<char>(v & 0xFF);
    out += static_cast<char>((v >> 8) & 0xFF);
}
inline void Put32(std::string& out, std::uint32_t v) {
    Put16(out, v & 0xFFFF);
    Put16(out, v >> 16);
}

/// Sample i of channel c is (i * 7 + c * 1000) wrapped to 16 bits, so tests can check the decoded values.
inline std::string MakeWav(const WavSpec& spec) {
    std::string data;
    for (int i = 0; i < spec.frames; ++i) {
        for (int c = 0; c < spec.channels; ++c) Put16(data, static_cast<std::uint32_t>(i * 7 + c * 1000 - 300));
    }
    std::string body = "WAVE";
    if (spec.extraChunkBytes > 0) {
        body += "LIST";
        Put32(body, static_cast<std::uint32_t>(spec.extraChunkBytes));
        body += std::string(static_cast<std::size_t>(spec.extraChunkBytes + (spec.extraChunkBytes & 1)), 'z');
    }
    body += "fmt ";
    Put32(body, 16);
    Put16(body, static_cast<std::uint32_t>(spec.formatTag));
    Put16(body, static_cast<std::uint32_t>(spec.channels));
    Put32(body, static_cast<std::uint32_t>(spec.sampleRate));
    Put32(body, static_cast<std::uint32_t>(spec.sampleRate * spec.channels * spec.bitsPerSample / 8));
    Put16(body, static_cast<std::uint32_t>(spec.channels * spec.bitsPerSample / 8));
    Put16(body, static_cast<std::uint32_t>(spec.bitsPerSample));
    body += "data";
    Put32(body, static_cast<std::uint32_t>(static_cast<std::int64_t>(data.size()) + spec.dataSizeLie));
    body += data;
    std::string file = "RIFF";
    Put32(file, static_cast<std::uint32_t>(body.size()));
    return file + body;
}

}  // namespace engine::test
