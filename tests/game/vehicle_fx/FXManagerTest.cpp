// Scene effects: the fade and its callbacks, the money bursts, and the flip text's life.
#include <gtest/gtest.h>

#include <algorithm>

#include "Vehicle/Models/VehicleContent.h"
#include "World/FXManager.h"
#include "World/FlipFeedback.h"
#include "engine/core/HeadlessRunner.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Templates.h"
#include "engine/render/TextMesh.h"

namespace Tarvo {
namespace {

// Drives the scene effects through real frames and checks the fade, the coin counts and the flip
// label at chosen times. The manager is built under a dormant root and woken only after its image,
// particle system and fade duration are set, because it prepares the image on waking. Fade-in
// handlers sit in a static list that outlives a scene, so it is emptied before and after each
// test. Coins live 10 s, longer than a test runs, so their number is the total emitted since the
// last Clear. Times are rounded to whole frames at 60 per second.
struct FXFixture : ::testing::Test {
    engine::Scene scene;
    engine::HeadlessRunner runner{scene};
    engine::Object& fadeObject = scene.CreateObject("Fade");
    engine::ui::Image& fade = fadeObject.AddComponent<engine::ui::Image>();
    engine::Object& money = scene.CreateObject("Money");
    engine::ParticleSystem& coins = money.AddComponent<engine::ParticleSystem>(
        engine::ParticleSystemDef{.lifetimeMin = 10.0f, .lifetimeMax = 10.0f, .rateOverTime = 50.0f});
    FXManager* fx = nullptr;

