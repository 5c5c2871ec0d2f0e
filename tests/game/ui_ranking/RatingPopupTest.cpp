// The rating prompt asking through the rating popup over the shipped game: when it shows, its two pages, the
// stars, the answers and the back key.
#include <gtest/gtest.h>

#include <vector>

#include "Core/RatingPrompt.h"
#include "Core/UtcClock.h"
#include "ShippedGame.h"
#include "UI/Panels/GamePanel.h"
#include "UI/Popups/RatingPopup.h"
#include "UI/Popups/SettingsPopup.h"
#include "UI/PushButton.h"
#include "engine/core/Object.h"
#include "engine/platform/Application.h"
#include "engine/platform/Browser.h"
#include "engine/ui/UiParticles.h"

namespace Tarvo::Fixtures {
namespace {

constexpr std::uint32_t kHour = 3600;

class RatingPopupTest : public ShippedGame {
protected:
    RatingPopupTest() {
        engine::Browser::ClearHistory();
        Seconds(0.5);
    }
    ~RatingPopupTest() override { UtcClock::SetOffset(0); }

    static void ClockOn(std::uint32_t seconds) {
        UtcClock::SetOffset(UtcClock::offset() + static_cast<std::int64_t>(seconds) * UtcClock::kTicksPerSecond);
    }
    RatingPrompt& prompt() { return *ApplicationManager::singleton()->ratingPrompt(); }
    RatingPopup& popup() { return *Ui()->GetPopup<RatingPopup>(); }
    bool open() { return Ui()->ActivePopupName() == "RatingPopup"; }
    /// Two minutes after the launch the prompt falls due and asks over the menu.
    void Ask() {
        ClockOn(121);
        run.RunFrames(2);
        ASSERT_TRUE(open());
    }
    std::vector<float> StarScales() {
        std::vector<float> scales;
        for (engine::Object* star : popup().m_topLayout->children()) scales.push_back(star->transform().localScale().x);
        return scales;
    }
    static bool NeverAgain(RatingPrompt& p) { return !p.IsDue(UtcClock::NowTimestamp() + 1000 * kHour); }
    static bool AgainAfterEightHours(RatingPrompt& p) {
        const std::uint32_t now = UtcClock::NowTimestamp();
        return !p.IsDue(now + 8 * kHour - 5) && p.IsDue(now + 8 * kHour);
    }
};

TEST_F(RatingPopupTest, AsksOverTheMenuOnceDueWithItsFirstPage) {
    ClockOn(100);
    run.RunFrames(2);
    EXPECT_FALSE(open());
    Ask();
    EXPECT_TRUE(popup().likePageShown());
    EXPECT_FALSE(popup().ratePageShown());
    EXPECT_TRUE(popup().m_likeParticles->isPlaying());
}

TEST_F(RatingPopupTest, WaitsForTheMenuWhileARaceOrAnotherPopupIsOn) {
    Ui()->OpenPopup<SettingsPopup>();
    ClockOn(121);
    run.RunFrames(5);
    EXPECT_EQ(Ui()->ActivePopupName(), "SettingsPopup");
    Ui()->ClosePopup<SettingsPopup>();
    Ui()->OpenPanel<GamePanel>();
    run.RunFrames(5);
    EXPECT_FALSE(open());
    Ui()->OpenPanel<MainPanel>();
    Seconds(0.5);
    EXPECT_TRUE(open());
}

TEST_F(RatingPopupTest, YesTurnsToTheRatePageWhoseStarsPopInTurnForever) {
    Ask();
    Tap(popup().m_yesLikeButton->object());
    EXPECT_FALSE(popup().likePageShown());
    EXPECT_TRUE(popup().ratePageShown());
    EXPECT_FALSE(popup().m_likeParticles->isPlaying());
    // Star i shrinks from i × 0.05 s for 0.1 s: 0.1 s in, the first is gone, the last still whole.
    run.RunFrames(4);
    std::vector<float> scales = StarScales();
    ASSERT_EQ(scales.size(), 5u);
    EXPECT_LT(scales.front(), 0.3f);
    EXPECT_GT(scales.back(), 0.9f);
    // Back to their size after their 1.5 s elastic growth, and shrinking again once the 1 s pause is over (the
    // loop is the last star's growth, 0.2 + 0.1 + 1.5 s, and the pause).
    Seconds(1.8);
    for (const float scale : StarScales()) EXPECT_NEAR(scale, 1.0f, 0.05f);
    Seconds(1.0);
    EXPECT_LT(StarScales().front(), 0.3f);
    // Hidden, the animation stops with every star whole.
    prompt().Postpone();
    Ui()->CloseActivePopup(true);
    for (const float scale : StarScales()) EXPECT_FLOAT_EQ(scale, 1.0f);
    EXPECT_FALSE(popup().seq.IsActive());
}

TEST_F(RatingPopupTest, RatingOpensTheStorePageCountsItAndNeverAsksAgain) {
    Ask();
    Tap(popup().m_yesLikeButton->object());
    Tap(popup().m_yesRateButton->object());
    EXPECT_FALSE(open());
    EXPECT_EQ(datas().rateboxShown(), 1);
    EXPECT_EQ(engine::Browser::lastRequested(), ApplicationManager::config().application.storeUrl);
    EXPECT_FALSE(engine::Browser::lastRequested().empty());
    EXPECT_TRUE(NeverAgain(prompt()));
}

TEST_F(RatingPopupTest, TheNoButtonsAnswerNeverAndLater) {
    Ask();
    Tap(popup().m_noLikeButton->object());
    EXPECT_FALSE(open());
    EXPECT_TRUE(NeverAgain(prompt()));
    EXPECT_EQ(datas().rateboxShown(), 0);
    EXPECT_TRUE(engine::Browser::lastRequested().empty());
}

TEST_F(RatingPopupTest, LaterOnTheRatePageAsksAgainEightHoursOn) {
    Ask();
    Tap(popup().m_yesLikeButton->object());
    Tap(popup().m_noRateButton->object());
    EXPECT_FALSE(open());
    EXPECT_TRUE(AgainAfterEightHours(prompt()));
}

TEST_F(RatingPopupTest, TheBackKeyAnswersTheOpenPageAndNothingWithoutOne) {
    Ask();
    engine::Application::onKey.Raise(engine::ShellKey::Escape);
    run.Frame();
    EXPECT_FALSE(open());
    EXPECT_TRUE(NeverAgain(prompt()));
    // With no page shown, back does nothing.
    popup().OnBackAction();
    EXPECT_FALSE(open());
}

TEST_F(RatingPopupTest, TheBackKeyOnTheRatePageAsksAgainLater) {
    Ask();
    Tap(popup().m_yesLikeButton->object());
    engine::Application::onKey.Raise(engine::ShellKey::Escape);
    run.Frame();
    EXPECT_FALSE(open());
    EXPECT_TRUE(AgainAfterEightHours(prompt()));
    EXPECT_EQ(datas().rateboxShown(), 0);
}

}  // namespace
}  // namespace Tarvo::Fixtures
