/*
 * Pins the JSON text of a SavedDatas record, its bytes inside a save file, and how forgiving
 * loading is. One known record is compared with a literal text and then with a literal stream, so
 * a renamed key, a moved field or a changed default fails here. Loading has two outcomes to keep
 * apart: text that is no record at all gives an error and no record, while a single bad field is
 * reset and named in `defaulted`. The last test covers UpdateSaveDatas, which fills in what a
 * record lacks.
 */
#include "Core/SavedDatas.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "Core/SaveFile.h"

namespace {

using Tarvo::SavedDatas;

// Values picked to strain the writer: the unsigned fields sit at their type's maximum, and
// lastLogin is above 2^53, where a detour through double would lose its last digits. The name
// mixes a two-byte UTF-8 character with a quote, a backslash and a newline, which JSON must
// escape.
SavedDatas KnownRecord() {
    SavedDatas record;
    record.firstApplicationLaunchTime = std::numeric_limits<std::uint32_t>::max();
    record.lastLogin = 638'355'968'123'456'789;
    record.softCurrency = std::numeric_limits<std::uint64_t>::max();
    record.playerName = "T\xC3\xA4\"\\\n";
    record.unlockedBodies = {0, 3};
    record.carLevels = {2, 0, 1};
    record.isFreeTokenClaimed = true;
    record.totalSkipTicketWyrOpened = 7;
    return record;
}

// Fields KnownRecord leaves alone appear here with their defaults, such as playerRank 1. The two
// UTF-8 bytes need an ordinary literal between the raw ones, since a raw literal would keep \xC3
// as four characters.
const std::string kKnownJson =
    R"({"firstApplicationLaunchTime":4294967295,"lastLogin":638355968123456789,)"
    R"("softCurrency":18446744073709551615,"hardCurrency":0,"playerName":"T)"
    "\xC3\xA4"
    R"(\"\\\n","playerTernoaName":"YOU","previousPlayerTernoaName":"YOU","playerTernoaCaps":0,)"
    R"("playerTernoaRank":"0","playerTernoaPreviousRank":"0","playerTernoaCurrentPoints":0,)"
    R"("previousPlayerTernoaPoints":0,"playerTernoaAvatarID":0,"previousPlayerTernoaAvatarID":0,)"
    R"("ternoaWalletAdress":"","ternoaWinPoints":20,"ternoaPreviousLeaderboardStart":"",)"
    R"("ternoaPreviousLeaderboardEnd":"","ternoaCurrentLeaderboardEnd":"","canTernoaUserRetrieveFreeCaps":true,)"
    R"("rateboxShown":0,"playerRank":1,"playerLeaderboardRank":15000,"selectedNationIndex":-1,)"
    R"("recentNationDefeated":-1,"nationsDefeated":[],"tournamentCooldownRemainingTime":0,)"
    R"("tournamentIsUnlocked":false,"garageIsUnlocked":false,"lastRndOpponentNationIndex":-1,)"
    R"("tournamentDoneCount":0,"lastDailyGiftDate":0,"selectedBody":0,"unlockedBodies":[0,3],)"
    R"("selectedWheel":0,"unlockedWheels":[],"selectedFlag":0,"unlockedFlags":[],"selectedFx":0,)"
    R"("unlockedFxs":[],"selectedCar":0,"unlockedCars":[],"carLevels":[2,0,1],"levelProgression":0,)"
    R"("postGameLevelDoneCount":0,"totalLevelDoneCount":0,"levelGiftProgression":0,"totalSkipItTokens":0,)"
    R"("isFreeTokenClaimed":true,"isTicketFtueShown":false,"totalSkipTicketWyrOpened":7})";

TEST(SavedDatasTest, WritesKeysInRecordOrderWithoutWhitespace) { EXPECT_EQ(KnownRecord().ToJson(), kKnownJson); }

TEST(SavedDatasTest, FileBytesOfAKnownRecord) {
    const std::string bytes = Tarvo::SaveFile::Write(KnownRecord().ToJson());
    const std::size_t length = kKnownJson.size();
    // Between 128 and 16383 the length takes exactly two prefix bytes, which is what the two
    // push_back calls below build. A length of 1000 would give 0xE8, 0x07.
    ASSERT_GT(length, 127u);
    ASSERT_LT(length, 16384u);
    // The explicit 22 is needed because the first byte is zero: without a count the string would
    // end there and be empty.
    std::string expected("\x00\x01\x00\x00\x00\xFF\xFF\xFF\xFF\x01\x00\x00\x00\x00\x00\x00\x00\x06\x01\x00\x00\x00", 22);
    expected.push_back(static_cast<char>((length & 0x7F) | 0x80));
    expected.push_back(static_cast<char>(length >> 7));
    expected += kKnownJson;
    expected.push_back('\x0B');
    EXPECT_EQ(bytes, expected);
}

TEST(SavedDatasTest, ReadsBackWhatItWrites) {
    SavedDatas record = KnownRecord();
    record.nationsDefeated = {4, 1};
    record.tournamentCooldownRemainingTime = 1'700'028'800;
    record.garageIsUnlocked = true;
    // The default is true, so only a stored false can make this field compare equal after loading.
    record.canTernoaUserRetrieveFreeCaps = false;
    record.selectedNationIndex = -1;
    record.hardCurrency = 1ULL << 60;
    // The lowest 64-bit value checks that the sign and the full range survive the text form.
    record.lastLogin = std::numeric_limits<std::int64_t>::min();
    const SavedDatas::ParseResult parsed = SavedDatas::FromFileBytes(Tarvo::SaveFile::Write(record.ToJson()));
    ASSERT_TRUE(parsed.record) << parsed.error;
    EXPECT_EQ(*parsed.record, record);
}

