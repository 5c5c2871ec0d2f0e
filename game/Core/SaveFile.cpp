/*
 * Wraps one string in a small binary stream and unwraps it again. Write appends the records in a
 * fixed order; Read walks the same order through a Cursor, which holds the position and the first
 * error. Since Cursor reads do nothing once an error is set, Read can list its steps without
 * testing each one and look at the outcome at the end.
 */
#include "Core/SaveFile.h"

#include <cstddef>
#include <cstdint>

namespace Tarvo {

namespace {

constexpr std::uint8_t kSerializedStreamHeader = 0;
constexpr std::uint8_t kBinaryObjectString = 6;
constexpr std::uint8_t kMessageEnd = 11;
constexpr std::int32_t kRootId = 1;
constexpr std::int32_t kHeaderId = -1;
constexpr std::int32_t kMajorVersion = 1;
constexpr std::int32_t kMinorVersion = 0;
// A length prefix holds a non-negative 32-bit count: at most five 7-bit groups.
constexpr int kMaxLengthBytes = 5;

// Emits the lowest byte first whatever the machine's own byte order. Shifting the unsigned copy
// keeps negative values well defined: -1 becomes four 0xFF bytes.
void PutInt32(std::string& out, std::int32_t value) {
    const auto bits = static_cast<std::uint32_t>(value);
    for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<char>((bits >> shift) & 0xFFu));
}

// Lowest seven bits first, with the top bit set on each byte except the last. A length of 300
// gives 0xAC 0x02: the low group is 44, plus the 0x80 flag, and 300 >> 7 leaves 2. Length 0 still
// writes one zero byte.
void PutLength(std::string& out, std::size_t length) {
    while (length >= 0x80) {
        out.push_back(static_cast<char>((length & 0x7Fu) | 0x80u));
        length >>= 7;
    }
    out.push_back(static_cast<char>(length));
}

/// Reads the stream front to back; the first failure sticks and later reads return zeros.
class Cursor {
public:
    explicit Cursor(std::string_view bytes) : bytes_(bytes) {}

    bool failed() const { return !error_.empty(); }
    const std::string& error() const { return error_; }
    std::size_t left() const { return bytes_.size() - pos_; }

    void Fail(std::string message) {
        // The offset is that of the next unread byte, so a mismatch found after a read is reported
        // just past the value concerned.
        if (!failed()) error_ = std::move(message) + " at byte " + std::to_string(pos_);
    }

    std::uint8_t Byte(const char* what) {
        if (failed()) return 0;
        if (left() < 1) {
            Fail(std::string("stream ends before ") + what);
            return 0;
        }
        return static_cast<std::uint8_t>(bytes_[pos_++]);
    }

    std::int32_t Int32(const char* what) {
        if (failed()) return 0;
        if (left() < 4) {
            Fail(std::string("stream ends inside ") + what);
            return 0;
        }
        std::uint32_t bits = 0;
        // The cast to an unsigned byte comes before widening; a negative char would otherwise
        // spread its sign into the higher bytes.
        for (int i = 0; i < 4; ++i) bits |= std::uint32_t{static_cast<std::uint8_t>(bytes_[pos_++])} << (8 * i);
        return static_cast<std::int32_t>(bits);
    }

    void Expect(std::int32_t value, std::int32_t expected, const char* what) {
        if (!failed() && value != expected) {
            Fail(std::string(what) + " is " + std::to_string(value) + ", expected " + std::to_string(expected));
        }
    }

    void ExpectRecord(std::uint8_t expected, const char* what) {
        const std::uint8_t type = Byte(what);
        if (!failed() && type != expected) {
            Fail(std::string("record type ") + std::to_string(type) + " where " + what + " (type " +
                 std::to_string(expected) + ") belongs");
        }
    }

    std::size_t Length() {
        std::uint64_t length = 0;
        for (int group = 0; group < kMaxLengthBytes; ++group) {
            const std::uint8_t byte = Byte("the string length");
            if (failed()) return 0;
            // Five groups can carry 35 bits, so the sum is kept in 64 bits and its limit is tested
            // after the last group. The bytes 0xAC 0x02 give 44 + (2 << 7) = 300.
            length |= std::uint64_t{byte & 0x7Fu} << (7 * group);
            if ((byte & 0x80u) == 0) {
                if (length > 0x7FFF'FFFFu) Fail("string length above 2^31 - 1");
                return static_cast<std::size_t>(length);
            }
        }
        Fail("string length longer than five bytes");
        return 0;
    }

    std::string Text(std::size_t length) {
        if (failed()) return {};
        if (length > left()) {
            Fail("string of " + std::to_string(length) + " bytes with only " + std::to_string(left()) + " left");
            return {};
        }
        std::string text(bytes_.substr(pos_, length));
        pos_ += length;
        return text;
    }

private:
    std::string_view bytes_;
    std::size_t pos_ = 0;
    std::string error_;
};

}  // namespace

std::string SaveFile::Write(std::string_view text) {
    std::string out;
    // The 32 spare bytes cover the framing: 17 for the header, 5 before the length, up to 5 for
    // the length and 1 for the end make 28.
    out.reserve(text.size() + 32);
    out.push_back(static_cast<char>(kSerializedStreamHeader));
    PutInt32(out, kRootId);
    PutInt32(out, kHeaderId);
    PutInt32(out, kMajorVersion);
    PutInt32(out, kMinorVersion);
    out.push_back(static_cast<char>(kBinaryObjectString));
    PutInt32(out, kRootId);
    PutLength(out, text.size());
    out.append(text);
    out.push_back(static_cast<char>(kMessageEnd));
    return out;
}

SaveFile::ReadResult SaveFile::Read(std::string_view bytes) {
    Cursor in(bytes);
    in.ExpectRecord(kSerializedStreamHeader, "the serialisation header");
    const std::int32_t rootId = in.Int32("the root id");
    in.Expect(in.Int32("the header id"), kHeaderId, "header id");
    in.Expect(in.Int32("the major version"), kMajorVersion, "major version");
    in.Expect(in.Int32("the minor version"), kMinorVersion, "minor version");
    // Any other record here means the root object is not a string.
    in.ExpectRecord(kBinaryObjectString, "a string as the root object");
    // Compared with the id read from the header, not with kRootId: the two records only have to
    // agree with each other.
    in.Expect(in.Int32("the string's object id"), rootId, "string object id");
    std::string text = in.Text(in.Length());
    in.ExpectRecord(kMessageEnd, "the end of the stream");
    if (!in.failed() && in.left() != 0) in.Fail(std::to_string(in.left()) + " bytes after the end of the stream");
    if (in.failed()) return ReadResult{std::nullopt, in.error()};
    return ReadResult{std::move(text), {}};
}

}  // namespace Tarvo
