// The script runner over a small widget scene: taps reach buttons through the touch input, and every failure
// names the line, what was expected and what was seen.
#include <gtest/gtest.h>

#include <string>

#include "Core/UtcClock.h"
#include "Script/ScriptParser.h"
#include "Script/ScriptRunner.h"
#include "ScriptTestLabel.h"
#include "Services/ZTMediation.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"

namespace Tarvo {
namespace {

namespace ui = engine::ui;

/// A canvas with a play button (label inside), a button that cannot be pressed, two "Close" buttons on two
/// panels, and a full-screen click catcher that starts switched off.
class ScriptRunnerTest : public ::testing::Test {
protected:
    ScriptRunnerTest() {
        // The returned system is dropped, so this call is here for what it does to the scene; it
        // runs before the first widget is created.
        ui::UiSystem::Of(scene);
        canvas = &scene.CreateObject("Canvas");
        canvas->AddComponent<ui::Canvas>();
        canvas->AddComponent<ui::RectTransform>();
        play = &AddButton("PlayButton", *canvas, {960.0f, 300.0f});
        // The label stretches over the whole button, so its centre is the button's centre and a
        // tap aimed at either lands on the same point.
        Widget("Label", *play).AddComponent<ui::Text>().text = "PLAY";
        AddButton("LockedButton", *canvas, {960.0f, 600.0f}).GetComponent<ui::Button>()->interactable = false;
        // The two namesakes differ only in their parent. Neither panel has an image, so a panel
        // stretched over the canvas does not catch the taps meant for the buttons.
        AddButton("Close", Widget("ShopPanel", *canvas), {200.0f, 900.0f});
        AddButton("Close", Widget("GaragePanel", *canvas), {1700.0f, 900.0f});
        // Created last, the catcher lies over its siblings. Its image is fully transparent yet
        // still takes touches once it is active, and it stays off here so that the other tests
        // reach the buttons.
        catcher = &Widget("Catcher", *canvas);
        catcher->GetComponent<ui::RectTransform>()->Stretch();
        catcher->AddComponent<ui::Image>().color = glm::vec4(0.0f);
        catcher->SetActive(false);
        clicks = play->GetComponent<ui::Button>()->onClick.Join([this] { ++playClicks; });
    }

    // Makes a child that fills its parent and draws nothing by itself; callers add the component
    // that gives it a purpose.
    engine::Object& Widget(const char* name, engine::Object& parent) {
        engine::Object& o = scene.CreateObject(name, &parent);
        o.AddComponent<ui::RectTransform>().Stretch();
        return o;
    }
    // `at` is the bottom-left corner in canvas units, counted from the parent's bottom-left. With
    // the fixed size, {960, 300} covers x 960 to 1260 and y 300 to 440.
    engine::Object& AddButton(const char* name, engine::Object& parent, glm::vec2 at) {
        engine::Object& o = scene.CreateObject(name, &parent);
        o.AddComponent<ui::RectTransform>().Place({0.0f, 0.0f}, at, {300.0f, 140.0f});
        o.AddComponent<ui::Image>();
        o.AddComponent<ui::Button>();
        return o;
    }

    // Parses `text` as "flow.tarvo", the name every expected message starts with, and runs it to
    // its end. A text that does not parse fails the test and comes back as a failed result, so the
    // empty script is not dereferenced. Each call has its own runner, while the scene,
    // `playClicks` and `printed` carry over from call to call.
    ScriptResult Play(const std::string& text) {
        const ScriptParseResult parsed = ScriptParser::Parse(text, "flow.tarvo");
        EXPECT_TRUE(parsed.script) << parsed.error;
        if (!parsed.script) return {false, parsed.error};
        ScriptHost host;
        host.print = [this](const std::string& s) { printed += s; };
        ScriptRunner runner(scene, host);
        return runner.Run(*parsed.script);
    }

