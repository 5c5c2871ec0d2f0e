// The script parser: every bad line stops with FILE:LINE: and the reason; sound lines become their commands.
#include <gtest/gtest.h>

#include <string>

#include "Script/ScriptParser.h"
#include "ScriptTestLabel.h"

namespace Tarvo {
namespace {

// Checks ScriptParser without a scene or a runner, from script text to either an error or a list
// of commands. The table of bad lines compares the whole error text, so a change of wording in the
// parser has to be made here as well. The sound scripts are read back command by command, with
// fields such as number, value and on carrying different meanings depending on the verb. A result
// holds a script or an error, so the tests look at the script before reaching into it.
struct BadLine {
    const char* text;
    const char* message;
};

// GoogleTest finds this by argument lookup when it prints a parameter, so it has to stay in the
// namespace of BadLine.
void PrintTo(const BadLine& line, std::ostream* os) { *os << Fixtures::ScriptTestLabel(line.text); }

class ScriptParserBadLine : public ::testing::TestWithParam<BadLine> {};

TEST_P(ScriptParserBadLine, StopsWithFileLineAndTheReason) {
    const ScriptParseResult result = ScriptParser::Parse(GetParam().text, "flow.tarvo");
    // One bad line leaves no script at all, even when the lines before it were sound.
    EXPECT_FALSE(result.script.has_value());
    EXPECT_EQ(result.error, GetParam().message);
}

INSTANTIATE_TEST_SUITE_P(
    Table, ScriptParserBadLine,
    ::testing::Values(
        BadLine{"tapp PlayButton", "flow.tarvo:1: unknown command 'tapp'"},
        BadLine{"# set-up\n\nwait 1\ntap", "flow.tarvo:4: wrong number of arguments: tap NAME"},
        BadLine{"tap A B", "flow.tarvo:1: wrong number of arguments: tap NAME"},
        BadLine{"wait-for panel", "flow.tarvo:1: wrong number of arguments: wait-for panel|popup CLASS [TIMEOUT]"},
        BadLine{"dump now", "flow.tarvo:1: wrong number of arguments: dump"},
        BadLine{"wait soon", "flow.tarvo:1: 'soon' is not a time in seconds"},
        BadLine{"wait -1", "flow.tarvo:1: '-1' is not a time in seconds"},
        BadLine{"wait-frames 2.5", "flow.tarvo:1: '2.5' is not a whole number of frames"},
        BadLine{"tap-at 10 up", "flow.tarvo:1: Y must be a number, not 'up'"},
        BadLine{"wait-for screen MainPanel", "flow.tarvo:1: wait-for takes panel or popup, not 'screen'"},
        BadLine{"wait-for popup SettingsPopup 0", "flow.tarvo:1: '0' is not a timeout in seconds"},
        BadLine{"expect-active Title yes", "flow.tarvo:1: expect-active takes on or off, not 'yes'"},
        BadLine{"expect-overlay MoneyTopCanvas visible",
                "flow.tarvo:1: expect-overlay takes shown or hidden, not 'visible'"},
        BadLine{"video later", "flow.tarvo:1: video takes ready, none, finish or close, not 'later'"},
        BadLine{"race crash", "flow.tarvo:1: race takes autopilot, win, lose or checkpoint, not 'crash'"},
        BadLine{"expect-level same", "flow.tarvo:1: expect-level takes kept or reloaded, not 'same'"},
        BadLine{"expect-car finish", "flow.tarvo:1: expect-car takes checkpoint or start, not 'finish'"},
        BadLine{"open screen BonusCardsPanel", "flow.tarvo:1: open takes panel or popup, not 'screen'"},
        BadLine{"seed -3", "flow.tarvo:1: '-3' is not a seed"},
        BadLine{"remote SkipItFeature", "flow.tarvo:1: wrong number of arguments: remote KEY VALUE"},
        BadLine{"clock 60", "flow.tarvo:1: clock takes +SECONDS (how far the clock moves on), not '60'"},
        BadLine{"clock +", "flow.tarvo:1: clock takes +SECONDS (how far the clock moves on), not '+'"},
        BadLine{"expect-event Close zero", "flow.tarvo:1: VALUE must be a number, not 'zero'"},
        BadLine{"expect-text Title \"Shop", "flow.tarvo:1: unclosed quote"},
        BadLine{"set coins 100", "flow.tarvo:1: no save field named 'coins'"},
        BadLine{"set softCurrency -5", "flow.tarvo:1: save field 'softCurrency' cannot hold -5"},
        BadLine{"expect-save playerName 7", "flow.tarvo:1: save field 'playerName' cannot hold 7"},
        BadLine{"set tournamentIsUnlocked yes", "flow.tarvo:1: save field 'tournamentIsUnlocked' cannot hold \"yes\""},
        BadLine{"release", "flow.tarvo:1: release needs a press first"},
        BadLine{"hold 1", "flow.tarvo:1: hold needs a press first"},
        BadLine{"press Gas\nwait 1\ntap Close", "flow.tarvo:3: a press is still held: release it first"},
        BadLine{"press Gas\nrelease\nrelease", "flow.tarvo:3: release needs a press first"},
        BadLine{"\"tap\" PlayButton", "flow.tarvo:1: unknown command 'tap'"}));

TEST(ScriptParser, ReadsEveryCommandWithItsArguments) {
    const ScriptParseResult result = ScriptParser::Parse(
        "# a whole flow\r\n"
        "wait-for panel MainPanel 5   # after boot\n"
        "tap MainPanel/SettingsButton\n"
        "expect-text Title \"Sound \\\"on\\\" # not a comment\"\n"
        "expect-popup none\n"
        "expect-overlay MoneyTopCanvas hidden\n"
        "press PlusButton\n"
        "hold 1.5\n"
        "release\n"
        "set playerName \"A B\"\n"
        "set unlockedCars [0,2]\n"
        "expect-save tournamentIsUnlocked true\n"
        "expect-event PlayButton 0\n"
        "expect-event Close\n"
        "clock +86400\n"
        "video close\n"
        "race lose\n"
        "tap-at 960.5 -20\n"
        "wait-frames 3\n",
        "flow.tarvo");
    ASSERT_TRUE(result.script) << result.error;
    const auto& c = result.script->commands;
    // Nineteen lines less the opening comment make 18 commands, so the command at index n stands
    // on line n + 2. The first line ends in \r\n, which must count as one line end.
    ASSERT_EQ(c.size(), 18u);
    EXPECT_EQ(c[0].verb, ScriptVerb::WaitFor);
    EXPECT_EQ(c[0].line, 2);
    EXPECT_EQ(c[0].view, ScriptView::Panel);
    EXPECT_EQ(c[0].subject, "MainPanel");
    EXPECT_DOUBLE_EQ(c[0].number, 5.0);
    EXPECT_EQ(c[1].subject, "MainPanel/SettingsButton");
    // Inside quotes a # is plain text and \" is a quote mark, while the # after the timeout in the
    // first command starts a comment.
    EXPECT_EQ(c[2].value, "Sound \"on\" # not a comment");
    EXPECT_FALSE(c[3].on) << "expect-popup none";
    EXPECT_FALSE(c[4].on) << "hidden";
    EXPECT_EQ(c[6].verb, ScriptVerb::Hold);
    EXPECT_DOUBLE_EQ(c[6].number, 1.5);
    // Save values keep their written form, quotes included, so "A B", [0,2] and true stay distinct
    // types; expect-text drops the outer quotes instead.
    EXPECT_EQ(c[8].value, "\"A B\"");
    EXPECT_EQ(c[9].value, "[0,2]");
    EXPECT_EQ(c[10].value, "true");
    // Tells a value of 0 that was written out from one left off, which the number alone could not
    // show.
    EXPECT_TRUE(c[11].hasNumber);
    EXPECT_FALSE(c[12].hasNumber);
    // The plus sign is required in the script but is not part of the number: +86400 moves the
    // clock on by one day.
    EXPECT_DOUBLE_EQ(c[13].number, 86400.0);
    EXPECT_EQ(c[14].video, ScriptVideo::Close);
    EXPECT_EQ(c[15].race, ScriptRace::Lose);
    EXPECT_EQ(c[16].point, glm::vec2(960.5f, -20.0f));
    // Frame counts share the double that holds seconds elsewhere, so the verb decides the unit.
    EXPECT_DOUBLE_EQ(c[17].number, 3.0);
    EXPECT_FALSE(result.script->TakesScreenshot());
}

TEST(ScriptParser, DefaultsAndTheScreenshotFlag) {
    const ScriptParseResult result = ScriptParser::Parse("wait-for popup LeaveGamePopup\nscreenshot out.png", "f");
    ASSERT_TRUE(result.script) << result.error;
    EXPECT_DOUBLE_EQ(result.script->commands[0].number, 10.0) << "the default timeout";
    EXPECT_TRUE(result.script->TakesScreenshot());
    // The prefix ends in a colon and a space, ready for a message to be added straight after it.
    EXPECT_EQ(result.script->Where(result.script->commands[1]), "f:2: ");
}

// No line has been read yet, so the error carries the path without a line number.
TEST(ScriptParser, AFileThatCannotBeReadIsNamed) {
    const ScriptParseResult result = ScriptParser::Load("/nonexistent/flow.tarvo");
    EXPECT_EQ(result.error, "/nonexistent/flow.tarvo: cannot be read");
}

}  // namespace
}  // namespace Tarvo
