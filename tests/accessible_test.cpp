// The game for a player who cannot see it or would rather see it calm: the
// room in words, what it says aloud, and reduced motion.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "assets/manifest.hpp"
#include "engine/announce.hpp"
#include "game/accessible.hpp"
#include "tests/game_fixture.hpp"

namespace keno::test {
namespace {

// The tests play the game through GameFixture from a save text such as this one, and compare the
// words offered to the player with the state the game reached. The wording of a result is checked
// alone first; then the focus is walked over the table and its names read, and the announcements
// are taken after each game. The last test plays two games of one seed side by side, one with
// reduced motion, and holds their draws, credit, save files and texts equal.
const char* const kSave = "[prefs]\nfirstlaunch=1\nspeedpick=3\nshowcredits=2\n[fakemoney]\ncredit=12.5\n";

TEST(Announce, ResultWords) {
    struct Case {
        int hits, spots, egg1, paid;
        const char* words;
    };
    // The eggs are named only when they multiplied a win: egg1 at 4 adds "eggs ×4" to a win of
    // 400, while egg1 at 1 adds nothing. A payout of exactly 1 takes the singular "coin".
    const Case cases[] = {
        {8, 10, 4, 400, "8 of 10 hit, eggs ×4, won 400 coins"},
        {2, 2, 1, 10, "2 of 2 hit, won 10 coins"},
        {3, 4, 1, 1, "3 of 4 hit, won 1 coin"},
        {3, 10, 8, 0, "3 of 10 hit, no win"},  // eggs multiply wins only
    };
    for (const Case& c : cases) EXPECT_EQ(result_words(c.hits, c.spots, c.egg1, c.paid), c.words);
}

TEST(Accessible, TheMirrorReadsTheRoomAndTheFocus) {
    GameFixture f(kSave);
    EXPECT_EQ(mirror(f.g()), (Mirror{"Title screen", "", "Credit $12.50", ""}));
    f.to_table();
    f.mark({23}, 3);
    auto focus_on = [&](rt::ObjectId id) {
        for (int i = 0; i < 200 && (!f.g().focused() || f.g().focused()->object() != id); ++i) {
            f.g().key(rt::Key::Tab);
            f.step();
        }
        return mirror(f.g()).focus;
    };
    EXPECT_EQ(mirror(f.g()), (Mirror{"Keno table", "", "Credit $12.50", "Bet 3 coins"}));
    // The board is one stop: Tab lands on spot 1, the arrows go on to 23.
    auto key = [&](rt::Key k, int times) {
        for (int i = 0; i < times; ++i) f.g().key(k), f.step();
    };
    EXPECT_EQ(focus_on(obj::normal(1)), "spot 1, not marked");
    key(rt::Key::Down, 2);
    key(rt::Key::Right, 2);
    EXPECT_EQ(mirror(f.g()).focus, "spot 23, marked");
    key(rt::Key::Right, 1);
    EXPECT_EQ(mirror(f.g()).focus, "spot 24, not marked");
    EXPECT_EQ(focus_on(obj::StartRoll), "START, not available");  // one spot
    EXPECT_EQ(focus_on(obj::BetOne), "BET ONE");
    EXPECT_EQ(focus_on(obj::SpeedPick), "SPEED 3");
    EXPECT_EQ(focus_on(obj::OpenButtonLong), "credit shown in dollars");
    f.press(obj::normal(24));
    EXPECT_EQ(focus_on(obj::StartRoll), "START");
    f.g().key(rt::Key::Enter);
    f.step();
    ASSERT_TRUE(f.until([&] { return f.s().ispicking == 0; }, 2000));
    for (int k : {23, 24})
        EXPECT_EQ(spoken_name(f.g(), *f.g().first(obj::normal(k))),
                  "spot " + std::to_string(k) + (f.s().n[k] == 2 ? ", marked, hit" : ", marked"));
    EXPECT_EQ(focus_on(obj::BetOne), "BET ONE");
    EXPECT_EQ(focus_on(obj::AutoPlay), "AUTOPLAY");
}

// A result once per settled game, after the twenty numbers; the numbers only
// for a player who asked for them.
TEST(Accessible, EachGameIsSaid) {
    GameFixture f(kSave);
    f.to_table();
    f.mark({1, 2});
    f.play_game();
    // Taking with true gives the numbers as well as the result, 20 + 1 = 21 lines; with false, as
    // below, the result alone.
    const std::vector<std::string> all = f.g().announcements.take(true);
    ASSERT_EQ(all.size(), 21u);
    for (int i = 0; i < 20; ++i) {
        // With 1 and 2 marked, a drawn number is a hit exactly when z <= 2: 2 is said as "2, hit",
        // 17 as "17".
        const int z = f.g().history.history().games().back()[static_cast<std::size_t>(i)];
        EXPECT_EQ(all[static_cast<std::size_t>(i)], std::to_string(z) + (z <= 2 ? ", hit" : ""));
    }
    EXPECT_EQ(all[20], result_words(f.s().hit, 2, f.s().egg1, f.s().paid));
    EXPECT_TRUE(f.g().announcements.take(true).empty());
    f.play_game();
    const std::vector<std::string> results = f.g().announcements.take(false);
    ASSERT_EQ(results.size(), 1u);
    EXPECT_NE(results[0].find(" of 2 hit"), std::string::npos);
}

// Reduced motion leaves the creatures and the sparks undrawn and changes
// nothing else: the same seed plays the same games.
TEST(Accessible, ReducedMotionCalmsTheScreenAndNotTheGame) {
    GameFixture calm("[prefs]\nfirstlaunch=1\nspeedpick=3\ntheme=2\n[fakemoney]\ncredit=50\n", 9);
    GameFixture lively("[prefs]\nfirstlaunch=1\nspeedpick=3\ntheme=2\n[fakemoney]\ncredit=50\n", 9);
    calm.g().reduce_motion(true);
    auto sprites_of = [](GameFixture& f, rt::SpriteId first, rt::SpriteId last) {
        int n = 0;
        for (const rt::DrawCmd& c : f.g().frame().cmds)
            n += c.kind == rt::DrawCmd::Kind::Sprite && c.sprite >= first && c.sprite <= last;
        return n;
    };
    for (GameFixture* f : {&calm, &lively}) {
        f->to_table();
        f->mark({1, 2, 3, 4, 5, 6, 7, 8});
    }
    EXPECT_GT(lively.g().count(obj::Spider), 0);
    EXPECT_GT(sprites_of(lively, spr::sSpider, spr::sSpider), 0);
    EXPECT_EQ(sprites_of(calm, spr::sSpider, spr::sSpider) + sprites_of(calm, spr::sGhosts, spr::sGhosts), 0);
    EXPECT_EQ(calm.g().count(obj::Spider), lively.g().count(obj::Spider));
    int sparks = 0;
    for (int game = 0; game < 12; ++game) {
        calm.play_game();
        lively.play_game();
        // Spots count from 1, so the range from n + 1 up to n + 81 covers all 80 and leaves out
        // n[0].
        ASSERT_EQ(std::vector<int>(calm.s().n + 1, calm.s().n + 81),
                  std::vector<int>(lively.s().n + 1, lively.s().n + 81));
        ASSERT_EQ(calm.s().credit, lively.s().credit);
        ASSERT_EQ(calm.g().count(obj::WinBurst), lively.g().count(obj::WinBurst));
        EXPECT_EQ(sprites_of(calm, spr::sWinSpark, spr::sWinSpark), 0);
        sparks += sprites_of(lively, spr::sWinSpark, spr::sWinSpark);
    }
    EXPECT_GT(sparks, 0);  // some game was won, with its sparks
    EXPECT_EQ(calm.file(), lively.file());
    EXPECT_EQ(calm.texts(), lively.texts());
}

}  // namespace
}  // namespace keno::test