    engine::Scene scene;
    engine::Object* canvas = nullptr;
    engine::Object* play = nullptr;
    engine::Object* catcher = nullptr;
    int playClicks = 0;
    std::string printed;
    // Declared last and so destroyed first: the handler captures this fixture and adds to
    // `playClicks`, and the button it listens to belongs to `scene`.
    engine::Subscription clicks;
};

// The second tap names the label, which has no button of its own, so the click must find its way
// up to the parent button. Two taps give two clicks.
TEST_F(ScriptRunnerTest, ATapClicksTheButtonThroughTheTouchInputAlsoWhenAimedAtItsLabel) {
    EXPECT_TRUE(Play("wait-frames 1\ntap PlayButton\ntap PlayButton/Label").ok);
    EXPECT_EQ(playClicks, 2);
}

// One click comes from the turned button and two from the doubled one, so a tap that used the
// laid-out rectangle would leave the count short of 3.
TEST_F(ScriptRunnerTest, ATapAimsAtAButtonWhereItIsDrawnTurnedAndScaled) {
    // Turned half a turn about its bottom-left pivot, the button lies left of and below its laid-out rectangle.
    play->transform().SetLocalEulerAngles({0.0f, 0.0f, 180.0f});
    EXPECT_TRUE(Play("tap PlayButton").ok);
    play->transform().SetLocalEulerAngles({0.0f, 0.0f, 0.0f});
    // Doubled about the same corner, the button covers x 960 to 1560 and y 300 to 580. Point
    // (1400, 500) is inside that but outside the plain rectangle, which ends at (1260, 440), and
    // below LockedButton, which starts at y 600.
    play->transform().SetLocalScale({2.0f, 2.0f, 1.0f});
    EXPECT_TRUE(Play("tap PlayButton/Label\ntap-at 1400 500").ok) << "(1400, 500) is on the doubled button only";
    EXPECT_EQ(playClicks, 3);
}

TEST_F(ScriptRunnerTest, APressHoldsTheButtonDownUntilTheRelease) {
    const ScriptParseResult parsed = ScriptParser::Parse("press PlayButton\nhold 0.5", "flow.tarvo");
    ASSERT_TRUE(parsed.script);
    // This runner is still alive when the clicks are counted, so the held press is let go by the
    // end of Run and not by the runner's destructor.
    ScriptRunner runner(scene);
    ASSERT_TRUE(runner.Run(*parsed.script).ok);
    // The run ended with the press still held, so the runner let go: one click at the release, none before.
    EXPECT_EQ(playClicks, 1);
    // Here the script releases by itself. The total rises by one only, so the end of the run does
    // not release a second time.
    EXPECT_TRUE(Play("press PlayButton\nhold 0.2\nexpect-text PlayButton \"PLAY\"\nrelease").ok);
    EXPECT_EQ(playClicks, 2);
}

TEST_F(ScriptRunnerTest, ATapOnAButtonUnderAClickCatcherIsBlockedByIt) {
    catcher->SetActive(true);
    const ScriptResult result = Play("wait 0.1\ntap PlayButton");
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.message, "flow.tarvo:2: blocked by Canvas/Catcher");
    EXPECT_EQ(playClicks, 0);
}

// A tap at a point needs no target: (10, 10) lies on no button, yet the line succeeds and adds no
// click.
TEST_F(ScriptRunnerTest, TapAtTouchesCanvasUnits) {
    // The play button's centre: (960 + 150, 300 + 70) from the bottom left.
    EXPECT_TRUE(Play("tap-at 1110 370\ntap-at 10 10").ok);
    EXPECT_EQ(playClicks, 1);
}

// One script that must fail, with the whole message it must fail with.
struct Failure {
    const char* script;
    const char* message;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// Failure. A row then prints as its script with the marks replaced: expect-text PlayButton "START"
// becomes expect-text PlayButton _START_.
void PrintTo(const Failure& failure, std::ostream* os) { *os << Fixtures::ScriptTestLabel(failure.script); }

class ScriptRunnerFailure : public ScriptRunnerTest, public ::testing::WithParamInterface<Failure> {};

TEST_P(ScriptRunnerFailure, SaysWhatWasExpectedAndWhatWasSeen) {
    const ScriptResult result = Play(GetParam().script);
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.message, GetParam().message);
}

// Rows pin three habits of the messages. Objects are named by their path from the canvas, even
// when the script gives a short name. A text check on a button reads the label below it. A tap
// looks among active objects only, so Catcher is not found, while expect-active does find it and
// reports it as off. The last four rows need a race, a video, a renderer or a view manager, which
// this fixture does not set up.
INSTANTIATE_TEST_SUITE_P(
    Table, ScriptRunnerFailure,
    ::testing::Values(
        Failure{"expect-text PlayButton \"START\"",
                "flow.tarvo:1: expected Canvas/PlayButton/Label to read \"START\", saw \"PLAY\""},
        Failure{"expect-active Catcher on", "flow.tarvo:1: expected Canvas/Catcher active on, saw off"},
        Failure{"expect-interactable LockedButton on",
                "flow.tarvo:1: expected Canvas/LockedButton interactable on, saw off"},
        Failure{"expect-interactable Canvas on", "flow.tarvo:1: Canvas is not a button"},
        Failure{"expect-text LockedButton \"\"", "flow.tarvo:1: Canvas/LockedButton shows no text"},
        Failure{"tap Close",
                "flow.tarvo:1: 'Close' names 2 objects: Canvas/ShopPanel/Close, Canvas/GaragePanel/Close"},
        Failure{"tap Catcher", "flow.tarvo:1: no active object named 'Catcher'"},
        Failure{"tap LockedButton", "flow.tarvo:1: Canvas/LockedButton is not interactable"},
        Failure{"expect-active Nowhere off", "flow.tarvo:1: no object named 'Nowhere'"},
        Failure{"tap PlayButton\nexpect-event PlayButton", "flow.tarvo:2: expected event PlayButton, saw "
                                                           "none since the last match"},
        Failure{"race win", "flow.tarvo:1: no race is running"},
        Failure{"video finish", "flow.tarvo:1: no video is showing"},
        Failure{"screenshot out.png", "flow.tarvo:1: this run has no renderer to take a screenshot with"},
        Failure{"wait-for panel MainPanel", "flow.tarvo:1: this scene has no view manager"}));

// A path may start below the canvas, as long as it singles out one object. The check on
// PlayButton/Label is answered by the button around the label.
TEST_F(ScriptRunnerTest, PathsPickOneOfTwoNamesakes) {
    EXPECT_TRUE(Play("tap GaragePanel/Close\nexpect-active ShopPanel/Close on\nexpect-interactable "
                     "PlayButton/Label on\nexpect-interactable LockedButton off")
                    .ok);
}

TEST_F(ScriptRunnerTest, DumpListsTheWidgetsOnScreenWithRectanglesTextsAndButtons) {
    ASSERT_TRUE(Play("dump").ok);
    // Rectangles read x, y, width, height from the bottom left, and each level below the canvas is
    // indented by two more blanks. The label repeats the button's rectangle because it is
    // stretched over it.
    EXPECT_NE(printed.find("Canvas [0 0 1920 1080]\n"), std::string::npos) << printed;
    EXPECT_NE(printed.find("\n  PlayButton [960 300 300 140] button\n    Label [960 300 300 140] \"PLAY\"\n"),
              std::string::npos)
        << printed;
    EXPECT_NE(printed.find("LockedButton [960 600 300 140] button, not interactable"), std::string::npos);
    EXPECT_EQ(printed.find("Catcher"), std::string::npos) << "inactive widgets are not on screen";
}

TEST_F(ScriptRunnerTest, AWindowClosedDuringAWaitStopsTheRunThere) {
    for (const char* text : {"wait 0.5\nwait 10", "wait 0.5\nwait-for panel MainPanel"}) {
        const ScriptParseResult parsed = ScriptParser::Parse(text, "flow.tarvo");
        int frames = 0;
        ScriptHost host;
        host.frame = [&frames] { return ++frames <= 40; };
        ScriptRunner runner(scene, host);
        EXPECT_EQ(runner.Run(*parsed.script).message, "flow.tarvo:2: the run was stopped (the window closed)") << text;
        EXPECT_EQ(frames, 41) << "no frame after the window closed";
    }
}

TEST_F(ScriptRunnerTest, TheClockMovesOnForTheRunAndComesBackAfterIt) {
    // The run starts from a pinned time, so the test can tell a return to the earlier override
    // from a return to the system clock.
    UtcClock::SetOverride(UtcClock::TicksFromUnixSeconds(1'700'000'000));
    {
        const ScriptParseResult parsed = ScriptParser::Parse("clock +86400\nclock +0.5", "flow.tarvo");
        ScriptRunner runner(scene);
        ASSERT_TRUE(runner.Run(*parsed.script).ok);
        // The clock is still moved after Run has returned; it goes back when the runner is
        // destroyed at the end of this block. Both steps add up: 1,700,000,000 + 86,400 seconds,
        // then half a second that only the ticks can show.
        EXPECT_EQ(UtcClock::NowTimestamp(), 1'700'086'400u);
        EXPECT_EQ(UtcClock::NowTicks(), UtcClock::TicksFromUnixSeconds(1'700'086'400) + UtcClock::kTicksPerSecond / 2);
    }
    EXPECT_EQ(UtcClock::NowTimestamp(), 1'700'000'000u);
    UtcClock::SetOverride(std::nullopt);
}

TEST_F(ScriptRunnerTest, VideoStatesSetTheHouseVideoWithoutWaitingForIt) {
    ZTMediation::Initialize(ServiceSettings{});
    // A fresh runner for each line shows that the video state lives in the mediation and not in
    // the runner.
    const auto run = [this](const char* text) {
        const ScriptParseResult parsed = ScriptParser::Parse(text, "flow.tarvo");
        ScriptRunner runner(scene);
        return runner.Run(*parsed.script);
    };
    // Mediation is stepped by the game's service layer, absent here: "ready" must not wait for it.
    ASSERT_TRUE(run("video ready").ok);
    EXPECT_TRUE(ZTMediation::IsRewardedReady());
    ASSERT_TRUE(run("video none").ok);
    EXPECT_FALSE(ZTMediation::IsRewardedReady());
    // Ten seconds would be ample for a load, since the overlay tests have a video after two.
    ZTMediation::Update(10.0f);
    EXPECT_FALSE(ZTMediation::IsRewardedReady()) << "no video loads while withheld";

    ASSERT_TRUE(run("video ready").ok);
    bool earned = false;
    ZTMediation::ShowRewarded([&](bool e) { earned = e; }, "");
    EXPECT_EQ(run("video ready").message, "flow.tarvo:1: a video is showing");
    ASSERT_TRUE(run("video finish").ok);
    EXPECT_TRUE(earned) << "a finished video is earned";

    // A video has to be made ready again after each showing.
    ASSERT_TRUE(run("video ready").ok);
    // Preset to true, so that the false below can only come from the callback.
    earned = true;
    ZTMediation::ShowRewarded([&](bool e) { earned = e; }, "");
    ASSERT_TRUE(run("video close").ok);
    EXPECT_FALSE(earned) << "a closed one is not";
    EXPECT_FALSE(ZTMediation::IsShowing());
    // The mediation is shared by the whole process; its state must not reach the next test.
    ZTMediation::Shutdown();
}

}  // namespace
}  // namespace Tarvo
