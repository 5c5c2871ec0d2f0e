// The world ranking over the shipped game: the column around the player, the climb, its haptics, the top of the
// board, the saved rank and the way on to the bonus cards.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "ShippedGame.h"
#include "UI/Panels/BonusCardsPanel.h"
#include "UI/Panels/CustomLeaderboardUI.h"
#include "UI/Panels/Leaderboard.h"
#include "UI/Panels/LeaderboardPanel.h"
#include "UI/Panels/LeaderboardProfile.h"
#include "UI/PushButton.h"
#include "engine/core/Object.h"
#include "engine/platform/Device.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace Tarvo::Fixtures {
namespace {

/// From the opening to the end of the climb: 1.5 + 1 + 0.5 before it, 1 + 0.5 + 2 + 0.5 + 0.5 in it.
constexpr double kShowing = 7.5;

class LeaderboardTest : public ShippedGame {
protected:
    LeaderboardPanel& Open() {
        LeaderboardPanel* panel = Ui()->OpenPanel<LeaderboardPanel>();
        EXPECT_NE(panel, nullptr);
        run.Frame();
        return *panel;
    }
    Leaderboard& Board(LeaderboardPanel& panel) { return *panel.m_leaderboard; }

    /// The column top to bottom: a rival's rank, 0 for an empty row, minus the rank for the player's row.
    static std::vector<int> Column(const Leaderboard& board) {
        std::vector<int> ranks;
        for (const auto& row : board.rows()) {
            const LeaderboardProfile* p = row.get();
            if (p == nullptr || p->object().isDestroying()) continue;
            ranks.push_back(p->isPlayerProfil ? -p->currentPlayerRank : p->m_rankText ? p->currentPlayerRank : 0);
        }
        return ranks;
    }
    /// Every rank text the column shows.
    static std::vector<std::string> RankTexts(const Leaderboard& board) {
        std::vector<std::string> texts;
        for (const auto& row : board.rows()) {
            if (const LeaderboardProfile* p = row.get(); p != nullptr && p->m_rankText) texts.push_back(p->m_rankText->text);
        }
        return texts;
    }
    static int Selections() {
        const auto history = engine::Haptics::History();
        return static_cast<int>(std::count(history.begin(), history.end(), engine::HapticPreset::Selection));
    }
};

TEST_F(LeaderboardTest, FirstShowingAfterAClassicWinClimbsFrom15000To14980) {
    ASSERT_EQ(datas().playerLeaderboardRank(), 15000);
    LeaderboardPanel& panel = Open();
    Leaderboard& board = Board(panel);
    EXPECT_EQ(board.winPoint, 20);
    const std::vector<int> column = Column(board);
    ASSERT_EQ(column.size(), 40u);
    for (int i = 0; i < 40; ++i) {
        const int rank = 14970 + i;
        const int expected = rank == 15000 ? -15000 : rank == 14980 ? 0 : rank;
        EXPECT_EQ(column[static_cast<std::size_t>(i)], expected) << "row " << i;
    }
    EXPECT_EQ(board.currentPlayerProfilIndex, 30);
    EXPECT_EQ(board.newPlayerProfilIndex, 10);
    EXPECT_EQ(RankTexts(board).front(), "#14970");
    EXPECT_EQ(RankTexts(board).back(), "#15009");
    // The player's row starts in the middle of the view.
    EXPECT_FLOAT_EQ(board.offset(), 30.0f * board.rowPitch());

    // The score counts up to the rows to climb, then the player's row floats over the column, grown.
    Seconds(2.9);
    LeaderboardProfile& player = *board.playerProfile();
    EXPECT_EQ(player.currentScoreToAdd, 20);
    EXPECT_EQ(player.m_scoreText->text, "+ 20");
    EXPECT_FALSE(board.playerFloating());
    Seconds(1.8);
    EXPECT_TRUE(board.playerFloating());
    EXPECT_NEAR(player.transform().localScale().x, 1.12f, 1e-3f);
    EXPECT_EQ(datas().playerLeaderboardRank(), 14980);  // saved as the climb starts

    ASSERT_TRUE(run.RunUntil([&] { return board.showingDone(); }, 180));
    EXPECT_FALSE(board.playerFloating());
    EXPECT_EQ(player.m_rankText->text, "#14980");
    EXPECT_EQ(player.m_scoreText->text, "");
    EXPECT_EQ(Column(board)[10], -14980);
    EXPECT_EQ(Column(board)[30], 0);  // the gap the player left
    EXPECT_FLOAT_EQ(board.offset(), 10.0f * board.rowPitch());
    EXPECT_EQ(ApplicationManager::datas().savedDatas().playerLeaderboardRank, 14980);
}

TEST_F(LeaderboardTest, ATournamentClimbsFortyRowsInAColumnOfSixty) {
    GameManager& manager = *GameManager::Instance();
    datas().SetLastRndOpponentNationIndex(0);
    manager.LoadLevel(ApplicationManager::assets().listNationInfos.front().level, -1);
    run.RunFrames(3);
    ASSERT_TRUE(GameManager::isInTournament());
    LeaderboardPanel& panel = Open();
    Leaderboard& board = Board(panel);
    EXPECT_EQ(board.winPoint, 40);
    EXPECT_EQ(Column(board).size(), 60u);
    EXPECT_EQ(RankTexts(board).front(), "#14950");
    Seconds(kShowing + 0.1);
    EXPECT_EQ(board.playerProfile()->m_rankText->text, "#14960");
    EXPECT_EQ(datas().playerLeaderboardRank(), 14960);
}

TEST_F(LeaderboardTest, OneSelectionHapticPerRowPitchScrolled) {
    LeaderboardPanel& panel = Open();
    Leaderboard& board = Board(panel);
    ASSERT_TRUE(run.RunUntil([&] { return board.vibrationLayoutActivate; }, 600));
    const float pitch = board.rowPitch();
    // Where the climb started: the player's row in the middle of the view.
    const float start = static_cast<float>(board.currentPlayerProfilIndex) * pitch;
    const int before = Selections();
    int frames = 0;
    while (board.vibrationLayoutActivate && frames++ < 600) {
        run.Frame();
        // The tick of a pitch comes on the frame after the column passes it.
        const int scrolled = static_cast<int>(std::floor((start - board.offset()) / pitch + 1e-3f));
        const int ticks = Selections() - before;
        EXPECT_GE(ticks, scrolled - 1) << "frame " << frames;
        EXPECT_LE(ticks, scrolled) << "frame " << frames;
    }
    EXPECT_EQ(Selections() - before, 20);
}

TEST_F(LeaderboardTest, TheClimbStopsAtRankOneAndNoRankBelowItShows) {
    // `top`: the first row, as Column() gives it (0 for the gap the climb fills, minus the rank for the player).
    struct Case {
        int saved, rows, top, end;
    };
    for (const Case c : {Case{15, 24, 0, 1}, Case{25, 34, 1, 5}, Case{31, 40, 1, 11}, Case{41, 40, 11, 21},
                         Case{2, 11, 0, 1}, Case{1, 10, -1, 1}, Case{0, 10, -1, 1}}) {
        SCOPED_TRACE("saved rank " + std::to_string(c.saved));
        datas().SetPlayerLeaderboardRank(c.saved);
        if (Ui()->currentPanel() != nullptr) Ui()->OpenPanel<MainPanel>();
        LeaderboardPanel& panel = Open();
        Leaderboard& board = Board(panel);
        EXPECT_EQ(Column(board).size(), static_cast<std::size_t>(c.rows));
        EXPECT_EQ(Column(board).front(), c.top);
        Seconds(kShowing + 0.1);
        ASSERT_TRUE(board.showingDone());
        EXPECT_EQ(board.playerProfile()->m_rankText->text, "#" + std::to_string(c.end));
        EXPECT_EQ(datas().playerLeaderboardRank(), c.end);
        for (const std::string& text : RankTexts(board)) {
            EXPECT_GE(std::stoi(text.substr(1)), 1) << text;
        }
    }
}

TEST_F(LeaderboardTest, ContinueLeadsToTheBonusCardsAsRootAndKeepsAClimbCutShort) {
    LeaderboardPanel& panel = Open();
    Leaderboard& board = Board(panel);
    Seconds(1.1);
    PushButton& next = *panel.m_continueButton;
    ASSERT_TRUE(next.object().activeInHierarchy());
    next.Click();
    run.Frame();
    EXPECT_TRUE(panel.m_blockClick->activeSelf());
    EXPECT_EQ(datas().playerLeaderboardRank(), 14980);
    Seconds(1.6);
    EXPECT_EQ(Ui()->CurrentPanelName(), "BonusCardsPanel");
    EXPECT_EQ(Ui()->rootPanel(), Ui()->GetPanel<BonusCardsPanel>());
    EXPECT_TRUE(board.rows().empty());
    EXPECT_EQ(board.playerProfile(), nullptr);
    EXPECT_FLOAT_EQ(board.offset(), 0.0f);
    // The next showing starts from the rank saved.
    Open();
    EXPECT_EQ(RankTexts(board).front(), "#14950");
}

TEST_F(LeaderboardTest, TheBoardGrowsOnScreensTallerThan2000Pixels) {
    for (const int height : {1080, 2000, 2160}) {
        engine::Device::SetScreenSize({2 * height, height});
        engine::Object& o = scene.CreateObject("Board");
        auto& rect = o.AddComponent<engine::ui::RectTransform>();
        rect.sizeDelta = {960.0f, 820.0f};
        auto& tall = o.AddComponent<CustomLeaderboardUI>();
        tall.Apply();
        EXPECT_FLOAT_EQ(rect.sizeDelta.y, height > 2000 ? 1020.0f : 820.0f) << height;
    }
    engine::Device::SetScreenSize({1920, 1080});
}

}  // namespace
}  // namespace Tarvo::Fixtures
