// The ticket icon: a video icon turns into the ticket while tickets are owned, when skip tickets are on.
#include <gtest/gtest.h>

#include "PopupFixture.h"
#include "UI/RVTicketIconReplacer.h"
#include "UI/SpriteLibrary.h"
#include "UI/UiBuilder.h"
#include "engine/ui/Image.h"

namespace Tarvo::Fixtures {
namespace {

// Puts a replacer on a bare video icon and watches which sprite, colour and scale the icon shows
// as the ticket count changes. The replacer refreshes on two occasions: when the application adds
// or removes tickets, and when its object is shown again. Both depend on skipItFeature, which each
// test sets before MakeIcon builds the icon.
class RVTicketIconReplacerTest : public PopupFixture {
protected:
    /// A video icon in `color` with the replacer on it, built once the configuration is in.
    RVTicketIconReplacer& MakeIcon(glm::vec4 color) {
        engine::Object& canvas = UiBuilder::Canvas(scene, "Bench");
        // The canvas stays off until the icon has its sprite and colour and the replacer is
        // attached, so the first showing sees a finished icon.
        canvas.SetActive(false);
        engine::ui::Image& icon = UiBuilder::Icon(canvas, "Video", {0.5f, 0.5f}, {0.0f, 0.0f}, glm::vec2(100.0f),
                                                  IconPainter::kRewardedVideo, color);
        icon.color = color;
        auto& replacer = icon.object().AddComponent<RVTicketIconReplacer>();
        canvas.SetActive(true);
        run.Frame();
        return replacer;
    }
    static bool Shows(const engine::ui::Image& image, std::string_view sprite) {
        return image.sprite.texture == SpriteLibrary::Get(sprite).texture;
    }
};

TEST_F(RVTicketIconReplacerTest, TheTicketReplacesTheVideoWhileOneIsOwned) {
    game().skipItFeature = 1;
    const glm::vec4 authored{0.2f, 0.6f, 0.9f, 1.0f};
    RVTicketIconReplacer& replacer = MakeIcon(authored);
    engine::ui::Image& image = *replacer.m_iconGO;
    EXPECT_TRUE(Shows(image, IconPainter::kRewardedVideo));
    EXPECT_EQ(image.color, authored);
    EXPECT_EQ(image.object().transform().localScale().x, 1.0f);

    // No frame runs before the checks, so the swap has to happen within this call.
    ApplicationManager::AddSkipTokens(1);
    EXPECT_TRUE(Shows(image, IconPainter::kSkipTicket));
    // White leaves the ticket's own colours untinted, whatever colour the video icon had.
    EXPECT_EQ(image.color, glm::vec4(1.0f));
    EXPECT_FLOAT_EQ(image.object().transform().localScale().x, 0.8f);

    ApplicationManager::RemoveSkipTokens(1);
    EXPECT_TRUE(Shows(image, IconPainter::kRewardedVideo));
    EXPECT_EQ(image.color, authored) << "back to the recorded colour";
    EXPECT_EQ(image.object().transform().localScale().x, 1.0f);
}

TEST_F(RVTicketIconReplacerTest, WithTicketsSwitchedOffTheVideoStays) {
    game().skipItFeature = 0;
    datas().SetTotalSkipItTokens(4);
    RVTicketIconReplacer& replacer = MakeIcon(glm::vec4(1.0f));
    // The count goes from 4 to 5, so neither the first showing nor a change in tickets may swap
    // the icon.
    ApplicationManager::AddSkipTokens(1);
    EXPECT_TRUE(Shows(*replacer.m_iconGO, IconPainter::kRewardedVideo));
}

TEST_F(RVTicketIconReplacerTest, EachShowingRefreshes) {
    game().skipItFeature = 1;
    RVTicketIconReplacer& replacer = MakeIcon(glm::vec4(1.0f));
    engine::Object& canvas = *replacer.object().parent();
    canvas.SetActive(false);
    datas().SetTotalSkipItTokens(2);  // no event: set behind the application's back
    // Showing the parent canvas is enough to refresh the icon, and it must do so before the next
    // frame.
    canvas.SetActive(true);
    EXPECT_TRUE(Shows(*replacer.m_iconGO, IconPainter::kSkipTicket));
}

}  // namespace
}  // namespace Tarvo::Fixtures
