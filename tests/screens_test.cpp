// The title menu, the statistics screen, the help screen and the rating prompt.
//
// | behaviour                                   | edges                                              |
// |---------------------------------------------|----------------------------------------------------|
// | the title's buttons show their settings     | each coin, theme and music choice                  |
// | the title's buttons in their places         | the four settings in one row, INFO and WEBSITE     |
// | the ways between the screens                | each screen's way back, the back key               |
// | the arrows between screens                  | PLAY and GO glow, the others rest on their frame 0 |
// | the statistics' figures                     | a fresh book, shares rounded, a book with counts   |
// |                                             | but no games (damaged) shows 0%, never a division  |
// | the welcome box                             | its title and lines where they stand, in the box   |
// | the rating prompt                           | modal; its lines and their places; YES opens the   |
// |                                             | platform's store with a click, NO only closes it   |
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <tuple>

#include "assets/manifest.hpp"
#include "tests/game_fixture.hpp"

namespace keno::test {
namespace {

using Sounds = std::vector<std::string>;

// Each row starts a game from its own settings text and presses nothing, so the frames show that
// the buttons take their look from the saved preferences. The denominations 1, 5, 10, 25 and 50
// give De1 the frames 0 to 4, in that order.
TEST(TitleMenu, ButtonsShowTheirSettings) {
    struct Case {
        const char* prefs;
        // Expected frame numbers, not settings. Of Classic and Nightmoor the selected theme's
        // button has frame 1 and the other 0, while Music has 0 for music=1 and 1 for music=2.
        int de1, classic, nightmoor, music;
    };
    // The last three rows leave out theme and music yet expect the frames of the first row, which
    // also pins the defaults: theme 1 and music 1.
    for (const Case c : {Case{"denom=1\ntheme=1\nmusic=1", 0, 1, 0, 0},
                         {"denom=5\ntheme=2\nmusic=2", 1, 0, 1, 1},
                         {"denom=10", 2, 1, 0, 0},
                         {"denom=25", 3, 1, 0, 0},
                         {"denom=50", 4, 1, 0, 0}}) {
        GameFixture f(std::string("[prefs]\n") + c.prefs + "\n");
        f.step();
        EXPECT_EQ(f.g().first(obj::De1)->frame(), c.de1) << c.prefs;
        EXPECT_EQ(f.g().first(obj::Classic)->frame(), c.classic) << c.prefs;
        EXPECT_EQ(f.g().first(obj::Nightmoor)->frame(), c.nightmoor) << c.prefs;
        EXPECT_EQ(f.g().first(obj::Music)->frame(), c.music) << c.prefs;
    }
}

// The title's places: PLAY under the bonus text, the four settings in one
// row at 380, INFO and WEBSITE in a row under them.
TEST(TitleMenu, EachButtonInItsPlace) {
    GameFixture f("[prefs]\nfirstlaunch=1\n");
    f.step();
    const struct {
        rt::ObjectId id;
        double x, y;
    } places[] = {{obj::BonusText, 370, 140}, {obj::Play, 380, 220},  {obj::De1, 120, 380},  {obj::Classic, 310, 380},
                  {obj::Nightmoor, 490, 380}, {obj::Music, 680, 380}, {obj::Info, 300, 480}, {obj::Website, 500, 480}};
    for (const auto& p : places) {
        const rt::Instance* in = f.g().first_any(p.id);
        ASSERT_NE(in, nullptr) << f.g().def().objects[p.id].name;
        EXPECT_EQ(std::pair(in->x, in->y), std::pair(p.x, p.y)) << f.g().def().objects[p.id].name;
    }
}

// Each case compares what the presses started, what still plays afterwards, the settings in memory
// and the same settings in the file. A mistake in one of these can leave the others right, so they
// are checked apart.
TEST(TitleMenu, ThemeAndMusic) {
    struct Case {
        const char* name;
        const char* prefs;
        std::vector<rt::ObjectId> presses;
        // The order counts: the click comes before the track that the press starts, and a press
        // that switches music off adds a click and no track.
        Sounds clicks_and_tracks;  // started by the presses
        Sounds playing;
        int theme, music;
    };
    const Case cases[] = {
        {"selected theme again", "music=1\ntheme=1", {obj::Classic}, {}, {"BackgroundMusic1"}, 1, 1},
        {"to Nightmoor with music",
         "music=1\ntheme=1",
         {obj::Nightmoor},
         {"MenuSelect", "BackgroundMusic2"},
         {"BackgroundMusic2"},
         2,
         1},
        {"there and back",
         "music=1\ntheme=1",
         {obj::Nightmoor, obj::Classic},
         {"MenuSelect", "BackgroundMusic2", "MenuSelect", "BackgroundMusic1"},
         {"BackgroundMusic1"},
         1,
         1},
        {"theme switch with music off", "music=2\ntheme=1", {obj::Nightmoor}, {"MenuSelect"}, {}, 2, 2},
        {"music off", "music=1\ntheme=2", {obj::Music}, {"MenuSelect"}, {}, 2, 2},
        {"music off and on",
         "music=1\ntheme=2",
         {obj::Music, obj::Music},
         {"MenuSelect", "MenuSelect", "BackgroundMusic2"},
         {"BackgroundMusic2"},
         2,
         1},
    };
    for (const Case& c : cases) {
        GameFixture f(std::string("[prefs]\n") + c.prefs + "\n");
        // The result is dropped on purpose. Reading the sounds empties the record, so the later
        // call returns just what the presses started; otherwise the title's opening track would
        // turn up in the first case, which expects an empty list.
        f.sounds();
        // Counted after start-up, so that a write made while launching is not taken for one made
        // by a press.
        const int writes = f.saves();
        for (rt::ObjectId b : c.presses) f.press(b);
        // Ten more steps run before the checks, so a track that started again or stopped late
        // would show as well.
        f.step(10);
        EXPECT_EQ(f.sounds(), c.clicks_and_tracks) << c.name;
        EXPECT_EQ(f.playing(), c.playing) << c.name;
        EXPECT_EQ(f.s().theme, c.theme) << c.name;
        EXPECT_EQ(f.s().music, c.music) << c.name;
        EXPECT_EQ(ini_value(f.file(), "prefs", "theme"), c.theme) << c.name;
        EXPECT_EQ(ini_value(f.file(), "prefs", "music"), c.music) << c.name;
        // Pressing the theme that is already selected is the one case without a sound, and it must
        // not write the file either.
        if (c.clicks_and_tracks.empty()) {
            EXPECT_EQ(f.saves(), writes) << c.name;
        }
    }
}

// Starting at 50 makes the first press test the wrap back to 1; five presses then end at 50 again,
// which is frame 4. Each value is read from memory and from the file, so every press has to save.
TEST(TitleMenu, TheDenominationCycles) {
    GameFixture f("[prefs]\ndenom=50\n");
    const int cycle[] = {1, 5, 10, 25, 50};
    for (int expected : cycle) {
        f.press(obj::De1);
        EXPECT_EQ(f.s().denom, expected);
        EXPECT_EQ(ini_value(f.file(), "prefs", "denom"), expected);
    }
    EXPECT_EQ(f.g().first(obj::De1)->frame(), 4);
    // An edited value outside the cycle (it cannot come from the file, which
    // start-up normalises) only clicks.
    f.s().denom = 3;
    // Empties the record of the five clicks above, so that the last check sees the click of the
    // next press alone.
    f.sounds();
    const int writes = f.saves();
    f.press(obj::De1);
    EXPECT_EQ(f.s().denom, 3);
    EXPECT_EQ(f.saves(), writes);
    EXPECT_EQ(f.sounds(), Sounds{"MenuSelect"});
}

// The whole list of opened addresses is compared, so opening it twice would fail too. The room
// check shows that the press does not leave the title.
TEST(TitleMenu, WebsiteOpensTheMakersAddress) {
    GameFixture f;
    f.press(obj::Website);
    EXPECT_EQ(f.platform().opened, std::vector<std::string>{"https://www.ugmarok-games.example/"});
    EXPECT_EQ(f.g().room_name(), "GameStart");
}

// The first text that says `text` in the latest frame: a pointer into the
// frame's commands (null when none does), or a copy (an empty command).
const rt::DrawCmd* find_text(GameFixture& f, const std::string& text) {
    for (const rt::DrawCmd& c : f.g().frame().cmds)
        if (c.kind == rt::DrawCmd::Kind::Text && c.text == text) return &c;
    return nullptr;
}
rt::DrawCmd text_cmd(GameFixture& f, const std::string& text) {
    const rt::DrawCmd* c = find_text(f, text);
    return c ? *c : rt::DrawCmd{};
}

// The arrows that lead on (PLAY on the title, GO on the statistics) glow
// through their frames; the others rest on their first frame, however long
// the screen stays.
TEST(NavButtons, TheArrowsOnGlowAndTheOthersRest) {
    struct Case {
        const char* what;
        std::vector<rt::ObjectId> way;  // pressed from the title
        rt::ObjectId button;
        bool glows;
    };
    const Case cases[] = {
        {"PLAY", {}, obj::Play, true},
        {"INFO", {}, obj::Info, false},
        {"GO", {obj::Play}, obj::Go, true},
        {"the statistics' RETURN", {obj::Play}, obj::Return, false},
        {"ODDS", {obj::Info}, obj::OddsButton, false},
        {"HISTORY", {obj::Info}, obj::HistoryButton, false},
        {"the odds' RETURN", {obj::Info, obj::OddsButton}, obj::OddsReturn, false},
        {"the history's RETURN", {obj::Info, obj::HistoryButton}, obj::HistoryReturn, false},
    };
    for (const Case& c : cases) {
        GameFixture f("[prefs]\nfirstlaunch=1\n");
        for (rt::ObjectId o : c.way) f.press(o);
        std::set<int> frames;
        for (int i = 0; i < 120; ++i) {
            f.step();
            const rt::Instance* b = f.g().first_any(c.button);
            ASSERT_NE(b, nullptr) << c.what;
            frames.insert(b->frame());
        }
        if (c.glows)
            EXPECT_GT(frames.size(), 1u) << c.what;
        else
            EXPECT_EQ(frames, std::set<int>{0}) << c.what;
    }
    GameFixture f("[prefs]\nfirstlaunch=1\n");
    f.to_table();
    f.step(120);
    EXPECT_EQ(f.g().first_any(obj::HomeButton)->frame(), 0);
}

// One game walks through all the screens, and each leg starts from the title because Info and Play
// are pressed there. Help and statistics are each left once by their Return button and once by the
// back key, since the two ways out are separate inputs.
TEST(ScreenFlow, EveryScreenLeadsBack) {
    GameFixture f;
    f.press(obj::Info);
    EXPECT_EQ(f.g().room_name(), "HelpRoom");
    f.press(obj::Return);
    EXPECT_EQ(f.g().room_name(), "GameStart");
    f.press(obj::Info);
    // A bet set by hand while the help screen is open: going back to the title must clear it to 0.
    f.s().bet = 3;
    f.back();
    EXPECT_EQ(f.g().room_name(), "GameStart");
    EXPECT_EQ(f.s().bet, 0);
    f.press(obj::Play);
    EXPECT_EQ(f.g().room_name(), "StatsRoom");
    f.press(obj::Return);
    EXPECT_EQ(f.g().room_name(), "GameStart");
    f.press(obj::Play);
    f.back();
    EXPECT_EQ(f.g().room_name(), "GameStart");
    f.to_table();
    f.back();
    EXPECT_EQ(f.g().room_name(), "GameStart");
    // The back key pressed on the title itself ends the program, as NoOnlyClosesIt shows, so this
    // check proves that none of the presses above was passed on to the title.
    EXPECT_FALSE(f.g().ended());
}

TEST(HelpScreen, ShowsThePageWithItsQuotedWords) {
    GameFixture f;
    f.press(obj::Info);
    const std::vector<std::string> t = f.texts();
    // An ASSERT, because the checks below index the texts and their colours up to 10 and must not
    // run on a shorter page.
    ASSERT_EQ(t.size(), 11u);
    EXPECT_EQ(t[0], "GAME HELP & RULES");
    std::string all;
    // The texts are joined so that a word may stand in any of them. The newline keeps the end of
    // one text and the start of the next from forming a word that is on neither.
    for (const std::string& s : t) all += s + "\n";
    for (const char* w : {"PLACE A BET", "MARK", "START", "EGG HIT BONUS", "x4", "x8", "Nightmoor"})
        EXPECT_NE(all.find(w), std::string::npos) << w;
    // Paragraph 2 stands out in light yellow; the others share one colour.
    std::vector<rt::Color> colours;
    // Text commands are taken in drawing order, so position 1 is the first line below the heading
    // and serves as the reference colour.
    for (const rt::DrawCmd& c : f.g().frame().cmds)
        if (c.kind == rt::DrawCmd::Kind::Text) colours.push_back(c.color);
    auto same = [](rt::Color a, rt::Color b) { return a.r == b.r && a.g == b.g && a.b == b.b; };
    // Paragraph 2 is the texts 4 to 6. The heading at position 0 is in neither loop, so its colour
    // is left open.
    for (int i = 4; i <= 6; ++i) EXPECT_FALSE(same(colours[i], colours[1])) << i;
    for (int i : {2, 3, 7, 8, 9, 10}) EXPECT_TRUE(same(colours[i], colours[1])) << i;
}

// The right-hand figure of a statistics row, by its label.
std::string right_figure(GameFixture& f, const std::string& label) {
    const std::vector<std::string> t = f.texts();
    for (std::size_t i = 1; i < t.size(); ++i)
        if (t[i] == label) return t[i - 1];
    return "<none>";
}
// The mirror of right_figure: here the figure is drawn just after its label. Asking for the wrong
// side returns the neighbouring text, not an error.
std::string left_figure(GameFixture& f, const std::string& label) {
    const std::vector<std::string> t = f.texts();
    // Written as i + 1 < size so that an empty list ends the loop at once; size() - 1 would wrap
    // round to a huge number.
    for (std::size_t i = 0; i + 1 < t.size(); ++i)
        if (t[i] == label) return t[i + 1];
    return "<none>";
}

TEST(StatsScreen, AFreshBookAndTheStartingGift) {
    GameFixture f;
    f.press(obj::Play);
    EXPECT_TRUE(f.shows("CURRENT CREDIT"));
    EXPECT_TRUE(f.shows("$100"));
    EXPECT_TRUE(f.shows("Welcome to UGMAROK KENO!"));
    EXPECT_TRUE(f.shows("the ancient one will grant you more!"));
    EXPECT_EQ(ini_value(f.file(), "fakemoney", "credit"), 100);
    EXPECT_EQ(ini_value(f.file(), "prefs", "firstlaunch"), 1);
    for (const char* label : {"WIN PERCENT:", "ZERO HITS:"}) EXPECT_EQ(left_figure(f, label), "0%") << label;
    for (const char* label : {"WIN/LOSS:", "BEST JACKPOT:", "2 SPOT W/L: ", "10 SPOT W/L: "})
        EXPECT_EQ(left_figure(f, label), "$0") << label;
    for (const char* label : {":BONUS PERCENT", ":MARK 10 NO WIN", ":MARK 10 HIT 0", ":MARK 10 HIT 10"})
        EXPECT_EQ(right_figure(f, label), "0%") << label;
    EXPECT_EQ(right_figure(f, ":BONUS LOSSES"), "0");
    // A touch beside the box leaves it; a touch on it removes it.
    f.touch(480, 600);
    EXPECT_EQ(f.g().count(obj::MessageBox), 1);
    // The box's words in their places, across the screen's middle (480,
    // 320): the title, then the lines under it, 26 apart.
    struct Place {
        const char* text;
        double x, y;
    };
    for (const Place p :
         {Place{"Welcome to UGMAROK KENO!", 480, 250}, {"the ancient one will grant you more!", 480, 300 + 3 * 26}}) {
        const rt::DrawCmd c = text_cmd(f, p.text);
        EXPECT_EQ(c.x, p.x) << p.text;
        EXPECT_EQ(c.y, p.y) << p.text;
    }
    // Over the box's own picture, drawn at its place.
    const rt::Instance* box = f.g().first(obj::MessageBox);
    const auto& cmds = f.g().frame().cmds;
    const auto art = std::find_if(cmds.begin(), cmds.end(), [](const rt::DrawCmd& d) {
        return d.kind == rt::DrawCmd::Kind::Sprite && d.sprite == spr::sMessageBox;
    });
    ASSERT_NE(art, cmds.end());
    EXPECT_EQ(std::pair(art->x, art->y), std::pair(box->x, box->y));
    const rt::DrawCmd* title = find_text(f, "Welcome to UGMAROK KENO!");
    ASSERT_NE(title, nullptr);
    EXPECT_LT(&*art, title) << "the words over the picture";
    f.touch(480, 340);
    EXPECT_EQ(f.g().count(obj::MessageBox), 0);
    // Back again: no box, the balance untouched.
    f.s().credit = 55;
    f.press(obj::Return);
    f.press(obj::Play);
    EXPECT_EQ(f.g().count(obj::MessageBox), 0);
    EXPECT_EQ(f.s().credit, 55);
}

TEST(StatsScreen, PercentagesAndMoney) {
    struct Case {
        const char* book;
        std::vector<std::pair<std::string, std::string>> left, right;
    };
    const Case cases[] = {
        // A damaged book with counts but no games: every share is 0%.
        {"[fakemoney]\nwins=0\nlosses=0\nzerohits=2\nbonuswins=1\n[stats]\nball10games=0\nball10h0=1\nball10h5=2\n",
         {{"WIN PERCENT:", "0%"}, {"ZERO HITS:", "0%"}},
         {{":BONUS PERCENT", "0%"}, {":MARK 10 HIT 0", "0%"}, {":MARK 10 HIT 5", "0%"}, {":MARK 10 NO WIN", "0%"}}},
        {"[fakemoney]\nwins=3\nlosses=0\noverall=-12\nbestwin=12.5\n",
         {{"WIN PERCENT:", "100%"}, {"WIN/LOSS:", "$-12"}, {"BEST JACKPOT:", "$12.50"}},
         {}},
        {"[fakemoney]\nwins=1\nlosses=3\nzerohits=1\n[stats]\nball10games=4\nball10h0=1\nball10h5=1\nball10h9=1\n",
         {{"WIN PERCENT:", "25%"}, {"ZERO HITS:", "25%"}},
         {{":MARK 10 NO WIN", "50%"},
          {":MARK 10 HIT 0", "25%"},
          {":MARK 10 HIT 5", "25%"},
          {":MARK 10 HIT 9", "25%"},
          {":MARK 10 HIT 4", "0%"},
          {":MARK 10 HIT 10", "0%"}}},
        {"[fakemoney]\nwins=2\nlosses=1\nbonuswins=1\nbonus8=1\nbonuslosses=2\n",
         {{"WIN PERCENT:", "66.67%"}},
         {{":BONUS PERCENT", "33.33%"}, {":BONUS WINS 8X", "1"}, {":BONUS LOSSES", "2"}}},
        // Shares of 160 games that are exactly half a hundredth round up
        // (23/160 is 14.375%); every figure of the book differs, so each row
        // shows its own.
        {"[fakemoney]\nwins=23\nlosses=137\nzerohits=7\nbonuswins=1\nbonuslosses=5\nbonus4=3\nbonus8=2\n"
         "overall=-3.5\nbestwin=1.25\n[stats]\nball2=2.5\nball3=-3\nball4=4.25\nball5=5\nball6=-6.75\n"
         "ball7=7\nball8=8.5\nball9=9\nball10=-10.25\nball10games=160\nball10h0=7\nball10h4=1\nball10h5=2\n"
         "ball10h6=3\nball10h7=4\nball10h8=5\nball10h9=6\nball10h10=8\n",
         {{"WIN PERCENT:", "14.38%"},
          {"ZERO HITS:", "4.38%"},
          {"WIN/LOSS:", "$-3.50"},
          {"BEST JACKPOT:", "$1.25"},
          {"2 SPOT W/L: ", "$2.50"},
          {"3 SPOT W/L: ", "$-3"},
          {"4 SPOT W/L: ", "$4.25"},
          {"5 SPOT W/L: ", "$5"},
          {"6 SPOT W/L: ", "$-6.75"},
          {"7 SPOT W/L: ", "$7"},
          {"8 SPOT W/L: ", "$8.50"},
          {"9 SPOT W/L: ", "$9"},
          {"10 SPOT W/L: ", "$-10.25"}},
         {{":BONUS PERCENT", "0.63%"},
          {":BONUS LOSSES", "5"},
          {":BONUS WINS 4X", "3"},
          {":BONUS WINS 8X", "2"},
          {":MARK 10 NO WIN", "81.88%"},
          {":MARK 10 HIT 0", "4.38%"},
          {":MARK 10 HIT 4", "0.63%"},
          {":MARK 10 HIT 5", "1.25%"},
          {":MARK 10 HIT 6", "1.88%"},
          {":MARK 10 HIT 7", "2.50%"},
          {":MARK 10 HIT 8", "3.13%"},
          {":MARK 10 HIT 9", "3.75%"},
          {":MARK 10 HIT 10", "5%"}}},
    };
    for (const Case& c : cases) {
        GameFixture f(std::string("[prefs]\nfirstlaunch=1\n") + c.book);
        f.press(obj::Play);
        for (const auto& [label, figure] : c.left) EXPECT_EQ(left_figure(f, label), figure) << label;
        for (const auto& [label, figure] : c.right) EXPECT_EQ(right_figure(f, label), figure) << label;
    }
}

// The second game has no settings, so it also shows that the default theme gives background 1.
TEST(StatsScreen, TheBackgroundFollowsTheTheme) {
    GameFixture night("[prefs]\ntheme=2\n");
    night.press(obj::Play);
    EXPECT_EQ(night.g().background(), 2);
    GameFixture day;
    day.press(obj::Play);
    EXPECT_EQ(day.g().background(), 1);
}

// Holds the game by pointer, since it can be built only once the platform is known and one test
// opens several in turn.
class RatingPrompt : public ::testing::Test {
protected:
    std::unique_ptr<GameFixture> f;
    // Starts a game on the title with firstlaunch=4 and waits until the prompt is up; the tests
    // rely on it being open when this returns.
    void open(int platform) {
        f = std::make_unique<GameFixture>("[prefs]\nfirstlaunch=4\n", 1, platform);
        f->step(30);
        ASSERT_EQ(f->g().count(obj::MessageBox2), 1);
    }
};

TEST_F(RatingPrompt, IsModal) {
    open(0);
    EXPECT_EQ(f->g().count(obj::YesButton), 1);
    EXPECT_EQ(f->g().count(obj::NoButton), 1);
    EXPECT_EQ(f->g().first(obj::YesButton)->x, 600);
    EXPECT_EQ(f->g().first(obj::YesButton)->y, 305);
    EXPECT_EQ(f->g().first(obj::NoButton)->x, 720);
    EXPECT_EQ(f->g().first(obj::NoButton)->y, 305);
    // Each button's word over the middle of its picture, wherever its origin is.
    for (const auto& [button, word] : {std::pair{obj::YesButton, "YES"}, std::pair{obj::NoButton, "NO"}}) {
        const rt::Instance* b = f->g().first(button);
        const rt::DrawCmd c = text_cmd(*f, word);
        EXPECT_EQ(c.x, b->x) << word;
        EXPECT_EQ(c.y, (b->box().top + b->box().bottom) / 2 - 11) << word;
    }
    EXPECT_EQ(f->g().count(obj::Play), 0);  // inactive
    EXPECT_TRUE(f->shows("RATE UGMAROK KENO"));
    EXPECT_TRUE(f->shows("Would you like to Rate this game?"));
    EXPECT_FALSE(f->shows("Ugmarok Keno (c) 2026 Ugmarok Games. All rights reserved."));
    f->press(obj::Play);
    f->press(obj::Music);
    f->back();
    EXPECT_EQ(f->g().room_name(), "GameStart");
    EXPECT_FALSE(f->g().ended());
    EXPECT_EQ(f->s().music, 1);
    f->press(obj::MessageBox2);  // the box itself takes no press
    EXPECT_EQ(f->g().count(obj::MessageBox2), 1);
}

TEST_F(RatingPrompt, SaysTheSameSevenLinesOnEveryPlatform) {
    const std::vector<std::string> message = {
        "We would greatly appreciate it if you", "could Rate and/or Review", "Ugmarok Keno on the App Store.",
        "Either way you will not be prompted",   "anymore for a Rating.",    "",
        "Would you like to Rate this game?",
    };
    for (int platform : {0, 3, 4, 7, 9}) {
        open(platform);
        // The title, then the message line by line, each its own text.
        const std::vector<std::string> t = f->texts();
        const auto title = std::find(t.begin(), t.end(), "RATE UGMAROK KENO");
        ASSERT_NE(title, t.end()) << "platform " << platform;
        ASSERT_GE(t.end() - title, 8) << "platform " << platform;
        EXPECT_EQ(std::vector<std::string>(title + 1, title + 8), message) << "platform " << platform;
    }
    // The title screen steps back under a shade over the whole of it.
    const auto& cmds = f->g().frame().cmds;
    EXPECT_EQ(std::count_if(cmds.begin(), cmds.end(),
                            [](const rt::DrawCmd& d) {
                                return d.kind == rt::DrawCmd::Kind::Rect &&
                                       std::tuple(d.x, d.y, d.x2, d.y2) == std::tuple(0.0, 0.0, 960.0, 640.0) &&
                                       d.color == rt::Color{4, 10, 8, 215};
                            }),
              1);
    // The title above the box's place, the lines under it 25 apart.
    const rt::Instance* box = f->g().first_any(obj::MessageBox2);
    const rt::DrawCmd title = text_cmd(*f, "RATE UGMAROK KENO");
    EXPECT_EQ(title.x, box->x);
    EXPECT_EQ(title.y, box->y - 22);
    for (std::size_t i = 0; i < message.size(); ++i) {
        if (message[i].empty()) continue;
        const rt::DrawCmd line = text_cmd(*f, message[i]);
        EXPECT_EQ(line.x, box->x) << message[i];
        EXPECT_EQ(line.y, box->y + 20 + 25 * static_cast<double>(i)) << message[i];
    }
}

TEST_F(RatingPrompt, YesOpensTheStoreOfThePlatform) {
    struct Case {
        int platform;
        std::vector<std::string> opened;
    };
    const Case cases[] = {
        {3, {"https://apps.store.example/ios/ugmarok-keno"}},
        {4, {"https://apps.store.example/android/com.ugmarok.keno"}},
        {7, {"https://apps.store.example/windowsphone/ugmarok-keno"}},
        {9, {"https://apps.store.example/windows8/ugmarok-keno"}},
        {0, {}},
    };
    for (const Case& c : cases) {
        open(c.platform);
        f->sounds();
        f->press(obj::YesButton);
        EXPECT_EQ(f->sounds(), Sounds{"MenuSelect"}) << "platform " << c.platform;
        EXPECT_EQ(f->platform().opened, c.opened) << "platform " << c.platform;
        EXPECT_EQ(f->g().count(obj::MessageBox2) + f->g().count(obj::YesButton) + f->g().count(obj::NoButton), 0);
        EXPECT_EQ(f->g().count(obj::Play), 1);
    }
}

// Platform 4 has a store address, so an empty list here is due to the answer No and not to a
// missing address.
TEST_F(RatingPrompt, NoOnlyClosesIt) {
    open(4);
    f->sounds();
    f->press(obj::NoButton);
    EXPECT_EQ(f->sounds(), Sounds{"MenuSelect"});
    EXPECT_TRUE(f->platform().opened.empty());
    EXPECT_EQ(f->g().count(obj::MessageBox2), 0);
    // The same two inputs that did nothing under the open prompt now work: Music switches to 2 and
    // the back key ends the program.
    f->press(obj::Music);
    EXPECT_EQ(f->s().music, 2);
    f->back();
    EXPECT_TRUE(f->g().ended());
}

TEST(RatingPromptTimer, LeavingTheTitleFirstLosesItForGood) {
    GameFixture f("[prefs]\nfirstlaunch=4\n");
    f.press(obj::Play);
    f.press(obj::Return);
    // Twice the 30 steps after which the prompt is up in RatingPrompt::open, so a prompt that was
    // merely late would be caught.
    f.step(60);
    EXPECT_EQ(f.g().count(obj::MessageBox2), 0);
    // Losing it has to outlast the session, so the game is started again and given the same time
    // on the title.
    f.relaunch();
    f.step(60);
    EXPECT_EQ(f.g().count(obj::MessageBox2), 0);
}

}  // namespace
}  // namespace keno::test
