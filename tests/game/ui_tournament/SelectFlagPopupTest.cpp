// The nation picker over a running application: no confirm before a choice, a tap stores the nation and moves
// the highlight, confirm closes.
#include <gtest/gtest.h>

#include "TournamentFixture.h"
#include "UI/Map/TerritorySelector.h"
#include "UI/Popups/SelectFlagPopup.h"
#include "UI/PushButton.h"
#include "engine/core/Object.h"

namespace Tarvo::Fixtures {
namespace {

class SelectFlagPopupTest : public TournamentFixture {};

TEST_F(SelectFlagPopupTest, OpenedBeforeAnyChoiceItShowsNoConfirmUntilANationIsTapped) {
    Launch();
    // -1 stands for no nation chosen; it is set before opening because the popup takes its first
    // state from the saved index.
    datas().SetSelectedNationIndex(-1);
    SelectFlagPopup& popup = *manager->OpenPopup<SelectFlagPopup>();
    run.RunFrames(1);
    // One button for each of the fixture's three nations; this stops the test before the indexing
    // below could run past the end.
    ASSERT_EQ(popup.m_btns.size(), 3u);
    EXPECT_FALSE(popup.m_confirmBtn->object().activeSelf());
    for (const auto& t : popup.m_btns) EXPECT_FALSE(t->isSelected());

    popup.m_btns[2]->m_pushButton->Click();
    EXPECT_EQ(datas().selectedNationIndex(), 2);
    EXPECT_TRUE(popup.m_btns[2]->isSelected());
    EXPECT_TRUE(popup.m_confirmBtn->object().activeSelf());
    // A second choice while the first is highlighted: the saved index is replaced and the old
    // highlight has to go.
    popup.m_btns[0]->m_pushButton->Click();
    EXPECT_EQ(datas().selectedNationIndex(), 0);
    EXPECT_TRUE(popup.m_btns[0]->isSelected());
    EXPECT_FALSE(popup.m_btns[2]->isSelected()) << "one highlight at a time";

    bool closed = false;
    // Set before the click, and checked with no frame run in between: the popup must close and
    // report it within the click itself.
    popup.onClosed = [&closed] { closed = true; };
    popup.m_confirmBtn->Click();
    EXPECT_TRUE(closed);
    EXPECT_FALSE(popup.object().activeSelf());
}

TEST_F(SelectFlagPopupTest, ReopenedItHighlightsTheSavedNation) {
    Launch();
    // A saved nation counts as a choice, so confirm must be there without a tap.
    datas().SetSelectedNationIndex(1);
    SelectFlagPopup& popup = *manager->OpenPopup<SelectFlagPopup>();
    run.RunFrames(1);
    EXPECT_TRUE(popup.m_confirmBtn->object().activeSelf());
    EXPECT_TRUE(popup.m_btns[1]->isSelected());
    EXPECT_FALSE(popup.m_btns[0]->isSelected());
}

}  // namespace
}  // namespace Tarvo::Fixtures
