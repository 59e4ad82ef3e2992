// Autoplay: each game a press of START, and every way it stops.
//
// | behaviour                         | edges                                                  |
// |-----------------------------------|--------------------------------------------------------|
// | GAMES plays the number it shows   | 5, 10, 25, 50, 100, then round to 5; 25 played whole   |
// | each game is a press of START     | one step after the settlement; N LEFT counts down      |
// | stops after a win of the choice   | any win (a loss never), at least 10 or 100 times the   |
// |                                   | bet: exactly 10 times stops, 3 or 80 times do not, the |
// |                                   | bet counted (3 coins a coin on a bet of 2 is not 10)   |
// | never plays a game needing top-up | begins at exactly $6.00, not at $5.99; a game leaving  |
// |                                   | exactly $6.00 is followed by one more, $5.99 stops it  |
// | any input stops it                | a touch, a key, Space, the button, back; not GO's own  |
// | refused as START is               | silent, no chooser; CANCEL and back close the chooser  |
// | the chooser                       | GO, CANCEL and back close it whole, GO and CANCEL with |
// |                                   | a sound; its controls inside it, none over another,    |
// |                                   | each title over its own control; every part in its     |
// |                                   | place from the box's centre, the shade over the table  |
// | nothing of it is kept             | no save; a new visit or launch starts with none        |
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
    for (const rt::DrawCmd& d : f.g().frame().cmds) {  // on the button, right of its origin
        if (d.kind == rt::DrawCmd::Kind::Text && d.text == "5 LEFT") {
            EXPECT_EQ(std::pair(d.x, d.y),
                      std::pair(f.g().first(obj::AutoPlay)->x + 55, f.g().first(obj::AutoPlay)->y + 36));
        }
    }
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
            if (c.key) {
                EXPECT_EQ(f.g().focused(), nullptr);
            }
            if (when == When::RightAfterASettlement) {
                EXPECT_EQ(f.s().ispicking, 0);
            }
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

