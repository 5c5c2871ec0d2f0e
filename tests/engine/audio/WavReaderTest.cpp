/*
 * Feeds WAV images built in memory to WavReader::Read and checks either the decoded clip or the
 * refusal. The accepted cases cover sample values, skipped chunks, a partial frame and a false
 * RIFF size. The refused ones form a table of BadWav rows run through one parameterized test,
 * which compares the problem text exactly, so rewording a message in the reader fails here.
 */
#include "engine/audio/WavReader.h"

#include <gtest/gtest.h>

#include "WavBytes.h"

namespace engine {
namespace {

TEST(WavReader, ReadsMonoAndStereoPcm16) {
    for (int channels : {1, 2}) {
        const auto clip = WavReader::Read("Click", test::MakeWav({.channels = channels, .frames = 50}));
        ASSERT_TRUE(clip) << channels;
        EXPECT_EQ(clip->name, "Click");
        EXPECT_EQ(clip->channels, channels);
        EXPECT_EQ(clip->sampleRate, 22050);
        EXPECT_EQ(clip->frameCount(), 50u);
        EXPECT_EQ(clip->samples[0], -300);
        // The last sample checks the interleaving: 49 * 7 - 300 = 43 for mono and 1043 for stereo,
        // where the second channel comes last.
        EXPECT_EQ(clip->samples.back(), 49 * 7 + (channels - 1) * 1000 - 300);
        EXPECT_FLOAT_EQ(clip->length(), 50.0f / 22050.0f);
    }
}

// The chunk states 5 bytes but occupies 6, so a reader that ignored the pad byte would look for
// "fmt " one byte early.
TEST(WavReader, SkipsUnknownChunksIncludingOddPadded) {
    const auto clip = WavReader::Read("x", test::MakeWav({.frames = 10, .extraChunkBytes = 5}));
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->frameCount(), 10u);
}

TEST(WavReader, DropsATrailingPartialFrame) {
    std::string bytes = test::MakeWav({.channels = 2, .frames = 10, .dataSizeLie = -2});
    // Two 16-bit channels make 4-byte frames: the 40 bytes of sound become 38, which is 9 whole
    // frames and half of another.
    bytes.resize(bytes.size() - 2);
    const auto clip = WavReader::Read("x", bytes);
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->frameCount(), 9u);
}

TEST(WavReader, DoesNotTrustTheRiffSize) {
    std::string bytes = test::MakeWav({.frames = 10});
    bytes[4] = '\xff';
    bytes[5] = '\xff';
    bytes[6] = '\xff';
    bytes[7] = '\x7f';
    EXPECT_TRUE(WavReader::Read("x", bytes));
}

struct BadWav {
    const char* what;
    std::string bytes;
    const char* problem;
};

class RejectedWav : public ::testing::TestWithParam<BadWav> {};

TEST_P(RejectedWav, IsRefusedWithItsReason) {
    std::string problem;
    EXPECT_FALSE(WavReader::Read("x", GetParam().bytes, &problem));
    EXPECT_EQ(problem, GetParam().problem);
}

// The RIFF header ends at byte 12, the format chunk at 36, and the samples start at 44. Keeping 30
// bytes leaves 10 of the 16 format bytes; keeping 100 leaves 56 of the 200 sound bytes.
std::string Truncated(std::size_t keep) { return test::MakeWav({.frames = 100}).substr(0, keep); }

INSTANTIATE_TEST_SUITE_P(
    Files, RejectedWav,
    ::testing::Values(
        BadWav{"empty", "", "not a RIFF WAVE file"},
        BadWav{"not riff", "RIFX\x10\0\0\0WAVEfmt ", "not a RIFF WAVE file"},
        BadWav{"header only", Truncated(12), "no format chunk before the sound"},
        BadWav{"cut in the format", Truncated(30), "a chunk runs past the end of the file"},
        BadWav{"cut in the sound", Truncated(100), "a chunk runs past the end of the file"},
        BadWav{"data size lies by one", test::MakeWav({.frames = 10, .dataSizeLie = 1}),
               "a chunk runs past the end of the file"},
        BadWav{"data size near 4 GB", test::MakeWav({.frames = 10, .dataSizeLie = 0xFFFFFF00}),
               "a chunk runs past the end of the file"},
        BadWav{"8-bit", test::MakeWav({.bitsPerSample = 8}), "not 16-bit"},
        BadWav{"float", test::MakeWav({.formatTag = 3}), "not PCM"},
        BadWav{"six channels", test::MakeWav({.channels = 6}), "not mono or stereo"},
        BadWav{"no sample rate", test::MakeWav({.sampleRate = 0}), "bad sample rate"},
        BadWav{"no frames", test::MakeWav({.frames = 0}), "no sound"}),
    [](const ::testing::TestParamInfo<BadWav>& test) {
        std::string name = test.param.what;
        // GoogleTest does not accept spaces or hyphens in a parameter name, so "8-bit" becomes
        // "8_bit".
        for (char& c : name) c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
        return name;
    });

}  // namespace
}  // namespace engine
