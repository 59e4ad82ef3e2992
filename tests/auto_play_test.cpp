// Autoplay: each game a press of START, and every way it stops.
#include <gtest/gtest.h>

#include <algorithm>
#include <tuple>

#include "assets/manifest.hpp"
#include "engine/auto_play.hpp"
#include "tests/game_fixture.hpp"

namespace keno::test {
namespace {

class AutoPlayTest : public ::testing::Test {
protected:
    GameFixture f;
    void SetUp() override {
        f.to_table();
        while (f.s().speedpick != 3) f.press(obj::SpeedPick);
        f.mark({1, 2});
        f.sounds();
    }
    AutoPlay& ap() { return *auto_play(f.g()); }
    double games() { return f.s().wins + f.s().losses; }
    // Opens the chooser, picks the games (index into kGames) and the stop, and starts.
    void begin(int games_choice, int stop_choice = 2) {
        f.press(obj::AutoPlay);
        ASSERT_EQ(f.g().count(obj::AutoBox), 1);
        while (ap().games_choice != games_choice) f.press(obj::AutoGames);
        while (ap().stop_choice != stop_choice) f.press(obj::AutoStop);
        f.sounds();
        f.press(obj::AutoGo);
        ASSERT_EQ(f.g().count(obj::AutoBox), 0);
    }
    bool settled_and_idle() { return f.s().ispicking == 0 && !ap().running(); }
    // Eggs on 30, 31 and 32, and a draw of 1, 2 and eighteen numbers from 40:
    // two hits of two spots, no egg cracked, paying 10 coins per coin bet.
    void rig_two_hits() {
        for (int v : {30, 31, 32, 1, 2}) f.g().random().rig(v);
        for (int v = 40; v < 58; ++v) f.g().random().rig(v);
    }
};

// Every game is START pressed one step after the last settlement, and the
// games left count down on the button.
TEST_F(AutoPlayTest, PlaysTheChosenGamesEachAPressOfStart) {
    begin(0);                                                       // 5 games
    EXPECT_EQ(f.sounds(), std::vector<std::string>{"MenuSelect"});  // GO
    f.step();
    EXPECT_EQ(f.s().ispicking, 1);
    EXPECT_TRUE(f.shows("5 LEFT"));
    EXPECT_EQ(f.g().first(obj::AutoPlay)->frame(), 2);
    int presses = 1;
    while (games() < 5) {
        ASSERT_TRUE(f.until([&] { return f.s().ispicking == 0; }, 2000));
        if (games() == 5) break;
        f.step();  // the next press is queued in the step of the settlement
        ASSERT_EQ(f.s().ispicking, 1) << "game " << games() + 1;
        ++presses;
    }
    EXPECT_EQ(presses, 5);
    EXPECT_EQ(f.s().session, 5 * 0.01);
    f.step(100);
    EXPECT_EQ(games(), 5);
    EXPECT_FALSE(ap().running());
    EXPECT_EQ(f.g().first(obj::AutoPlay)->frame(), 0);
    EXPECT_FALSE(f.shows("1 LEFT"));
    const auto heard = f.sounds();
    EXPECT_EQ(std::count(heard.begin(), heard.end(), "MenuSelect"), 5);
}

// A touch anywhere, any key, the button itself or the back key stop it, in
// whatever step they come: in the middle of a game, where the game under way
// still plays out to its settlement, and in the step right after a
// settlement, where START was already pressed for the next game and that
// press gives way. Either way one game is played and no more. A key that
// stops it does nothing else: no game starts, the ring goes nowhere.
TEST_F(AutoPlayTest, AnyTouchOrKeyStopsItInAnyStep) {
    struct Case {
        const char* what;
        void (*input)(Keno&);  // queued for the next step
        bool key;
    };
    const Case cases[] = {
        {"a touch on nothing", [](Keno& g) { g.touch(480, 320); }, false},
        {"a touch on a locked spot", [](Keno& g) { g.press(*g.first(obj::normal(40))); }, false},
        {"the button", [](Keno& g) { g.press(*g.first(obj::AutoPlay)); }, false},
        {"a digit", [](Keno& g) { g.key(rt::Key::Digit5); }, true},
        {"Space, which presses START", [](Keno& g) { g.key(rt::Key::Space); }, true},
        {"Enter, which presses START", [](Keno& g) { g.key(rt::Key::Enter); }, true},
        {"Tab, which moves the ring", [](Keno& g) { g.key(rt::Key::Tab); }, true},
        {"an arrow", [](Keno& g) { g.key(rt::Key::Down); }, true},
        {"x", [](Keno& g) { g.key(static_cast<rt::Key>(static_cast<int>(rt::Key::LetterA) + 23)); }, true},
        {"Shift", [](Keno& g) { g.key(rt::Key::Shift); }, true},
        {"any other key", [](Keno& g) { g.key(rt::Key::Other); }, true},
    };
    enum class When { MidGame, RightAfterASettlement };
    for (const When when : {When::MidGame, When::RightAfterASettlement})
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.what) + (when == When::MidGame ? ", mid-game" : ", after a settlement"));
            const double before = games();
            begin(4);  // 100 games
            if (when == When::MidGame) {
                f.step(30);
                ASSERT_EQ(f.s().ispicking, 1);
            } else {
                // The step of the first settlement: the next START is already on its way.
                ASSERT_TRUE(f.until([&] { return f.s().ispicking == 0; }, 2000));
                ASSERT_TRUE(ap().running());
            }
            const double played = games() - before;
            c.input(f.g());
            f.step();
            EXPECT_FALSE(ap().running());
            if (c.key) EXPECT_EQ(f.g().focused(), nullptr);
            if (when == When::RightAfterASettlement) EXPECT_EQ(f.s().ispicking, 0);
            ASSERT_TRUE(f.until([&] { return f.s().ispicking == 0; }, 2000));
            f.step(300);
            EXPECT_EQ(games(), before + 1) << "played before the input: " << played;
            EXPECT_EQ(f.s().numberspicked, 2);
        }
    begin(4);
    f.step(30);
    f.back();
    EXPECT_EQ(f.g().room_name(), "GameStart");
}

