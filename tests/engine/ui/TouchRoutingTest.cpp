/*
 * Drives pointer events through the UI system and checks which widget reacts. A press, move or
 * release is queued on the touch input and takes effect when the runner advances a frame, so the
 * tests run a frame after each event. Points are given in canvas units with y up and converted to
 * window pixels before they are sent. Buttons report through click counters owned by the test,
 * while input fields are judged by their focus, text and end-of-edit event.
 */
#include <gtest/gtest.h>

#include "engine/core/HeadlessRunner.h"
#include "engine/core/Scene.h"
#include "engine/input/TouchInput.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace engine::ui {
namespace {

/// A 1920×1080 window (scale 1), so window pixels are canvas units with y flipped.
struct Touches : ::testing::Test {
    // Declared first because the references and the runner below are initialised from it.
    Scene scene;
    TouchInput& touch = TouchInput::Of(scene);
    UiSystem& ui = UiSystem::Of(scene);
    HeadlessRunner runner{scene};
    Object& root = scene.CreateObject("Canvas");
    Touches() {
        root.AddComponent<Canvas>();
        ui.SetViewport({1920, 1080});
    }
    /// A button filling canvas (x0, y0)-(x1, y1), counting its clicks.
    Button& AddButton(const char* name, glm::vec2 min, glm::vec2 max, int& clicks, Object* parent = nullptr) {
        // Without a parent the button goes directly under the fixture's canvas.
        Object& o = scene.CreateObject(name, parent ? parent : &root);
        // The first argument sets anchor and pivot alike, here the bottom left, so `min` is the
        // position and the difference the size: (100, 100)-(500, 500) becomes 400×400 at (100,
        // 100).
        o.AddComponent<RectTransform>().Place({0, 0}, min, max - min);
        o.AddComponent<Image>();
        auto& b = o.AddComponent<Button>();
        // The counter is captured by reference and must outlive any frame in which the button can
        // still be clicked.
        b.Listen(b.onClick, [&clicks] { ++clicks; });
        return b;
    }
    // For example, canvas (400, 400) is window (400, 680).
    static glm::vec2 Window(glm::vec2 canvas) { return {canvas.x, 1080.0f - canvas.y}; }
    void Tap(glm::vec2 canvas) {
        touch.PointerDown(Window(canvas));
        // Press and release get a frame each, so the press is routed to a widget before the
        // release arrives.
        runner.Frame();
        touch.PointerUp(Window(canvas));
        runner.Frame();
    }
};

TEST_F(Touches, TheTopMostWidgetTakesTheTouch) {
    int under = 0;
    int over = 0;
    AddButton("Under", {100, 100}, {500, 500}, under);
    AddButton("Over", {300, 300}, {700, 700}, over);  // drawn later, so on top where they overlap
    Tap({400, 400});
    EXPECT_EQ(over, 1);
    EXPECT_EQ(under, 0);
    Tap({200, 200});
    EXPECT_EQ(under, 1);
    // Outside both buttons, so the sum stays at the two earlier clicks.
    Tap({1000, 1000});
    EXPECT_EQ(under + over, 2);
}

TEST_F(Touches, AHigherSortingOrderCanvasIsHitFirst) {
    int back = 0;
    int front = 0;
    Object& popup = scene.CreateObject("Popup");
    popup.AddComponent<Canvas>().sortingOrder = 5;
    AddButton("Front", {0, 0}, {800, 800}, front, &popup);
    // Added after the front button, so creation order alone would put this one on top; the sorting
    // order of the popup has to win.
    AddButton("Back", {0, 0}, {800, 800}, back);
    Tap({400, 400});
    EXPECT_EQ(front, 1);
    EXPECT_EQ(back, 0);
}

TEST_F(Touches, AGroupThatDoesNotBlockRaycastsLetsTouchesThrough) {
    int under = 0;
    int over = 0;
    AddButton("Under", {100, 100}, {500, 500}, under);
    Object& banner = scene.CreateObject("Banner", &root);
    banner.AddComponent<RectTransform>().Stretch();
    auto& group = banner.AddComponent<CanvasGroup>();
    AddButton("Over", {0, 0}, {1920, 1080}, over, &banner);
    Tap({200, 200});
    EXPECT_EQ(over, 1);
    // The flag sits on the parent group and yet frees the button beneath it: the same point now
    // reaches the lower button.
    group.blocksRaycasts = false;
    Tap({200, 200});
    EXPECT_EQ(under, 1);
    EXPECT_EQ(over, 1);
}

// Three gestures follow on one button: press and leave, press elsewhere and enter, press, leave
// and return. The counter is still 0 after the first two, so the final 1 belongs to the third.
TEST_F(Touches, ButtonClicksOnlyOnReleaseOverIt) {
    int clicks = 0;
    Button& b = AddButton("Play", {100, 100}, {500, 500}, clicks);
    touch.PointerDown(Window({200, 200}));
    runner.Frame();
    EXPECT_EQ(clicks, 0) << "nothing on the press";
    EXPECT_TRUE(b.pressed());
    touch.PointerMove(Window({900, 900}));
    runner.Frame();
    EXPECT_FALSE(b.pressed()) << "dragged off: no pressed look";
    touch.PointerUp(Window({900, 900}));
    runner.Frame();
    EXPECT_EQ(clicks, 0) << "released away from it";

    touch.PointerDown(Window({900, 900}));
    runner.Frame();
    touch.PointerMove(Window({200, 200}));
    runner.Frame();
    touch.PointerUp(Window({200, 200}));
    runner.Frame();
    EXPECT_EQ(clicks, 0) << "a touch that went down elsewhere does not click it";

    touch.PointerDown(Window({200, 200}));
    runner.Frame();
    touch.PointerMove(Window({900, 900}));
    runner.Frame();
    touch.PointerMove(Window({300, 300}));
    runner.Frame();
    touch.PointerUp(Window({300, 300}));
    runner.Frame();
    EXPECT_EQ(clicks, 1) << "back over it before release";
}

TEST_F(Touches, CancelledTouchesAndDisabledButtonsDoNotClick) {
    int clicks = 0;
    Button& b = AddButton("Play", {100, 100}, {500, 500}, clicks);
    touch.PointerDown(Window({200, 200}));
    runner.Frame();
    // Ends the touch without a release, so the next frame has nothing to turn into a click.
    touch.Cancel();
    runner.Frame();
    EXPECT_EQ(clicks, 0);
    b.interactable = false;
    Tap({200, 200});
    EXPECT_EQ(clicks, 0);
    b.interactable = true;
    // The button itself is interactable again by now, so it is the group on its ancestor that
    // stops this click.
    root.AddComponent<CanvasGroup>().interactable = false;
    Tap({200, 200});
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(ui.HandlerAt(Window({200, 200})), &b) << "still hit, so it blocks what lies below";
}

TEST_F(Touches, MasksHideTouchesOutsideTheirRectangle) {
    int clicks = 0;
    Object& view = scene.CreateObject("View", &root);
    view.AddComponent<RectTransform>().Place({0, 0}, {0, 0}, {300, 300});
    view.AddComponent<Mask>();
    AddButton("Row", {0, 0}, {1000, 100}, clicks, &view);  // runs out of the view on the right
    // Inside the row, which reaches to x = 1000, but outside the view, which ends at 300. The next
    // tap at 200 lies in both.
    Tap({500, 50});
    EXPECT_EQ(clicks, 0);
    Tap({200, 50});
    EXPECT_EQ(clicks, 1);
}

TEST_F(Touches, InputFieldFocusesOnTapTakesTextAndEndsOnATapElsewhere) {
    Object& o = scene.CreateObject("Name", &root);
    o.AddComponent<RectTransform>().Place({0, 0}, {0, 0}, {400, 100});
    o.AddComponent<Image>();
    auto& field = o.AddComponent<InputField>();
    field.characterLimit = 4;
    std::string ended;
    field.Listen(field.onEndEdit, [&ended](const std::string& t) { ended = t; });
    Tap({100, 50});
    ASSERT_TRUE(field.focused());
    // Without the line break five letters remain and the limit of 4 cuts the last. Counted in
    // UTF-8 bytes the limit would already be reached at "Pét", as é takes two.
    field.Insert("Pé\nter");
    EXPECT_EQ(field.text(), "Péte") << "line breaks dropped, four code points kept";
    field.Backspace();
    EXPECT_EQ(field.text(), "Pét");
    Tap({1000, 1000});
    EXPECT_FALSE(field.focused());
    // `ended` is written by the end-of-edit event alone, so this shows that the tap elsewhere
    // raised it, with the text as edited.
    EXPECT_EQ(ended, "Pét");
}

TEST_F(Touches, AFieldSelectedByAnotherWidgetEndsOnTheNextTouchElsewhere) {
    // A button that starts the edit of a field beside it, as a form's "edit" button does.
    Object& o = scene.CreateObject("Name", &root);
    // Spans x 600 to 1000, clear of the button at 0 to 400, so a tap on the button never touches
    // the field.
    o.AddComponent<RectTransform>().Place({0, 0}, {600, 0}, {400, 100});
    auto& field = o.AddComponent<InputField>();
    int edits = 0;
    Button& edit = AddButton("Edit", {0, 0}, {400, 100}, edits);
    // A second listener beside the counting one from AddButton. It runs on the release, so the tap
    // that starts the edit does not also end it.
    edit.Listen(edit.onClick, [&] {
        ui.Select(&field);
        field.Focus();
    });
    Tap({100, 50});
    ASSERT_TRUE(field.focused());
    EXPECT_EQ(ui.selected(), &field);
    Tap({1000, 1000});
    EXPECT_FALSE(field.focused());
    EXPECT_EQ(ui.selected(), nullptr);
    // Selecting nothing deselects what was selected.
    Tap({100, 50});
    // Ends the edit through the selection alone, with no touch involved.
    ui.Select(nullptr);
    EXPECT_FALSE(field.focused());
}

}  // namespace
}  // namespace engine::ui
