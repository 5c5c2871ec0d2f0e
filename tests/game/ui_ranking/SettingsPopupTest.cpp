// The settings popup over the shipped game: the name in upper case through the keyboard, an empty edit, the end
// of an edit by a touch elsewhere, the switches and the flag shown.
#include <gtest/gtest.h>

#include <string>

#include "Core/Vibration.h"
#include "Opponents/FakeId.h"
#include "Opponents/PlayerFlag.h"
#include "ShippedGame.h"
#include "UI/Popups/SelectFlagPopup.h"
#include "UI/Popups/SettingsPopup.h"
#include "UI/PushButton.h"
#include "UI/SpriteLibrary.h"
#include "UI/UiLook.h"
#include "World/Level.h"
#include "engine/core/Object.h"
#include "engine/platform/AppInfo.h"
#include "engine/platform/Application.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"

namespace Tarvo::Fixtures {
namespace {

// Drives the popup as a player would, with taps, typed text and keys, then checks that each change
// reaches the saved data, the popup's own widgets and, for the name, the menu's nameplate and the
// tag over the car. The constructor leaves the popup open over the settled menu. Type and Enter
// each run a frame after their event, so the field can be read straight afterwards. A test that
// changes the data directly closes and reopens the popup before reading it again.
class SettingsPopupTest : public ShippedGame {
protected:
    SettingsPopupTest() {
        Seconds(0.5);  // the menu takes clicks once its sequence has run
        popup = Ui()->OpenPopup<SettingsPopup>();
        run.Frame();
    }
    engine::ui::InputField& field() { return *popup->nameField(); }
    std::string shown() { return field().textComponent->text; }
    void Type(const std::string& text) {
        engine::Application::onTextInput.Raise(text);
        run.Frame();
    }
    void Enter() {
        engine::Application::onKey.Raise(engine::ShellKey::Enter);
        run.Frame();
    }
    MainPanel& menu() { return *Ui()->GetPanel<MainPanel>(); }