TEST(SavedDatasTest, UnknownKeysAreIgnoredAndMissingKeysKeepDefaults) {
    const SavedDatas::ParseResult parsed =
        SavedDatas::FromJson(R"({"softCurrency":12,"someFutureField":{"a":[1,2]},"playerRank":9})");
    ASSERT_TRUE(parsed.record) << parsed.error;
    SavedDatas expected;
    expected.softCurrency = 12;
    expected.playerRank = 9;
    EXPECT_EQ(*parsed.record, expected);
    // An unknown key is dropped, not carried along: loading a record and saving it again loses
    // that key.
    EXPECT_EQ(parsed.record->ToJson().find("someFutureField"), std::string::npos);
}

TEST(SavedDatasTest, RejectsTextThatIsNotARecord) {
    // The array and the quoted string are valid JSON, so parsing alone is not enough: the root has
    // to be an object. In the last text 0xC3 opens a two-byte character that the closing quote
    // cuts short.
    const std::vector<std::string> texts = {
        "", "{", "not json", "[1,2]", "\"a string\"",
        "{\"playerName\":\"\xC3\"}",  // broken UTF-8
    };
    for (const std::string& text : texts) {
        const SavedDatas::ParseResult parsed = SavedDatas::FromJson(text);
        EXPECT_FALSE(parsed.record) << text;
        EXPECT_FALSE(parsed.error.empty()) << text;
    }
}

// A value that does not fit its field costs that field alone: it keeps its default, like a missing key, the rest
// of the record loads, and the key is named.
TEST(SavedDatasTest, AFieldOfTheWrongTypeOrRangeKeepsItsDefaultAndTheRestLoads) {
    struct Case {
        const char* field;  // the key and its bad value
        const char* key;
        // Empty is also the field's default, so only the case that keeps some elements has to set
        // it.
        std::vector<int> unlockedBodies = {};  // what is left of the list
    };
    // The large numbers are each one past what the field holds: 2^64, 2^32 and 2^31. In the final
    // case the list is filtered element by element: "1" has the wrong type and 2147483648 does not
    // fit, which leaves 0 and 3.
    const std::vector<Case> cases = {
        {R"("softCurrency":-1)", "softCurrency"},
        {R"("softCurrency":1.5)", "softCurrency"},
        {R"("softCurrency":"12")", "softCurrency"},
        {R"("softCurrency":18446744073709551616)", "softCurrency"},
        {R"("firstApplicationLaunchTime":4294967296)", "firstApplicationLaunchTime"},
        {R"("selectedBody":2147483648)", "selectedBody"},
        {R"("selectedBody":true)", "selectedBody"},
        {R"("playerName":7)", "playerName"},
        {R"("playerName":null)", "playerName"},
        {R"("garageIsUnlocked":1)", "garageIsUnlocked"},
        {R"("unlockedBodies":{"0":0})", "unlockedBodies"},
        {R"("unlockedBodies":[0,"1",3,2147483648])", "unlockedBodies", {0, 3}},
    };
    for (const Case& c : cases) {
        // The bad field stands between two good ones with values other than their defaults, so the
        // test sees that loading carries on past it.
        const std::string text = std::string(R"({"hardCurrency":44,)") + c.field + R"(,"playerRank":9})";
        const SavedDatas::ParseResult parsed = SavedDatas::FromJson(text);
        ASSERT_TRUE(parsed.record) << text << ": " << parsed.error;
        SavedDatas expected;
        expected.hardCurrency = 44;
        expected.playerRank = 9;
        expected.unlockedBodies = c.unlockedBodies;
        EXPECT_EQ(*parsed.record, expected) << text;
        // One entry per field, not per bad element: the list with two bad elements still reports
        // once. The check also guards the index below.
        ASSERT_EQ(parsed.defaulted.size(), 1u) << text;
        EXPECT_NE(parsed.defaulted[0].find(std::string("\"") + c.key + "\""), std::string::npos) << text;
    }
}

// FromJson refuses broken UTF-8, so ToJson has to repair the name before it is written. 0xFF can't
// occur in UTF-8 and comes back as U+FFFD, the bytes EF BF BD.
TEST(SavedDatasTest, BrokenUtf8InANameIsReplacedRatherThanLosingTheSave) {
    SavedDatas record;
    record.playerName = "ab\xFF";
    const SavedDatas::ParseResult parsed = SavedDatas::FromJson(record.ToJson());
    ASSERT_TRUE(parsed.record) << parsed.error;
    EXPECT_EQ(parsed.record->playerName, "ab\xEF\xBF\xBD");
}

TEST(SavedDatasTest, UpdateGivesEveryKindItsStartingItemAndEveryCarALevel) {
    SavedDatas record;
    record.unlockedWheels = {2, 1};
    record.carLevels = {2};
    // With three cars, levels {2} grow to {2, 0, 0}, the existing level staying in place. Empty
    // unlock lists receive item 0, but a list that already has items is left as it is, even
    // without a 0 in it.
    record.UpdateSaveDatas(3);
    EXPECT_EQ(record.unlockedBodies, std::vector<int>{0});
    EXPECT_EQ(record.unlockedWheels, (std::vector<int>{2, 1}));
    EXPECT_EQ(record.unlockedFlags, std::vector<int>{0});
    EXPECT_EQ(record.unlockedFxs, std::vector<int>{0});
    EXPECT_EQ(record.unlockedCars, std::vector<int>{0});
    EXPECT_EQ(record.carLevels, (std::vector<int>{2, 0, 0}));
    EXPECT_TRUE(record.nationsDefeated.empty());
}

}  // namespace