// The chooser stands over the table without hiding it: every spot is drawn
// with its mark, and the bet, the pay table and the credit stay in sight
// under the box, which is drawn last, over all of them.
TEST_F(AutoPlayTest, TheChooserKeepsTheTableInSight) {
    f.press(obj::BetOne);  // a bet of 2
    auto table_drawn = [&] {
        std::vector<int> spot_frames(81, -1);
        std::vector<std::string> texts;
        int box_at = -1, last_table_at = -1, at = 0;
        for (const rt::DrawCmd& d : f.g().frame().cmds) {
            if (d.kind == rt::DrawCmd::Kind::Sprite && d.sprite >= spr::sNormal1 && d.sprite <= spr::sNormal80) {
                spot_frames[static_cast<std::size_t>(d.sprite - spr::sNormal1 + 1)] = d.frame;
                last_table_at = at;
            }
            if (d.kind == rt::DrawCmd::Kind::Sprite && d.sprite == spr::sAutoBox) box_at = at;
            if (d.kind == rt::DrawCmd::Kind::Text) texts.push_back(d.text);
            ++at;
        }
        return std::tuple{spot_frames, texts, box_at > last_table_at};
    };
    const auto [before_frames, before_texts, unused] = table_drawn();
    f.press(obj::AutoPlay);
    ASSERT_EQ(f.g().count(obj::AutoBox), 1);
    f.step(5);
    const auto [frames, texts, box_on_top] = table_drawn();
    EXPECT_EQ(frames, before_frames);
    EXPECT_EQ(frames[1], 1);  // marked
    EXPECT_EQ(frames[2], 1);
    EXPECT_EQ(frames[3], 0);
    EXPECT_TRUE(box_on_top);
    for (const std::string& t : before_texts)  // the bet, the pay table, the credit, the prompt
        EXPECT_NE(std::find(texts.begin(), texts.end(), t), texts.end()) << t;
    f.press(obj::AutoCancel);
}

