// The board, the wager and option buttons, the ball tube and the eggs,
// driven through a headless game.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "assets/manifest.hpp"
#include "engine/false_top.hpp"
#include "table/board.hpp"
#include "tests/game_fixture.hpp"

namespace keno::test {
namespace {

// Every test starts at the table with the sound log emptied, because sounds() hands over what has
// played and clears it. A test can therefore check the log after a press without hearing the way
// in.
class TableTest : public ::testing::Test {
protected:
    GameFixture f;
    void SetUp() override {
        f.to_table();
        f.sounds();
    }
    // One Wheel stands on each marked spot, so this count should follow numberspicked.
    int markers() { return f.g().count(obj::Wheel); }
};

// Both ways out of the table, the home button and back, must drop the bet. The second trip also
// checks that hit, paid and gameover are zero.
TEST_F(TableTest, TheWayToTheTableAndBackClearsTheFigures) {
    EXPECT_EQ(f.g().room_name(), "ClassicRoom");
    f.mark({1, 2}, 3);
    f.press(obj::HomeButton);
    EXPECT_EQ(f.g().room_name(), "GameStart");
    EXPECT_EQ(f.s().bet, 0);
    f.to_table();
    f.mark({1}, 2);
    f.back();
    EXPECT_EQ(f.g().room_name(), "GameStart");
    EXPECT_EQ(f.s().bet + f.s().hit + f.s().paid + f.s().gameover, 0);
}

// Columns are 65 px apart: cell 17 is the seventh in its row, so 290 + 6 * 65 = 680. Rows are 50
// px apart, except for the 85 px gap between the upper forty and the lower forty, which puts cell
// 80 at 100 + 150 + 85 + 150 = 485. A marker sits 7 px right of its cell's x and an egg 20 px.
TEST_F(TableTest, BoardGeometry) {
    EXPECT_EQ(cell_x(1), 290);
    EXPECT_EQ(cell_y(1), 100);
    EXPECT_EQ(cell_x(10), 875);
    EXPECT_EQ(cell_y(31) - cell_y(21), 50);
    EXPECT_EQ(cell_y(41) - cell_y(31), 85);
    EXPECT_EQ(cell_y(80), 485);
    EXPECT_EQ(cell_x(17), 680);
    EXPECT_EQ(marker_x(17), 687);
    EXPECT_EQ(egg_x(17), 700);
    // The cells placed in the room must agree with the formulas, since other tests find markers
    // and eggs by computed position.
    for (int k = 1; k <= 80; ++k) {
        EXPECT_EQ(f.g().first(obj::normal(k))->x, cell_x(k));
        EXPECT_EQ(f.g().first(obj::normal(k))->y, cell_y(k));
    }
}

// A marker overlaps its own cell and no other; an egg touches only its own.
TEST_F(TableTest, MarkersAndEggsTouchOnlyTheirOwnCell) {
    for (int k = 1; k <= 80; ++k) {
        rt::Instance* marker = f.g().create(obj::Wheel, marker_x(k), cell_y(k));
        rt::Instance* egg = f.g().create(obj::Egg, egg_x(k), cell_y(k));
        // Each piece is tried against all eighty cells, so one that reached into a neighbour would
        // fail here as surely as one that missed its own cell.
        for (int j = 1; j <= 80; ++j) {
            const rt::Instance* cell = f.g().first(obj::normal(j));
            EXPECT_EQ(marker->overlaps(*cell), j == k) << "marker " << k << " cell " << j;
            EXPECT_EQ(egg->overlaps(*cell), j == k) << "egg " << k << " cell " << j;
        }
        marker->destroy();
        egg->destroy();
    }
}

// A marked spot's marker rests on its first frame; once the draw hits the
// spot it spins through its frames.
TEST_F(TableTest, AHitSpotsMarkerSpinsAndAMissedOneRests) {
    f.mark({5, 6});
    // Markers carry no spot number that this test reads, so they are found by exact position. The
    // result is null when no marker stands there, which the loop below asserts against before
    // using it.
    auto marker_on = [&](int k) {
        rt::Instance* found = nullptr;
        f.g().for_each(obj::Wheel, [&](rt::Instance& w) {
            if (w.x == marker_x(k) && w.y == cell_y(k)) found = &w;
        });
        return found;
    };
    // Rigged values are used up in order: three for the eggs, then one per draw. With 5 and the
    // nineteen values 41 to 59 all twenty draws are fixed, so spot 6 is certain to be missed.
    for (int v : {10, 11, 12, 5}) f.g().random().rig(v);  // the eggs, then 5 drawn first
    for (int v = 41; v < 60; ++v) f.g().random().rig(v);
    f.play_game();
    // In n, 0 is an unmarked spot, 1 a marked one and 2 a marked one that has been drawn.
    ASSERT_EQ(f.s().n[5], 2);
    std::set<int> hit, missed;
    for (int i = 0; i < 30; ++i) {
        f.step();
        ASSERT_NE(marker_on(5), nullptr);
        ASSERT_NE(marker_on(6), nullptr);
        hit.insert(marker_on(5)->frame());
        missed.insert(marker_on(6)->frame());
    }
    EXPECT_GT(hit.size(), 4u) << "the hit spot's marker spins";
    EXPECT_EQ(missed, std::set<int>{0}) << "the missed spot's marker rests";
}

// With no bet placed a press on a spot is refused outright: no mark, no marker and not even the
// click.
TEST_F(TableTest, ASpotBeforeABetChangesNothingAndPlaysNothing) {
    f.press(obj::normal(5));
    EXPECT_EQ(f.s().n[5], 0);
    EXPECT_EQ(markers(), 0);
    EXPECT_TRUE(f.sounds().empty());
}

TEST_F(TableTest, MarkingUnmarkingAndTheTenthMark) {
    f.press(obj::BetOne);
    f.press(obj::normal(5));
    EXPECT_EQ(f.s().n[5], 1);
    EXPECT_EQ(f.s().numberspicked, 1);
    EXPECT_EQ(markers(), 1);
    EXPECT_EQ(f.g().first(obj::Wheel)->x, marker_x(5));
    // A second press on a marked spot takes the mark off again.
    f.press(obj::normal(5));
    EXPECT_EQ(f.s().n[5], 0);
    EXPECT_EQ(markers(), 0);  // gone within the step
    f.mark({1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
    EXPECT_EQ(f.s().numberspicked, 10);
    EXPECT_EQ(markers(), 10);
    f.sounds();
    f.press(obj::normal(11));  // an eleventh: only the click
    EXPECT_EQ(f.sounds(), std::vector<std::string>{"MenuSelect"});
    EXPECT_EQ(f.s().n[11], 0);
    EXPECT_EQ(f.s().numberspicked, 10);
    // At the limit of ten a marked spot can still be released, which brings the count down to
    // nine.
    f.press(obj::normal(3));
    EXPECT_EQ(f.s().numberspicked, 9);
    EXPECT_EQ(markers(), 9);
}

TEST_F(TableTest, TheBoardIsLockedDuringAndAfterAGame) {
    struct Case {
        const char* what;
        int ispicking, gameover, bet;
    };
    for (const Case c : {Case{"game running", 1, 0, 1},
                         {"game over", 0, 1, 1},
                         {"game running at a bet of 3", 1, 0, 3},
                         {"game over at a bet of 3", 0, 1, 3}}) {
        f.mark({1}, c.bet);
        // The flags are set by hand, so each lock is tested alone, without playing a game to reach
        // it.
        f.s().ispicking = c.ispicking;
        f.s().gameover = c.gameover;
        f.sounds();
        // One press tries to add a mark and the next to remove one; neither may get through or
        // make a sound.
        f.press(obj::normal(2));
        f.press(obj::normal(1));
        EXPECT_EQ(f.s().n[1], 1) << c.what;
        EXPECT_EQ(f.s().n[2], 0) << c.what;
        EXPECT_TRUE(f.sounds().empty()) << c.what;
        // With the lock lifted, this press unmarks spot 1, so the next case can mark it afresh
        // instead of toggling it off.
        f.s().ispicking = f.s().gameover = 0;
        f.press(obj::normal(1));
    }
}

TEST_F(TableTest, BetButtons) {
    f.press(obj::BetOne);
    EXPECT_EQ(f.s().bet, 1);
    f.press(obj::BetMax);
    EXPECT_EQ(f.s().bet, 10);
    EXPECT_EQ(f.g().first(obj::BetOne)->frame(), 1);
    EXPECT_EQ(f.g().first(obj::BetMax)->frame(), 1);
    f.sounds();
    f.press(obj::BetOne);  // at 10: ignored
    EXPECT_EQ(f.s().bet, 10);
    EXPECT_TRUE(f.sounds().empty());
    // A running game is imitated at a bet of 4, below the limit, so the buttons' refusal can only
    // come from the game and not from the bet.
    f.s().ispicking = 1;
    f.s().bet = 4;
    f.step();
    EXPECT_EQ(f.g().first(obj::BetOne)->frame(), 1);
    f.press(obj::BetOne);
    f.press(obj::BetMax);
    f.press(obj::SpeedPick);
    f.press(obj::OpenButtonLong);
    EXPECT_EQ(f.s().bet, 4);
    EXPECT_EQ(f.s().speedpick, 1);
    EXPECT_EQ(f.s().showcredits, 1);
    EXPECT_TRUE(f.sounds().empty());
}

// Each bet button at each edge of the bet: a press that changes it clicks,
// one that cannot is silent and changes nothing.
TEST_F(TableTest, EachBetButtonAtEachEdgeOfTheBet) {
    struct Case {
        rt::ObjectId button;
        int bet_before, ispicking, bet_after;
        bool click;
    };
    // At 9 both buttons arrive at 10, one by adding and one by jumping. At 10, or at 4 with a game
    // running, the bet stays as it was.
    const Case cases[] = {
        {obj::BetOne, 0, 0, 1, true},  {obj::BetOne, 9, 0, 10, true}, {obj::BetOne, 10, 0, 10, false},
        {obj::BetMax, 0, 0, 10, true}, {obj::BetMax, 9, 0, 10, true}, {obj::BetMax, 10, 0, 10, false},
        {obj::BetOne, 4, 1, 4, false}, {obj::BetMax, 4, 1, 4, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.button == obj::BetOne ? "BET ONE" : "BET MAX") << " at " << c.bet_before
                                        << (c.ispicking ? ", a game running" : ""));
        f.s().bet = c.bet_before;
        f.s().ispicking = c.ispicking;
        // The buttons take their frame from the state during a step, so the values set by hand
        // need one before the press.
        f.step();
        f.sounds();
        f.press(c.button);
        EXPECT_EQ(f.s().bet, c.bet_after);
        EXPECT_EQ(f.sounds(), c.click ? std::vector<std::string>{"MenuSelect"} : std::vector<std::string>{});
        // Both buttons rest on their dim frame at 10 and while a game runs.
        EXPECT_EQ(f.g().first(obj::BetOne)->frame(), c.bet_after == 10 || c.ispicking ? 1 : 0);
        EXPECT_EQ(f.g().first(obj::BetMax)->frame(), c.bet_after == 10 || c.ispicking ? 1 : 0);
        f.s().ispicking = 0;
    }
}

// After a game the bet starts over instead of growing: BET ONE goes from 10 to 1, and BET MAX
// clicks even at 10, where it is otherwise silent. The press also clears gameover and sets
// runthru.
TEST_F(TableTest, TheFirstBetPressAfterAGameRestartsTheBet) {
    struct Case {
        rt::ObjectId button;
        int bet_before, bet_after;
    };
    for (const Case c : {Case{obj::BetOne, 10, 1}, {obj::BetMax, 4, 10}, {obj::BetMax, 10, 10}}) {
        f.s().bet = c.bet_before;
        f.s().gameover = 1;
        f.s().runthru = 0;
        f.g().create(obj::Crown, 0, 0);
        f.step();
        // Both buttons are lit here even at a bet of 10, because the finished game makes them
        // usable again.
        EXPECT_EQ(f.g().first(obj::BetOne)->frame(), 0);
        EXPECT_EQ(f.g().first(obj::BetMax)->frame(), 0);
        f.sounds();
        f.press(c.button);
        EXPECT_EQ(f.sounds(), std::vector<std::string>{"MenuSelect"});
        EXPECT_EQ(f.s().bet, c.bet_after);
        EXPECT_EQ(f.s().gameover, 0);
        EXPECT_EQ(f.s().runthru, 1);
        if (c.bet_after == 1) {
            // Only the first press restarts the bet; with gameover cleared, the next one adds to
            // it, from 1 to 2.
            f.press(obj::BetOne);  // then the ordinary rule again
            EXPECT_EQ(f.s().bet, 2);
        }
        f.g().destroy_all(obj::Crown);
    }
}

// Speed runs 1, 2, 3 and back to 1, and the credit display switches between 1 and 2. The file is
// read after every press, so a value saved only on leaving would fail. The speed button's frame is
// one less than the speed.
TEST_F(TableTest, SpeedAndCreditDisplayAreWrittenAtEveryPress) {
    for (int expected : {2, 3, 1}) {
        f.press(obj::SpeedPick);
        EXPECT_EQ(f.s().speedpick, expected);
        EXPECT_EQ(ini_value(f.file(), "prefs", "speedpick"), expected);
        EXPECT_EQ(f.g().first(obj::SpeedPick)->frame(), expected - 1);
    }
    for (int expected : {2, 1}) {
        f.press(obj::OpenButtonLong);
        EXPECT_EQ(f.s().showcredits, expected);
        EXPECT_EQ(ini_value(f.file(), "prefs", "showcredits"), expected);
    }
}

// The level is 540 less 40 for each full pair of balls: 7 balls make three pairs, so 540 - 120 =
// 420. It stops at 180, which 18 balls reach, and the last pair does not raise it further.
TEST(FloorLevel, RisesOneRowPerTwoBalls) {
    const int levels[21] = {540, 540, 500, 500, 460, 460, 420, 420, 380, 380, 340,
                            340, 300, 300, 260, 260, 220, 220, 180, 180, 180};
    for (int n = 0; n <= 20; ++n) EXPECT_EQ(floor_level(n), levels[n]) << n;
}

TEST_F(TableTest, TwentyBallsStackInTwoColumnsOfTen) {
    f.mark({1, 2});
    f.play_game();
    EXPECT_EQ(f.s().falldown, 20);
    EXPECT_EQ(f.g().first(obj::FalseTop)->y, 180);
    // Landed balls keep touching the floor for the rest of the game: still 20.
    f.step(300);
    EXPECT_EQ(f.s().falldown, 20);
    std::set<double> lefts, rights;
    int left = 0, right = 0;
    f.g().for_each(obj::Bs1, obj::Bs80, [&](rt::Instance& b) {
        EXPECT_EQ(b.speed(), 0);
        // The two columns stand at x 200 and 240. Collecting the heights in sets as well as
        // counting the balls shows up two balls resting on the same spot.
        if (b.x == 200) ++left, lefts.insert(b.y);
        if (b.x == 240) ++right, rights.insert(b.y);
    });
    EXPECT_EQ(left, 10);
    EXPECT_EQ(right, 10);
    // Ten rows 40 px apart in each column, level with each other.
    EXPECT_EQ(lefts.size(), 10u);
    EXPECT_EQ(lefts, rights);
    // Ten rows have nine gaps between them, and 9 * 40 = 360.
    EXPECT_EQ(*lefts.rbegin() - *lefts.begin(), 360);
}

// The floor stands at the level of the balls landed so far, at every step
// of the draw and at every speed: it rises with the second ball of each row,
// one ball landing a step at most.
TEST_F(TableTest, TheFloorRisesWithEachSecondBallAtEverySpeed) {
    for (int speed = 1; speed <= 3; ++speed) {
        SCOPED_TRACE(speed);
        f.s().speedpick = speed;
        // Only the first pass needs marks and a bet. Later passes still hold the last game's bet,
        // and BET ONE opens the next game.
        if (f.s().bet == 0)
            f.mark({1, 2});
        else
            f.press(obj::BetOne);
        f.press(obj::StartRoll);
        f.step();  // the last game's balls go
        ASSERT_EQ(f.s().falldown, 0);
        std::vector<int> seen;
        int last = f.s().falldown;
        // The step limit turns a draw that stalls into a failed check below instead of an endless
        // loop.
        for (int i = 0; i < 3000 && f.s().falldown < 20; ++i) {
            f.step();
            const int now = f.s().falldown;
            EXPECT_LE(now - last, 1) << "step " << i;
            // The floor moves in its own step, before the balls land in it.
            EXPECT_EQ(f.g().first_any(obj::FalseTop)->y, floor_level(last))
                << "step " << i << ", " << last << " landed";
            if (seen.empty() || seen.back() != now) seen.push_back(now);
            last = now;
        }
        ASSERT_FALSE(seen.empty());
        EXPECT_EQ(seen.back(), 20);
        f.step();
        EXPECT_EQ(f.g().first_any(obj::FalseTop)->y, 180);
        // The next pass needs the game to be over, since bet presses are ignored while ispicking
        // is set.
        ASSERT_TRUE(f.until([&] { return f.s().ispicking == 0; }, 2000));
    }
}

TEST_F(TableTest, TheTubeStaysAlignedAtEverySpeed) {
    for (int speed = 1; speed <= 3; ++speed) {
        f.s().speedpick = speed;
        if (f.s().bet == 0)
            f.mark({1, 2});
        else
            f.press(obj::BetOne);
        f.play_game();
        f.step(200);
        // A ball resting even slightly off its row would add an eleventh height, so exactly ten
        // heights means the two columns are level.
        std::set<double> rows;
        f.g().for_each(obj::Bs1, obj::Bs80, [&](rt::Instance& b) { rows.insert(b.y); });
        EXPECT_EQ(rows.size(), 10u) << "speed " << speed;
        EXPECT_EQ(*rows.rbegin() - *rows.begin(), 360) << "speed " << speed;
    }
}

TEST_F(TableTest, TheFirstBallFallsLeftAndShowsHitOrMissFromItsFirstFrame) {
    f.mark({5, 6});
    f.g().random().rig(10);
    f.g().random().rig(11);
    f.g().random().rig(12);  // the eggs
    f.g().random().rig(5);   // draw 1: a hit
    f.g().random().rig(40);  // draw 2: a miss
    f.press(obj::StartRoll);
    // Waiting only until the ball exists catches it as it appears, so the frame checked is its
    // first: 1 for a hit, 0 for a miss.
    ASSERT_TRUE(f.until([&] { return f.g().count(obj::ball(5)) == 1; }));
    EXPECT_EQ(f.g().first(obj::ball(5))->x, 200);
    EXPECT_EQ(f.g().first(obj::ball(5))->frame(), 1);
    ASSERT_TRUE(f.until([&] { return f.g().count(obj::ball(40)) == 1; }));
    EXPECT_EQ(f.g().first(obj::ball(40))->x, 240);
    EXPECT_EQ(f.g().first(obj::ball(40))->frame(), 0);
}

TEST_F(TableTest, OneStepAfterTheNextStartTheTubeIsEmpty) {
    f.mark({1, 2});
    f.play_game();
    f.press(obj::StartRoll);
    // The press alone leaves the old balls in place; they go in the step after it, together with
    // the landed count and the raised floor.
    EXPECT_EQ(f.g().count(obj::Bs1, obj::Bs80), 20);
    f.step();
    EXPECT_EQ(f.g().count(obj::Bs1, obj::Bs80), 0);
    EXPECT_EQ(f.s().falldown, 0);
    EXPECT_EQ(f.g().first(obj::FalseTop)->y, 540);
}

// An egg rests whole (its first frame) until a drawn number cracks it; from
// the crack on it never shows whole again, not for a single frame.
TEST_F(TableTest, AnEggRestsWholeUntilItCracksAndNeverShowsWholeAgain) {
    f.mark({1, 2});
    // The eggs on 20, 30 and 40; the draw takes 20 first, never 30 or 40.
    for (int v : {20, 30, 40, 20}) f.g().random().rig(v);
    for (int v = 41; v < 60; ++v) f.g().random().rig(v);
    f.press(obj::StartRoll);
    // This reads the drawing commands rather than the egg itself, so it checks what is shown on
    // screen. Eggs on 20, 30 and 40 share x 895, which is 875 + 20, at heights 150, 200 and 250.
    auto frames_at = [&](double x, double y) {
        std::vector<int> out;
        for (const rt::DrawCmd& d : f.g().frame().cmds)
            if (d.kind == rt::DrawCmd::Kind::Sprite && d.sprite == spr::sEgg && d.x == x && d.y == y)
                out.push_back(d.frame);
        return out;
    };
    std::vector<int> cracked;  // the egg on 20, a frame a step
    bool cracking = false;
    for (int i = 0; i < 2000 && f.s().ispicking == 1; ++i) {
        f.step();
        for (const double y : {200.0, 250.0}) {  // 30 and 40 stay whole
            const std::vector<int> whole = frames_at(895, y);
            // An empty list is accepted because the eggs are not on the board until they have been
            // placed.
            EXPECT_TRUE(whole.empty() || whole == std::vector<int>{0}) << "step " << i << ", egg at " << y;
        }
        const std::vector<int> at20 = frames_at(895, 150);
        if (at20.empty()) continue;
        ASSERT_EQ(at20.size(), 1u);
        // Once set, this stays set, so every later frame is held to the cracked rule.
        cracking |= f.s().e[20] == 1;
        if (cracking)
            cracked.push_back(at20[0]);
        else
            EXPECT_EQ(at20[0], 0) << "step " << i << ": whole before the crack";
    }
    // This must stop the test when nothing was collected, because max_element below would
    // otherwise be dereferenced on an empty range.
    ASSERT_FALSE(cracked.empty()) << "the egg on 20 cracked";
    EXPECT_EQ(std::count(cracked.begin(), cracked.end(), 0), 0) << "a cracked egg shown whole";
    EXPECT_GT(*std::max_element(cracked.begin(), cracked.end()), 1) << "it cracks through its frames";
}

TEST_F(TableTest, EggsLandOnDistinctUnmarkedSpotsAndRefusalsCostOneStep) {
    f.mark({1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
    // 3 is marked, 20 repeats the first egg: two refusals.
    for (int v : {20, 3, 20, 30, 40}) f.g().random().rig(v);
    f.press(obj::StartRoll);
    std::vector<int> counts;
    for (int i = 0; i < 6; ++i) {
        f.step();
        counts.push_back(f.g().count(obj::Egg));
    }
    // One value is tried per step: 20 lands, 3 and the second 20 are refused, 30 and 40 land, and
    // the sixth step adds nothing.
    EXPECT_EQ(counts, (std::vector<int>{1, 1, 1, 2, 3, 3}));
    std::set<double> xs;
    // Position is packed into one number, so 895 and 150 become 895150 and two eggs on one spot
    // would collapse into a single entry.
    f.g().for_each(obj::Egg, [&](rt::Instance& e) { xs.insert(e.x * 1000 + e.y); });
    EXPECT_EQ(xs, (std::set<double>{895 * 1000 + 150, 895 * 1000 + 200, 895 * 1000 + 250}));
    EXPECT_EQ(f.s().e1, 0);
    EXPECT_EQ(f.s().e2, 0);
    EXPECT_EQ(f.s().eggs, 4);
}

TEST_F(TableTest, AnEggCracksOnceWhenItsNumberIsDrawn) {
    f.mark({1, 2});
    for (int v : {20, 30, 40, 20, 30, 40}) f.g().random().rig(v);  // eggs, then the first three draws
    f.press(obj::StartRoll);
    std::vector<int> multipliers;
    std::vector<std::string> cracks;
    for (int draw = 1; draw <= 3; ++draw) {
        ASSERT_TRUE(f.until([&] { return f.s().marked == draw; }));
        // The extra step gives the egg time to react to the draw before the multiplier is read.
        f.step();
        multipliers.push_back(f.s().egg1);
    }
    f.step(60);
    for (const std::string& s : f.sounds()) cracks.push_back(s);
    // The multiplier goes from 1 after the first cracked egg to 4 after the second and 8 after the
    // third.
    EXPECT_EQ(multipliers, (std::vector<int>{1, 4, 8}));
    EXPECT_EQ(std::count(cracks.begin(), cracks.end(), "EggCrack"), 3);
    EXPECT_EQ(f.s().e[20] + f.s().e[30] + f.s().e[40], 3);
    f.g().for_each(obj::Egg, [](rt::Instance& e) { EXPECT_GT(e.animation(), 0); });
}

}  // namespace
}  // namespace keno::test
