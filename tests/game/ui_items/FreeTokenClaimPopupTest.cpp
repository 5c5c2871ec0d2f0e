// The free ticket: claiming adds one and records the claim in the file at once; closing gives nothing.
#include <gtest/gtest.h>

#include "PopupFixture.h"
#include "UI/Popups/FreeTokenClaimPopup.h"

namespace Tarvo::Fixtures {
namespace {

using FreeTokenClaimPopupTest = PopupFixture;

// Opens the free-ticket popup through the view manager, presses one of its two buttons as a finger
// would and compares the record in memory with the one in the save file. The file is read straight
// after the tap, with no further frames run, so a claim that waited for a deferred save would
// fail.
TEST_F(FreeTokenClaimPopupTest, ClaimingAddsOneTicketOnDiskAtOnceAndCloses) {
    datas().SetTotalSkipItTokens(2);
    FreeTokenClaimPopup& popup = *manager->OpenPopup<FreeTokenClaimPopup>();
    run.Frame();
    EXPECT_TRUE(popup.m_particleSystem->isPlaying());
    Tap(*popup.m_claimBtn);
    EXPECT_EQ(datas().totalSkipItTokens(), 3u);
    EXPECT_TRUE(datas().hasClaimedFreeToken());
    EXPECT_EQ(manager->ActivePopupName(), "");
    EXPECT_TRUE(popup.m_claimPS->isPlaying()) << "the burst plays on beside the closed popup";
    const auto disk = SaveOnDisk();
    ASSERT_TRUE(disk);
    EXPECT_EQ(disk->totalSkipItTokens, 3u);
    EXPECT_TRUE(disk->isFreeTokenClaimed);
}

// Starts from a save with no tickets, so a ticket handed out on closing would show as 1.
TEST_F(FreeTokenClaimPopupTest, ClosingGivesNoTicket) {
    FreeTokenClaimPopup& popup = *manager->OpenPopup<FreeTokenClaimPopup>();
    run.Frame();
    Tap(*popup.m_closeButton);
    EXPECT_EQ(manager->ActivePopupName(), "");
    EXPECT_EQ(datas().totalSkipItTokens(), 0u);
    EXPECT_FALSE(datas().hasClaimedFreeToken());
}

}  // namespace
}  // namespace Tarvo::Fixtures