// GO, CANCEL and the back key take the whole chooser away and wake the table.
TEST_F(AutoPlayTest, TheChooserClosesWhole) {
    struct Case {
        const char* what;
        void (*close)(GameFixture&);
        bool heard;
    };
    const Case cases[] = {
        {"GO", [](GameFixture& g) { g.press(obj::AutoGo); }, true},
        {"CANCEL", [](GameFixture& g) { g.press(obj::AutoCancel); }, true},
        {"back", [](GameFixture& g) { g.back(); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        f.press(obj::AutoPlay);
        ASSERT_EQ(f.g().count(obj::AutoBox), 1);
        f.sounds();
        c.close(f);
        EXPECT_EQ(f.sounds(), c.heard ? std::vector<std::string>{"MenuSelect"} : std::vector<std::string>{});
        for (rt::ObjectId id : {obj::AutoBox, obj::AutoGames, obj::AutoStop, obj::AutoGo, obj::AutoCancel})
            EXPECT_EQ(f.g().first_any(id), nullptr) << id;
        EXPECT_NE(f.g().first(obj::StartRoll), nullptr);
        ap().halt();
        ASSERT_TRUE(f.until([&] { return f.s().ispicking == 0; }, 2000));
        f.step(2);
    }
}

// The chooser's controls stand inside it, none over another, each under its
// own title.
TEST_F(AutoPlayTest, TheChoosersControlsStandInItUnderTheirTitles) {
    f.press(obj::AutoPlay);
    f.step();
    const rt::Instance::Box box = f.g().first(obj::AutoBox)->box();
    std::vector<rt::Instance::Box> controls;
    for (rt::ObjectId id : {obj::AutoGames, obj::AutoStop, obj::AutoGo, obj::AutoCancel}) {
        const rt::Instance::Box b = f.g().first(id)->box();
        EXPECT_TRUE(b.left >= box.left && b.right <= box.right && b.top >= box.top && b.bottom <= box.bottom) << id;
        for (const rt::Instance::Box& o : controls)
            EXPECT_TRUE(b.right <= o.left || o.right <= b.left || b.bottom <= o.top || o.bottom <= b.top) << id;
        controls.push_back(b);
    }
    auto text_at = [&](const std::string& text) {
        for (const rt::DrawCmd& d : f.g().frame().cmds)
            if (d.kind == rt::DrawCmd::Kind::Text && d.text == text) return std::pair{d.x, d.y};
        ADD_FAILURE() << text << " is not drawn";
        return std::pair{0.0, 0.0};
    };
    const struct {
        const char* title;
        rt::ObjectId under;
    } titles[] = {{"GAMES", obj::AutoGames}, {"STOP ON A WIN OF", obj::AutoStop}};
    for (const auto& t : titles) {
        SCOPED_TRACE(t.title);
        const auto [x, y] = text_at(t.title);
        const rt::Instance::Box b = f.g().first(t.under)->box();
        EXPECT_GT(x, b.left);
        EXPECT_LT(x, b.right);
        EXPECT_LT(y, b.top);
        EXPECT_GT(y, box.top);
    }
    EXPECT_LT(text_at("AUTOPLAY").second, text_at("GAMES").second) << "the box's title stands above all";
    for (const char* text : {"AUTOPLAY", "Same marks, same bet. Any touch or key stops it;"}) {
        const auto [x, y] = text_at(text);
        EXPECT_NEAR(x, (box.left + box.right) / 2, 1) << text;
        EXPECT_GT(y, box.top) << text;
        EXPECT_LT(y, box.bottom) << text;
    }
}

// Where each part of the chooser stands from the box's centre: the shade
// over the whole table first, then the box, its title, the two titles over
// their controls, the three lines of the note 22 apart, and the controls.
TEST_F(AutoPlayTest, TheChoosersPartsStandInTheirPlaces) {
    f.press(obj::AutoPlay);
    f.step();
    const rt::Instance* box = f.g().first(obj::AutoBox);
    ASSERT_NE(box, nullptr);
    const std::vector<rt::DrawCmd>& cmds = f.g().frame().cmds;
    const auto shade = std::find_if(cmds.begin(), cmds.end(), [](const rt::DrawCmd& d) {
        return d.kind == rt::DrawCmd::Kind::Rect && d.color.a == 110;
    });
    ASSERT_NE(shade, cmds.end());
    EXPECT_EQ(std::tuple(shade->x, shade->y, shade->x2, shade->y2), std::tuple(0.0, 0.0, 960.0, 640.0));
    const auto box_art = std::find_if(cmds.begin(), cmds.end(), [](const rt::DrawCmd& d) {
        return d.kind == rt::DrawCmd::Kind::Sprite && d.sprite == spr::sAutoBox;
    });
    EXPECT_LT(shade, box_art) << "the shade is under the box";
    const struct {
        const char* text;
        double dx, dy;
    } texts[] = {
        {"AUTOPLAY", 0, -136},
        {"GAMES", -120, -90},
        {"STOP ON A WIN OF", 100, -90},
        {"Same marks, same bet. Any touch or key stops it;", 0, 4},
        {"the game under way plays out. The back key or HOME", 0, 26},
        {"leaves the table and abandons the game under way.", 0, 48},
    };
    for (const auto& t : texts) {
        const auto d = std::find_if(cmds.begin(), cmds.end(), [&](const rt::DrawCmd& c) {
            return c.kind == rt::DrawCmd::Kind::Text && c.text == t.text;
        });
        ASSERT_NE(d, cmds.end()) << t.text;
        EXPECT_EQ(std::pair(d->x - box->x, d->y - box->y), std::pair(t.dx, t.dy)) << t.text;
    }
    const struct {
        rt::ObjectId id;
        double dx, dy;
    } controls[] = {
        {obj::AutoGames, -200, -60}, {obj::AutoStop, 10, -60}, {obj::AutoGo, -170, 80}, {obj::AutoCancel, 10, 80}};
    for (const auto& c : controls) {
        const rt::Instance* in = f.g().first(c.id);
        ASSERT_NE(in, nullptr) << c.id;
        EXPECT_EQ(std::pair(in->x - box->x, in->y - box->y), std::pair(c.dx, c.dy)) << c.id;
    }
}

// The GAMES choice plays exactly the number it shows, and goes round.
TEST_F(AutoPlayTest, EachGamesChoicePlaysTheNumberItShows) {
    const int shown[] = {5, 10, 25, 50, 100};
    for (int choice = 0; choice < 5; ++choice) {
        SCOPED_TRACE(shown[choice]);
        begin(choice);
        EXPECT_EQ(ap().left(), shown[choice]);
        f.step();
        EXPECT_TRUE(f.shows(std::to_string(shown[choice]) + " LEFT"));
        f.press(obj::AutoPlay);  // stopped; the game under way plays out
        ASSERT_TRUE(f.until([&] { return settled_and_idle(); }, 2000));
        f.step(2);
    }
    f.press(obj::AutoPlay);
    const int first = ap().games_choice;
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(f.g().first(obj::AutoGames)->frame(), (first + i) % 5);
        f.press(obj::AutoGames);
    }
    EXPECT_EQ(ap().games_choice, first);  // round again
    f.press(obj::AutoCancel);

    const double before = games();
    begin(2);
    ASSERT_TRUE(f.until([&] { return settled_and_idle(); }, 25 * 2000));
    EXPECT_EQ(games() - before, 25);
}

// Which wins stop it: each case is the same rigged game again and again,
// so the number of games played says whether its win stopped it.
TEST(AutoPlayStop, AWinStopsItOnlyWhenItIsLargeEnough) {
    struct Case {
        const char* what;
        std::vector<int> marks;
        int bet;
        int hits;
        int stop_choice;  // any win, 10 times, 100 times the bet
        double played;    // of the five chosen
    };
    const Case cases[] = {
        {"a loss never stops it", {1, 2}, 1, 0, 0, 5},
        {"any win stops it", {1, 2, 3}, 1, 2, 0, 1},
        {"3 times the bet is not 10", {1, 2, 3}, 1, 2, 1, 5},
        {"exactly 10 times the bet", {1, 2}, 1, 2, 1, 1},
        {"exactly 10 times a bet of 2", {1, 2}, 2, 2, 1, 1},
        {"3 coins a coin on a bet of 2 is not 10 times", {1, 2, 3}, 2, 2, 1, 5},
        {"80 times the bet stops it at 10", {1, 2, 3, 4, 5}, 1, 5, 1, 1},
        {"80 times the bet is not 100", {1, 2, 3, 4, 5}, 1, 5, 2, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameFixture f;
        f.to_table();
        while (f.s().speedpick != 3) f.press(obj::SpeedPick);
        while (f.s().bet < c.bet) f.press(obj::BetOne);
        for (int k : c.marks) f.press(obj::normal(k));
        // Five games of the same draw: eggs on 30 to 32, the first `hits`
        // marks, and the rest from 40 up.
        for (int game = 0; game < 5; ++game) {
            for (int v : {30, 31, 32}) f.g().random().rig(v);
            for (int i = 0; i < c.hits; ++i) f.g().random().rig(c.marks[static_cast<std::size_t>(i)]);
            for (int v = 40; v < 60 - c.hits; ++v) f.g().random().rig(v);
        }
        AutoPlay& ap = *auto_play(f.g());
        f.press(obj::AutoPlay);
        while (ap.games_choice != 0) f.press(obj::AutoGames);
        while (ap.stop_choice != c.stop_choice) f.press(obj::AutoStop);
        f.press(obj::AutoGo);
        ASSERT_TRUE(f.until([&] { return f.s().ispicking == 0 && !ap.running(); }, 10000));
        EXPECT_EQ(f.s().wins + f.s().losses, c.played);
    }
}

// The balance that needs no top-up is $6.00 and more: autoplay begins on
// exactly $6.00 and plays a game that leaves exactly $6.00 behind another.
TEST(AutoPlayBalance, SixDollarsIsEnoughAndACentLessIsNot) {
    struct Case {
        double credit;
        bool begins;
        double played;
        double left;
    };
    const Case cases[] = {
        {6.00, true, 1, 5.99},
        {5.99, false, 0, 5.99},
        {6.01, true, 2, 5.99},
        {6.02, true, 3, 5.99},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.credit);
        GameFixture f;
        f.to_table();
        while (f.s().speedpick != 3) f.press(obj::SpeedPick);
        f.mark({1, 2});
        f.s().credit = c.credit;
        for (int game = 0; game < 5; ++game)
            for (int v = 40; v < 63; ++v) f.g().random().rig(v);  // eggs and a draw that hit nothing
        f.step();
        EXPECT_EQ(f.g().first(obj::AutoPlay)->frame(), c.begins ? 0 : 1);
        f.press(obj::AutoPlay);
        ASSERT_EQ(f.g().count(obj::AutoBox), c.begins ? 1 : 0);
        if (c.begins) {
            AutoPlay& ap = *auto_play(f.g());
            while (ap.games_choice != 4) f.press(obj::AutoGames);
            f.press(obj::AutoGo);
            ASSERT_TRUE(f.until([&] { return f.s().ispicking == 0 && !ap.running(); }, 10000));
        }
        EXPECT_EQ(f.s().wins + f.s().losses, c.played);
        EXPECT_NEAR(f.s().credit, c.left, 1e-9);
    }
}

}  // namespace
}  // namespace keno::test
