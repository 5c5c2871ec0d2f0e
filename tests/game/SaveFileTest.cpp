/*
 * Pins the bytes SaveFile puts around a text and the streams it has to refuse. Expected streams
 * are assembled by hand from a shared header, so a layout mistake shows even if Write and Read
 * agree with each other. A refused stream must give no text and a message that says why.
 */
#include "Core/SaveFile.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Tarvo::SaveFile;

std::string Bytes(std::initializer_list<int> values) {
    std::string out;
    for (const int v : values) out.push_back(static_cast<char>(v));
    return out;
}

// Record type 0, then four-byte little-endian numbers: root id 1 at offset 1, header id -1 at 5,
// major version 1 at 9, minor version 0 at 13. The rejection cases below cut at these offsets.
const std::string kHeader = Bytes({0, 1, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 1, 0, 0, 0, 0, 0, 0, 0});

TEST(SaveFileTest, WritesHeaderStringRecordAndEnd) {
    EXPECT_EQ(SaveFile::Write("{}"), kHeader + Bytes({6, 1, 0, 0, 0, 2}) + "{}" + Bytes({11}));
}

TEST(SaveFileTest, LengthPrefixUsesSevenBitGroups) {
    struct Case {
        std::size_t length;
        std::string prefix;
    };
    // Lengths on both sides of each point where the prefix grows. The low seven bits come first,
    // with 0x80 set while more follow: 300 gives 44 | 0x80 = 0xAC, then 300 >> 7 = 2.
    const std::vector<Case> cases = {
        {0, Bytes({0x00})},        {127, Bytes({0x7F})},        {128, Bytes({0x80, 0x01})},
        {300, Bytes({0xAC, 0x02})}, {16383, Bytes({0xFF, 0x7F})}, {16384, Bytes({0x80, 0x80, 0x01})},
    };
    for (const Case& c : cases) {
        const std::string text(c.length, 'x');
        const std::string stream = SaveFile::Write(text);
        // The 5 skips the string's record type and its four-byte id; the 1 in the size below is
        // the end record.
        EXPECT_EQ(stream.substr(kHeader.size() + 5, c.prefix.size()), c.prefix) << c.length;
        EXPECT_EQ(stream.size(), kHeader.size() + 5 + c.prefix.size() + c.length + 1) << c.length;
        const SaveFile::ReadResult read = SaveFile::Read(stream);
        ASSERT_TRUE(read.text) << c.length << ": " << read.error;
        EXPECT_EQ(*read.text, text);
    }
}

TEST(SaveFileTest, EveryTruncationIsRejected) {
    // 200 characters need a two-byte prefix, so one of the cuts falls inside the length itself.
    // The longest cut lacks the end record alone.
    const std::string stream = SaveFile::Write(std::string(200, 'a'));
    for (std::size_t size = 0; size < stream.size(); ++size) {
        const SaveFile::ReadResult read = SaveFile::Read(std::string_view(stream).substr(0, size));
        EXPECT_FALSE(read.text) << size;
        EXPECT_FALSE(read.error.empty()) << size;
    }
}

TEST(SaveFileTest, RejectsStreamsThatAreNotOneRootString) {
    const std::string body = Bytes({6, 1, 0, 0, 0, 2}) + "{}" + Bytes({11});
    struct Case {
        const char* what;
        std::string bytes;
        const char* error;
    };
    // Each stream breaks one rule, and the expected words prove it was refused for that rule. Five
    // groups ending in 0x07 make 2^31 - 1, still a legal length, so the two remaining bytes are
    // the complaint; ending in 0x0F they make 2^32 - 1, which is over the limit itself.
    const std::vector<Case> cases = {
        {"wrong header record", Bytes({1}) + kHeader.substr(1) + body, "record type 1"},
        {"header id", kHeader.substr(0, 5) + Bytes({0, 0, 0, 0}) + kHeader.substr(9) + body, "header id"},
        {"major version", kHeader.substr(0, 9) + Bytes({2, 0, 0, 0}) + kHeader.substr(13) + body, "major version"},
        {"minor version", kHeader.substr(0, 13) + Bytes({1, 0, 0, 0}) + body, "minor version"},
        // A class record as root: the root object is not a string.
        {"root is a class", kHeader + Bytes({5, 1, 0, 0, 0}) + body, "a string as the root object"},
        {"root is a library record", kHeader + Bytes({12, 2, 0, 0, 0}) + body, "a string as the root object"},
        {"string id differs from root id", kHeader + Bytes({6, 2, 0, 0, 0, 2}) + "{}" + Bytes({11}),
         "string object id"},
        {"length beyond the file", kHeader + Bytes({6, 1, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0x07}) + "{}",
         "only 2 left"},
        {"length above 2^31 - 1", kHeader + Bytes({6, 1, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0x0F}) + "{}",
         "above 2^31"},
        {"length of six groups", kHeader + Bytes({6, 1, 0, 0, 0, 0x80, 0x80, 0x80, 0x80, 0x80, 0x00}),
         "longer than five bytes"},
        {"no end record", kHeader + Bytes({6, 1, 0, 0, 0, 2}) + "{}" + Bytes({12}), "the end of the stream"},
        {"bytes after the end", kHeader + body + "x", "after the end"},
    };
    for (const Case& c : cases) {
        const SaveFile::ReadResult read = SaveFile::Read(c.bytes);
        EXPECT_FALSE(read.text) << c.what;
        EXPECT_NE(read.error.find(c.error), std::string::npos) << c.what << ": " << read.error;
    }
}

}  // namespace