// It stops after a game that won at least the chosen amount: 10 coins on a
// bet of 1 stops it at any win and at 10 times the bet, not at 100 times.
TEST_F(AutoPlayTest, StopsOnAWinOfTheChosenAmount) {
    struct Case {
        int stop_choice;
        double games_played;
    };
    for (const Case c : {Case{0, 1}, Case{1, 1}, Case{2, 5}}) {
        SCOPED_TRACE(c.stop_choice);
        const double before = games();
        rig_two_hits();
        begin(0, c.stop_choice);
        ASSERT_TRUE(f.until([&] { return settled_and_idle(); }, 10000));
        EXPECT_EQ(games() - before, c.games_played);
        if (c.games_played == 1) {
            EXPECT_EQ(f.s().paid, 10);
        }
    }
}

// It never plays a game that would need the top-up: it stops before it, and
// it does not begin at all on a balance that low.
TEST_F(AutoPlayTest, StopsBeforeAGameThatWouldNeedTheTopUp) {
    f.s().credit = 6.015;  // two lost games of 1 cent leave 5.995
    for (int game = 0; game < 2; ++game)
        for (int v : {30, 31, 32, 40, 41, 42, 43, 44, 45, 46, 47, 48, 49, 50, 51, 52, 53, 54, 55, 56, 57, 58, 59})
            f.g().random().rig(v);
    begin(4);
    ASSERT_TRUE(f.until([&] { return settled_and_idle(); }, 10000));
    EXPECT_EQ(games(), 2);
    EXPECT_DOUBLE_EQ(f.s().credit, 5.995);
    f.sounds();
    f.press(obj::AutoPlay);
    EXPECT_EQ(f.g().count(obj::AutoBox), 0);
    EXPECT_TRUE(f.sounds().empty());
    EXPECT_EQ(f.g().first(obj::AutoPlay)->frame(), 1);
}

// Refused silently whenever START is; CANCEL and the back key only close
// the chooser; nothing of it reaches the save file, and a new visit or a
// new launch starts with none running.
TEST_F(AutoPlayTest, ChooserAndLocks) {
    f.press(obj::normal(2));  // one spot left: START refused
    f.sounds();
    f.press(obj::AutoPlay);
    EXPECT_EQ(f.g().count(obj::AutoBox), 0);
    EXPECT_TRUE(f.sounds().empty());
    f.press(obj::normal(2));

    const std::string saved = f.file();
    const int saves = f.saves();
    f.press(obj::AutoPlay);
    f.press(obj::AutoGames);
    f.press(obj::AutoStop);
    EXPECT_EQ(f.g().first(obj::AutoGames)->frame(), 2);
    EXPECT_EQ(f.g().first(obj::AutoStop)->frame(), 1);
    EXPECT_EQ(f.g().first(obj::StartRoll), nullptr);  // the table rests under the box
    f.press(obj::AutoCancel);
    EXPECT_EQ(f.g().count(obj::AutoBox) + f.g().count(obj::AutoGo), 0);
    EXPECT_NE(f.g().first(obj::StartRoll), nullptr);
    f.press(obj::AutoPlay);
    f.back();
    EXPECT_EQ(f.g().count(obj::AutoBox), 0);
    EXPECT_EQ(f.g().room_name(), "ClassicRoom");
    EXPECT_FALSE(ap().running());
    EXPECT_EQ(f.saves(), saves);
    EXPECT_EQ(f.file(), saved);

    begin(4);
    f.step(30);
    f.relaunch();
    f.to_table();
    EXPECT_FALSE(ap().running());
    EXPECT_EQ(f.g().first(obj::AutoPlay)->frame(), 1);
}

}  // namespace
}  // namespace keno::test
