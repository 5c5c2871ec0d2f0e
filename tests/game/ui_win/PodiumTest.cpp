/*
 * Drops cars onto the podium in a headless scene and checks when and where they and the trophy
 * come to rest. The fixture instantiates the podium template, and each test that ranks cars parks
 * them well away, reads the trophy's position, and then calls RankCars to start the sequence. From
 * there only running frames moves anything, so times are measured by counting frames. The podium
 * pointer may be null after setup, which is why each test asserts it first.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <optional>

#include "World/CameraController.h"
#include "World/Podium.h"
#include "World/Vehicle.h"
#include "World/WorldTemplates.h"
#include "engine/core/HeadlessRunner.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/render/VirtualCamera.h"

namespace Tarvo {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

/// The shipped podium template, and plain cars parked beside it, stepped at 60 frames a second of game time.
class PodiumTest : public ::testing::Test {
protected:
    PodiumTest() {
        // Must come before Instantiate, which looks the template up by name.
        WorldTemplates::RegisterMissing();
        engine::Object* root = scene.Instantiate("Podium");
        // A missing template or component leaves null here, because a constructor cannot use
        // ASSERT; the tests do it instead.
        podium = root ? root->GetComponent<Podium>() : nullptr;
        runner.Frame();
    }
    Vehicle& Car(const char* name, float x) {
        engine::Object& o = scene.CreateObject(name);
        o.transform().SetPosition({x, 0.0f, 0.0f});
        return o.AddComponent<Vehicle>();
    }
    glm::vec3 Place(int i) const { return podium->truckTransforms[static_cast<std::size_t>(i)]->transform().position(); }
    glm::vec3 Trophy() const { return podium->trophy->transform().position(); }
    static bool At(glm::vec3 a, glm::vec3 b) { return glm::length(a - b) < 1e-3f; }

    engine::Scene scene;
    engine::HeadlessRunner runner{scene};
    Podium* podium = nullptr;
};

TEST_F(PodiumTest, TheViewWaitsBelowTheRaceUntilAWinRaisesIt) {
    ASSERT_NE(podium, nullptr);
    ASSERT_TRUE(podium->podiumVirtualCamera);
    // The camera with the higher priority is the live one, so the podium's has to start below the
    // race's and rise above it on a win.
    EXPECT_LT(podium->podiumVirtualCamera->priority, CameraController::kRaceCameraPriority);
    EXPECT_GT(Podium::kLivePriority, CameraController::kRaceCameraPriority);
}

TEST_F(PodiumTest, TheWinnerLandsAtTwoSecondsBouncesForPointSevenAndTheTrophyLandsAtThree) {
    ASSERT_NE(podium, nullptr);
    Vehicle& winner = Car("Winner", -40.0f);
    Vehicle& second = Car("Second", -50.0f);
    // The trophy waits raised by kTrophyRise, so its resting place is worked out from there, and
    // this must be read before RankCars sets it moving.
    const glm::vec3 trophyHome = Trophy() - glm::vec3(0.0f, Podium::kTrophyRise, 0.0f);
    const glm::vec3 top = Place(0);
    // Two cars in the race: the third place has none.
    podium->RankCars({&winner, &second, nullptr});

    std::optional<float> dropStart, landed, bounceEnd, trophyLanded;
    float highest = 0.0f;
    // Four seconds, one more than the last landing needs.
    for (int frame = 1; frame <= 4 * 60; ++frame) {
        runner.Frame();
        const float t = static_cast<float>(frame) * kFrame;
        const glm::vec3 w = winner.transform().position();
        if (!dropStart && At(w, top + glm::vec3(0.0f, Podium::kDropHeight, Podium::kDropDepth))) dropStart = t;
        if (dropStart && !landed && At(w, top)) landed = t;
        if (landed) highest = std::max(highest, w.y - top.y);
        // The car may pass through its place in mid-bounce, so leaving it again discards the
        // recorded end; what remains is the start of the final rest.
        if (landed && !At(w, top)) bounceEnd.reset();
        // The first tenth of a second is skipped because the car may still stand on its place
        // before the bounce lifts it.
        if (landed && At(w, top) && !bounceEnd && t > *landed + 0.1f) bounceEnd = t;
        if (!trophyLanded && At(Trophy(), trophyHome)) trophyLanded = t;
    }
    // Reading an empty optional is undefined, so every moment must have been seen before the
    // comparisons.
    ASSERT_TRUE(dropStart && landed && bounceEnd && trophyLanded);
    // One frame either way: a step's tweens start in the frame after the moment that starts them.
    EXPECT_NEAR(*dropStart, Podium::kWinnerDropStart, 2.0f * kFrame);
    EXPECT_NEAR(*landed, 2.0f, 2.0f * kFrame);
    EXPECT_NEAR(*bounceEnd - *landed, Podium::kBounceDuration, 2.0f * kFrame);
    EXPECT_NEAR(*trophyLanded, Podium::kTrophyLanding, 2.0f * kFrame);
    EXPECT_GT(highest, 0.3f) << "the bounce lifts the car off its place";
    EXPECT_TRUE(At(second.transform().position(), Place(1)));
    EXPECT_NEAR(winner.transform().localScale().x, 1.0f, 1e-4f) << "the punch swings back to its size";
    EXPECT_NEAR(winner.transform().eulerAngles().y, 90.0f, 1e-3f) << "side-on to the viewer";
}

TEST_F(PodiumTest, ASoleCarTakesTheTopPlaceAndTheOthersStayEmpty) {
    ASSERT_NE(podium, nullptr);
    Vehicle& winner = Car("Winner", -40.0f);
    // Never passed to RankCars, so it must stay where it was parked.
    Vehicle& bystander = Car("Bystander", -60.0f);
    const glm::vec3 trophyHome = Trophy() - glm::vec3(0.0f, Podium::kTrophyRise, 0.0f);
    // A null entry marks a place without a car; the sequence has to run through, trophy included,
    // with just the winner.
    podium->RankCars({&winner, nullptr, nullptr});
    runner.RunFrames(4 * 60);
    EXPECT_TRUE(At(winner.transform().position(), Place(0)));
    EXPECT_TRUE(At(bystander.transform().position(), {-60.0f, 0.0f, 0.0f})) << "no one is pulled onto a place";
    EXPECT_TRUE(At(Trophy(), trophyHome));
}

}  // namespace
}  // namespace Tarvo