    FXFixture() {
        engine::Log::SetEcho(false);
        FXManager::onFadeInFinishedAction.clear();
        engine::Object& root = scene.CreateDormantRoot("FX");
        fx = &root.AddComponent<FXManager>();
        fx->m_fadeImg = fade;
        fx->m_moneyPS = coins;
        fx->m_fadeDuration = 0.5f;
        scene.WakeDormantRoot(root);
    }
    ~FXFixture() override { FXManager::onFadeInFinishedAction.clear(); }
    void Seconds(float s) { runner.RunFrames(static_cast<std::int64_t>(std::lround(s * 60.0f))); }
};

TEST_F(FXFixture, TheFadeImageStartsClearAndHidden) {
    EXPECT_EQ(FXManager::Instance(), fx);
    EXPECT_FALSE(fadeObject.activeSelf());
    EXPECT_EQ(fade.color, fx->m_fadeColors[0]);
}

TEST_F(FXFixture, AFadeInHandlerIsCalledOnceAndAFadeOutHandlerStays) {
    int fadedIn = 0, fadedOut = 0;
    FXManager::onFadeInFinishedAction.push_back([&] { ++fadedIn; });
    auto out = FXManager::onFadeOutFinishedAction.Join([&] { ++fadedOut; });
    fx->FadeIn();
    EXPECT_TRUE(fadeObject.activeSelf());
    // The fade lasts 0.5 s: 18 frames are too few, and 36 are enough.
    Seconds(0.3f);
    EXPECT_EQ(fadedIn, 0);
    Seconds(0.3f);
    EXPECT_EQ(fadedIn, 1);
    EXPECT_EQ(fade.color, fx->m_fadeColors[1]);
    // Fade-in handlers are used up by one call. A handler that wants the next fade-in must add
    // itself again, unlike the fade-out one, which is counted twice below.
    EXPECT_TRUE(FXManager::onFadeInFinishedAction.empty());

    fx->FadeOut();
    Seconds(0.6f);
    EXPECT_EQ(fadedOut, 1);
    EXPECT_FALSE(fadeObject.activeSelf());
    fx->FadeIn();
    Seconds(0.6f);
    EXPECT_EQ(fadedIn, 1) << "the first handler heard about one fade-in only";
    fx->FadeOut();
    Seconds(0.6f);
    EXPECT_EQ(fadedOut, 2);
}

TEST_F(FXFixture, AHandlerThatFadesOutAndSubscribesAgainIsKeptForTheNextFadeIn) {
    int fadedIn = 0;
    std::function<void()> handler = [&] {
        ++fadedIn;
        // The handler adds to the list while it is being called from it. The entry must survive
        // the emptying that follows a fade-in, or the second fade-in below would go unheard.
        FXManager::onFadeInFinishedAction.push_back(handler);
        fx->FadeOut();
    };
    FXManager::onFadeInFinishedAction.push_back(handler);
    fx->FadeIn();
    // Long enough for the fade-in and the fade-out that the handler starts, 0.5 s each.
    Seconds(1.2f);
    EXPECT_EQ(fadedIn, 1);
    EXPECT_FALSE(fadeObject.activeSelf());
    fx->FadeIn();
    Seconds(0.6f);
    EXPECT_EQ(fadedIn, 2);
    // The handler has subscribed once more, and that copy refers to this test's locals, so it is
    // dropped before they go out of scope.
    FXManager::onFadeInFinishedAction.clear();
}

TEST_F(FXFixture, MoneyBurstsReplaceTheEmissionAndRepeatEightTimes) {
    const auto rewarded = FXManager::Schedule(FXManager::kRewardedMoney);
    ASSERT_EQ(rewarded.size(), 16u);
    EXPECT_TRUE(std::ranges::is_sorted(rewarded, {}, &std::pair<float, int>::first));
    // The last burst falls at 0.25 + 7 × 0.05 = 0.6 s, so one second of frames covers the whole
    // schedule.
    EXPECT_NEAR(rewarded.back().first, 0.25f + 7 * 0.05f, 1e-6f);
    fx->PlayMoney(true);
    Seconds(1.0f);
    // Sixteen bursts of 20 make 320. The system's own rate of 50 per second would have added about
    // 50 more.
    EXPECT_EQ(coins.particleCount(), 16 * 20) << "bursts only: the rate is replaced";

    coins.Clear();
    fx->PlayMoney(false);
    Seconds(1.0f);
    EXPECT_EQ(coins.particleCount(), 8 * 10);
}

TEST_F(FXFixture, ANewMoneyBurstCancelsTheRestOfThePreviousOne) {
    fx->PlayMoney(true);
    Seconds(0.1f);
    const int early = coins.particleCount();
    fx->PlayMoney(false);
    Seconds(1.0f);
    // The plain burst adds its full 8 × 10 = 80 to what was already out. Had the rewarded one run
    // on, the total would be 320 + 80 = 400.
    EXPECT_EQ(coins.particleCount(), early + 80);
}

void RegisterTestFlipText() {
    engine::Templates::Register("TestFlipText", [](engine::Object& root) {
        auto& f = root.AddComponent<FlipFeedback>();
        engine::Object& container = root.scene().CreateObject("Container", &root);
        f.m_container = container;
        f.m_tmp = container.AddComponent<engine::TextMesh>();
        // Straight lines make the expected values easy: height is the curve times 2, and alpha
        // falls from 1 to 0 along the same stretch.
        f.m_yCurve = engine::Curve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
        f.m_alphaCurve = engine::Curve::Linear(0.0f, 1.0f, 1.0f, 0.0f);
        f.m_yfinalPos = 2.0f;
    });
}

TEST_F(FXFixture, AFlipTextLivesThreeSecondsUprightReadingItsCurvesPastTheEnd) {
    RegisterTestFlipText();
    fx->m_flipFeedbackPrefab = "TestFlipText";
    engine::Object& car = scene.CreateObject("Car");
    car.transform().SetEulerAngles({0.0f, 0.0f, 120.0f});
    fx->SpawnFlipFeedback({4.0f, 1.0f, 0.0f}, car.transform());
    engine::Object* text = car.Find("TestFlipText");
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->transform().position(), glm::vec3(4.0f, 1.0f, 0.0f));
    Seconds(1.0f);
    auto* feedback = text->GetComponent<FlipFeedback>();
    // Half of the curve times the final height of 2 is 1. The tolerance leaves room for a frame or
    // so of timing, as one frame moves the label by about 0.017.
    EXPECT_NEAR(feedback->newPos().y, 1.0f, 0.05f) << "half way up at 1 s of 2";
    EXPECT_NEAR(text->transform().eulerAngles().z, 0.0f, 1e-3f) << "upright under a tilted car";
    Seconds(1.5f);
    EXPECT_NEAR(feedback->newPos().y, 2.0f, 1e-5f) << "past 2 s the curve holds its end";
    EXPECT_FLOAT_EQ(feedback->m_tmp->color.a, 0.0f);
    ASSERT_NE(car.Find("TestFlipText"), nullptr) << "still there at 2.5 s";
    // Now at 3.1 s in total, just past the label's three seconds.
    Seconds(0.6f);
    EXPECT_EQ(car.Find("TestFlipText"), nullptr);
}

// Two flips in a row show one label, the newest: the second replaces the first instead of overlapping it.
TEST_F(FXFixture, ASecondFlipReplacesTheLabelOfTheFirst) {
    RegisterTestFlipText();
    fx->m_flipFeedbackPrefab = "TestFlipText";
    engine::Object& car = scene.CreateObject("Car");
    fx->SpawnFlipFeedback({4.0f, 1.0f, 0.0f}, car.transform());
    Seconds(0.5f);
    fx->SpawnFlipFeedback({9.0f, 1.0f, 0.0f}, car.transform());
    Seconds(0.1f);
    const auto shown = car.GetComponentsInChildren<FlipFeedback>();
    ASSERT_EQ(shown.size(), 1u);
    // The first label would be about 0.6 s old by now, so the age tells which of the two was kept.
    EXPECT_LT(shown[0]->elapsed(), 0.2f) << "the new one";
}

// The shipped label is drawn over the world, so the car's own wheels never cut it.
TEST_F(FXFixture, TheShippedFlipTextIsDrawnOverTheWorld) {
    RegisterVehicleEffects();
    engine::Object* feedback = scene.Instantiate("FlipFeedback");
    ASSERT_NE(feedback, nullptr);
    const auto* text = feedback->GetComponentInChildren<engine::TextMesh>();
    ASSERT_NE(text, nullptr);
    ASSERT_TRUE(text->material);
    EXPECT_FALSE(text->material->depthTest());
    EXPECT_GT(text->material->renderQueue(), 3000) << "after the world's transparent surfaces";
}

}  // namespace
}  // namespace Tarvo