    SettingsPopup* popup = nullptr;
};

TEST_F(SettingsPopupTest, ANameIsStoredInUpperCaseAndTheNameplateShowsItAtOnce) {
    struct Case {
        const char* typed;
        const char* stored;
    };
    // The second name needs a capital outside ASCII (ł to Ł); the third has 16 letters, of which
    // the first 12 are kept.
    for (const Case c : {Case{"bob", "BOB"}, Case{"łukasz", "ŁUKASZ"}, Case{"abcdefghijklmnop", "ABCDEFGHIJKL"}}) {
        SCOPED_TRACE(c.typed);
        Tap(popup->m_inputNameBtn->object());
        ASSERT_TRUE(field().focused());
        // An edit starts from an empty field. From the second case on, the name cleared here is
        // the one stored by the case before.
        EXPECT_EQ(field().text(), "");
        EXPECT_EQ(field().textComponent->color, popup->m_nameColorOnEdit);
        Type(c.typed);
        EXPECT_EQ(field().text(), c.stored);  // upper case as it is typed
        Enter();
        EXPECT_FALSE(field().focused());
        EXPECT_EQ(datas().playerName(), c.stored);
        // No panel is reopened before this check, so the nameplate has to follow the stored name
        // while the popup is still over the menu.
        EXPECT_EQ(menu().m_nameplateName->text, c.stored);
        EXPECT_EQ(shown(), c.stored);
        EXPECT_EQ(field().textComponent->color, UiLook::Palette::kText);
    }
}

TEST_F(SettingsPopupTest, AnEmptyEditKeepsTheNameAndShowsItAgain) {
    ASSERT_EQ(datas().playerName(), "YOU");
    Tap(popup->m_inputNameBtn->object());
    Type("x");
    // Raised without a frame of its own, so Backspace and Enter arrive one after the other before
    // the next frame. The field must already be empty when Enter ends the edit.
    engine::Application::onKey.Raise(engine::ShellKey::Backspace);
    Enter();
    EXPECT_EQ(datas().playerName(), "YOU");
    EXPECT_EQ(field().text(), "YOU");
    EXPECT_EQ(field().textComponent->color, UiLook::Palette::kText);
}

TEST_F(SettingsPopupTest, ATouchElsewhereEndsTheEdit) {
    Tap(popup->m_inputNameBtn->object());
    Type("ada");
    // The touch lands at the centre of the version text's parent, away from the name button.
    // Losing the focus stores the name just as Enter does.
    Tap(*popup->m_versionText->object().parent());
    EXPECT_FALSE(field().focused());
    EXPECT_EQ(datas().playerName(), "ADA");
}

TEST_F(SettingsPopupTest, EachSwitchTurnsItsSettingAndLabelAndBackAgain) {
    PushButton& sound = *popup->m_soundBtn;
    PushButton& vibration = *popup->m_vibrationBtn;
    EXPECT_EQ(sound.m_texts.front()->text, "SOUND : ON");
    EXPECT_EQ(vibration.m_texts.front()->text, "VIBRATION : ON");
    Tap(sound.object());
    EXPECT_FALSE(datas().isSoundActive());
    EXPECT_EQ(sound.m_texts.front()->text, "SOUND : OFF");
    Tap(vibration.object());
    EXPECT_FALSE(datas().isVibrationActive());
    // Vibration keeps its own static switch beside the saved setting, so both are checked in each
    // direction.
    EXPECT_FALSE(Vibration::activeState);
    EXPECT_EQ(vibration.m_texts.front()->text, "VIBRATION : OFF");
    EXPECT_EQ(vibration.m_icons.front()->sprite.texture, SpriteLibrary::Get(popup->m_vibrationOFF).texture);
    Tap(sound.object());
    Tap(vibration.object());
    EXPECT_TRUE(datas().isSoundActive());
    EXPECT_TRUE(datas().isVibrationActive());
    EXPECT_TRUE(Vibration::activeState);
    EXPECT_EQ(sound.m_texts.front()->text, "SOUND : ON");
    EXPECT_EQ(sound.m_icons.front()->sprite.texture, SpriteLibrary::Get(popup->m_soundON).texture);
}

TEST_F(SettingsPopupTest, TheFlagIsTheDefaultOneUntilANationIsChosenAndTheButtonOpensThePicker) {
    const GameAssets& assets = ApplicationManager::assets();
    // A nation of -1 means that none is chosen; PlayerFlag::Sprite then gives the flag of
    // kDefaultNation.
    const auto flagOf = [&](int nation) { return SpriteLibrary::Get(PlayerFlag::Sprite(assets, nation)).texture; };
    EXPECT_EQ(popup->m_flagIcon->sprite.texture, flagOf(-1));
    EXPECT_EQ(PlayerFlag::Sprite(assets, -1), assets.listNationInfos[PlayerFlag::kDefaultNation].flagSprite);
    datas().SetSelectedNationIndex(3);
    Ui()->ClosePopup<SettingsPopup>();
    Ui()->OpenPopup<SettingsPopup>();
    run.Frame();
    EXPECT_EQ(popup->m_flagIcon->sprite.texture, flagOf(3));
    Tap(popup->m_flagChoiceBtn->object());
    EXPECT_EQ(Ui()->ActivePopupName(), "SelectFlagPopup");
}

TEST_F(SettingsPopupTest, TheNewNameAndFlagRideOverTheCarInTheNextRaceWithATag) {
    Tap(popup->m_inputNameBtn->object());
    Type("bob");
    Enter();
    datas().SetSelectedNationIndex(4);  // as the nation picker chooses
    Ui()->ClosePopup<SettingsPopup>();
    // The player's car carries its tag on a tournament's podium.
    GameManager& manager = *GameManager::Instance();
    const GameAssets& assets = ApplicationManager::assets();
    // The opponent's nation is 0 to go with the level loaded below, which belongs to the first
    // nation of the list.
    datas().SetLastRndOpponentNationIndex(0);
    manager.LoadLevel(assets.listNationInfos.front().level, -1);
    run.RunFrames(3);
    manager.StartLevel();
    run.Frame();
    // The win is reported straight to the level, so no race has to be driven before the podium
    // appears.
    manager.level()->OnLevelWon();
    run.RunFrames(2);
    const FakeId* tag = nullptr;
    for (const FakeId* candidate : manager.level()->object().GetComponentsInChildren<FakeId>()) {
        // The player's tag is told from others by the stored name, BOB and not the typed bob. If
        // the name never reached a car, the pointer stays null and the assertion below stops the
        // test.
        if (candidate->nickname() == "BOB") tag = candidate;
    }
    ASSERT_NE(tag, nullptr);
    EXPECT_EQ(tag->flagSprite(), assets.listNationInfos[4].flagSprite);
}

TEST_F(SettingsPopupTest, TheVersionFollowsAV) {
    EXPECT_EQ(popup->m_versionText->text, "v " + engine::AppInfo::Version());
}

}  // namespace
}  // namespace Tarvo::Fixtures
