// What the table shows, quick pick and erase.
#include <gtest/gtest.h>

#include <set>

#include "tests/game_fixture.hpp"

namespace keno::test {
namespace {

using Texts = std::vector<std::string>;

// The pay board's lines: the texts between "WIN" and the next label-free part,
// as (hits, amount) pairs read in drawing order.
std::vector<std::pair<std::string, std::string>> pay_board(GameFixture& f) {
    const Texts t = f.texts();
    std::vector<std::pair<std::string, std::string>> lines;
    auto it = std::find(t.begin(), t.end(), "WIN");
    if (it == t.end()) return lines;
    // The texts after "WIN" are taken two at a time. The walk ends at a text that starts with
    // "BONUS", at the end of the list, or when one text is left without a partner, so stepping by
    // two never passes the end.
    for (++it; it != t.end() && std::next(it) != t.end() && it->rfind("BONUS", 0) != 0; it += 2)
        lines.emplace_back(*it, *std::next(it));
    return lines;
}

TEST(TableDisplay, OnEntry) {
    GameFixture f;
    f.to_table();
    const Texts t = f.texts();
    // 10000 is the opening credit of $100 counted in 1¢ credits.
    for (const char* s : {"BET", "PAID", "CREDIT", "MARKED", "HIT", "1¢", "MAKE BET - MARK SPOTS AND TOUCH START",
                          "HITS", "WIN", "10000"})
        EXPECT_NE(std::find(t.begin(), t.end(), s), t.end()) << s;
    EXPECT_EQ(std::count(t.begin(), t.end(), "0"), 4);  // bet, paid, marked, hit
    // With no spot marked there is nothing to pay on, so the board has its heading but no lines.
    EXPECT_TRUE(pay_board(f).empty());
    EXPECT_EQ(f.g().background(), 1);
}

TEST(TableDisplay, PayBoardForTheSpotsMarked) {
    using Lines = std::vector<std::pair<std::string, std::string>>;
    struct Case {
        std::vector<int> spots;
        int bet;
        Lines lines;
    };
    // An amount is the pay for one credit times the bet: 7 hits on ten spots give 77 at bet 1 and
    // 231 at bet 3. Bet 0 still lists the lines, with zeros, while a single spot has none.
    const Case cases[] = {
        {{1, 2, 3, 4, 5}, 0, {{"2", "0"}, {"3", "0"}, {"4", "0"}, {"5", "0"}}},
        {{1, 2, 3, 4, 5, 6, 7, 8, 9, 10},
         1,
         {{"4", "1"}, {"5", "5"}, {"6", "10"}, {"7", "77"}, {"8", "250"}, {"9", "500"}, {"10", "1000"}}},
        {{1, 2, 3, 4, 5, 6, 7, 8, 9, 10},
         3,
         {{"4", "3"}, {"5", "15"}, {"6", "30"}, {"7", "231"}, {"8", "750"}, {"9", "1500"}, {"10", "3000"}}},
        {{7}, 1, {}},
        {{1, 2}, 2, {{"2", "20"}}},
        {{1, 2, 3, 4, 5, 6}, 1, {{"3", "2"}, {"4", "6"}, {"5", "70"}, {"6", "150"}}},
    };
    for (const Case& c : cases) {
        GameFixture f;
        f.to_table();
        // The board takes no marks until there is a bet, so this press comes before the spots.
        f.press(obj::BetOne);
        for (int k : c.spots) f.press(obj::normal(k));
        // Set directly, because the press above has already made the bet 1 and the table also
        // needs bets of 0, 2 and 3 with spots marked.
        f.s().bet = c.bet;
        f.step();
        EXPECT_EQ(pay_board(f), c.lines) << c.spots.size() << " spots at bet " << c.bet;
        EXPECT_TRUE(f.shows(std::to_string(c.spots.size())));  // MARKED
    }
}

TEST(TableDisplay, TheCreditFigure) {
    struct Case {
        int denom, showcredits;
        const char* credit;
        const char* shown;
    };
    // With showcredits 1 the balance is divided by the coin and rounded: 10.30 / 0.25 = 41.2 shows
    // 41, and 100.25 / 0.50 = 200.5 shows 201. With 2 it is shown in dollars, and a whole amount
    // drops its cents.
    for (const Case c : {Case{25, 1, "10.30", "41"},
                         {5, 1, "10.30", "206"},
                         {25, 2, "10.30", "$10.30"},
                         {1, 2, "100", "$100"},
                         {50, 1, "100.25", "201"},
                         {10, 2, "0.5", "$0.50"}}) {
        GameFixture f("[prefs]\nfirstlaunch=1\ndenom=" + std::to_string(c.denom) +
                      "\nshowcredits=" + std::to_string(c.showcredits) + "\n[fakemoney]\ncredit=" + c.credit + "\n");
        f.to_table();
        EXPECT_TRUE(f.shows(c.shown)) << c.denom << "¢, " << c.credit;
        EXPECT_TRUE(f.shows(std::to_string(c.denom) + "¢"));
    }
}

TEST(TableDisplay, PromptsThroughAVisit) {
    GameFixture f;
    f.to_table();
    f.mark({1, 2});
    f.press(obj::StartRoll);
    // Neither prompt may show while the game runs; the second one appears when ispicking returns
    // to 0 and stays through a change of bet.
    EXPECT_FALSE(f.shows("MAKE BET - MARK SPOTS AND TOUCH START"));
    EXPECT_FALSE(f.shows("CHANGE BET OR TOUCH START"));
    ASSERT_TRUE(f.until([&] { return f.s().ispicking == 0; }));
    EXPECT_TRUE(f.shows("CHANGE BET OR TOUCH START"));
    f.press(obj::BetOne);
    EXPECT_TRUE(f.shows("CHANGE BET OR TOUCH START"));
}

TEST(TableDisplay, TheBonusCaptionShowsFromTheSecondCrack) {
    GameFixture f;
    f.to_table();
    f.mark({1, 2});
    // Rigged values are handed out in order. The last two repeat the first two, which takes egg1
    // to 1 at the first crack and to 4 at the second.
    for (int v : {20, 30, 40, 20, 30}) f.g().random().rig(v);
    f.press(obj::StartRoll);
    ASSERT_TRUE(f.until([&] { return f.s().egg1 == 1; }));
    EXPECT_FALSE(f.shows("BONUS x1"));
    ASSERT_TRUE(f.until([&] { return f.s().egg1 == 4; }));
    EXPECT_TRUE(f.shows("BONUS x4"));
}

class QuickPickTest : public ::testing::Test {
protected:
    GameFixture f;
    void SetUp() override { f.to_table(); }
    void quick_pick() {
        f.press(obj::QuickPick);
        // Waits for both the shuffle count and the button's alarm to run out, since either one
        // alone could leave the pick unfinished. A failed ASSERT here returns only from this
        // helper; the calling test goes on.
        ASSERT_TRUE(
            f.until([&] { return f.s().shuffleup == 0 && f.g().first(obj::QuickPick)->alarm_left(0) < 0; }, 200));
    }
    std::set<int> marked() {
        std::set<int> m;
        for (int k = 1; k <= 80; ++k)
            if (f.s().n[k] == 1) m.insert(k);
        return m;
    }
};

TEST_F(QuickPickTest, DisabledBelowTwoSpots) {
    f.mark({5});
    f.step();
    EXPECT_EQ(f.g().first(obj::QuickPick)->frame(), 1);
    // Reading the sounds also empties the list, so the check below hears only the refused press.
    f.sounds();
    f.press(obj::QuickPick);
    EXPECT_TRUE(f.sounds().empty());
    EXPECT_EQ(marked(), std::set<int>{5});
}

TEST_F(QuickPickTest, KeepsTheCountWithOneMarkerEachAndLeavesTheRecordEmpty) {
    for (int count : {2, 10}) {
        f.press(obj::Erase);
        // Marks nothing but places the bet, without which the presses on the board below would be
        // ignored.
        f.mark({});
        for (int k = 1; k <= count; ++k) f.press(obj::normal(k));
        quick_pick();
        EXPECT_EQ(f.s().numberspicked, count);
        EXPECT_EQ(marked().size(), static_cast<std::size_t>(count));
        // One marker object per marked spot: a leftover from the old marks or a double would
        // change the count.
        EXPECT_EQ(f.g().count(obj::Wheel), count);
        for (int i = 1; i <= 20; ++i) EXPECT_EQ(f.s().z[i], 0);
    }
}

TEST_F(QuickPickTest, ARefusedPickCostsOneStepAndEverySpotCanBePicked) {
    f.mark({1, 2, 3});
    // The second 7 is already marked and is refused, so three spots use up four values.
    for (int v : {7, 7, 8, 9}) f.g().random().rig(v);
    f.press(obj::QuickPick);
    int steps = 0;
    while (f.g().first(obj::QuickPick)->alarm_left(0) > 0 || f.s().shuffleup > 0) f.step(), ++steps;
    EXPECT_EQ(marked(), (std::set<int>{7, 8, 9}));
    EXPECT_EQ(steps, 3 + 1 + 1);  // k + 1 steps, one more for the refusal
    std::set<int> seen;
    // 200 picks of 3 spots make 600 marks, 7.5 for each of the 80 spots on average, enough to
    // expect each at least once.
    for (int i = 0; i < 200; ++i) {
        quick_pick();
        for (int k : marked()) seen.insert(k);
    }
    EXPECT_EQ(seen.size(), 80u);
}

TEST_F(QuickPickTest, PressesDuringAQuickPickAreIgnored) {
    f.mark({1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
    f.press(obj::QuickPick);
    f.sounds();
    f.step(2);
    // Makes sure the pick is still under way; otherwise the presses below would prove nothing.
    ASSERT_GT(f.s().shuffleup, 0);
    f.press(obj::normal(80));
    f.press(obj::Erase);
    f.press(obj::QuickPick);
    f.press(obj::StartRoll);
    EXPECT_TRUE(f.sounds().empty());
    EXPECT_EQ(f.s().ispicking, 0);
    ASSERT_TRUE(f.until([&] { return f.s().shuffleup == 0; }));
    EXPECT_EQ(marked().size(), 10u);
    EXPECT_EQ(f.g().count(obj::Wheel), 10);
    // The same press that was ignored during the pick now starts a game, so the lock ends with the
    // shuffle.
    f.press(obj::StartRoll);
    EXPECT_EQ(f.s().ispicking, 1);
}

TEST_F(QuickPickTest, EraseClearsEveryMark) {
    f.mark({4, 5, 6});
    f.press(obj::Erase);
    EXPECT_TRUE(marked().empty());
    EXPECT_EQ(f.s().numberspicked, 0);
    EXPECT_EQ(f.g().count(obj::Wheel), 0);
    // The buttons take their frames from the marks during a step, so one must pass before the
    // frames are read.
    f.step();
    EXPECT_EQ(f.g().first(obj::Erase)->frame(), 1);
    EXPECT_EQ(f.g().first(obj::QuickPick)->frame(), 1);
    EXPECT_EQ(f.g().first(obj::StartRoll)->frame(), 0);
    f.press(obj::normal(9));
    f.step();
    EXPECT_EQ(f.g().first(obj::Erase)->frame(), 0);
}

TEST_F(QuickPickTest, AfterAGameBothClearTheEggsTheCrownAndTheCaption) {
    for (rt::ObjectId button : {obj::QuickPick, obj::Erase}) {
        f.press(obj::Erase);
        f.mark({1, 2});
        for (int v : {20, 30, 40, 20, 30}) f.g().random().rig(v);
        f.play_game();
        ASSERT_EQ(f.s().egg1, 4);
        // Kept for the end of the pass: clearing the bonus must leave the last game's hits and pay
        // on show.
        const int hit = f.s().hit, paid = f.s().paid;
        f.press(button);  // locked just after a game
        EXPECT_EQ(f.g().count(obj::Egg), 3);
        // Changing the bet lifts the lock that follows a game; the same button then works.
        f.press(obj::BetOne);
        f.press(button);
        EXPECT_EQ(f.g().count(obj::Egg), 0);
        EXPECT_EQ(f.g().count(obj::Crown), 0);
        EXPECT_EQ(f.s().egg1, 0);
        EXPECT_FALSE(f.shows("BONUS x4"));
        EXPECT_EQ(f.s().hit, hit);
        EXPECT_EQ(f.s().paid, paid);
        // Lets the running pick finish, because the Erase that opens the next pass would be
        // ignored during it.
        if (button == obj::QuickPick) quick_pick();
    }
}

}  // namespace
}  // namespace keno::test
