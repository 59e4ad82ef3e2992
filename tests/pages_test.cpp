// The odds and draw history pages off the help screen, and the celebration
// of a win on the table.
//
// | the history page                  | edges                                                  |
// |-----------------------------------|--------------------------------------------------------|
// | the board of counts, the ranking  | counts of 0 to 3; halves and odd and even              |
// | the last five draws, latest first | 0, 1, 4, 5 and 6 games kept: min(n, 5) rows, in order, |
// |                                   | the oldest beyond five left out                        |
// | CLEAR asks first                  | back and NO keep it; YES empties it                    |
// | MY GAMES, ten games a page        | 0, 1, 10, 11, 20 and 21 games: 1, 1, 1, 2, 2, 3 pages; |
// |                                   | the arrows only with more than one page; the previous  |
// |                                   | arrow off on the first page, the next one off on the   |
// |                                   | last, where a press on it is refused silently          |
// |                                   | the rows of the last page: the oldest, as many as left |
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <tuple>

#include "core/own_games.hpp"
#include "screens/own_games_page.hpp"

#include "assets/manifest.hpp"
#include "core/odds.hpp"
#include "core/text.hpp"
#include "screens/controller_history.hpp"
#include "screens/controller_odds.hpp"
#include "table/controller_game.hpp"
#include "table/win_burst.hpp"
#include "tests/game_fixture.hpp"

namespace keno::test {
namespace {

using Texts = std::vector<std::string>;

bool has(const Texts& texts, const std::string& t) { return std::find(texts.begin(), texts.end(), t) != texts.end(); }

TEST(HelpScreen, TheNewButtonsStandClearOfThePage) {
    GameFixture f;
    f.press(obj::Info);
    double lowest = 0;
    for (const rt::DrawCmd& c : f.g().frame().cmds)
        if (c.kind == rt::DrawCmd::Kind::Text) lowest = std::max(lowest, c.y);
    for (rt::ObjectId b : {obj::OddsButton, obj::HistoryButton}) {
        const rt::Instance::Box box = f.g().first(b)->box();
        EXPECT_GT(box.top, lowest + font_def(font::Body).size) << f.g().def().objects[b].name;
        EXPECT_FALSE(f.g().first(b)->overlaps(*f.g().first(obj::Return)));
    }
}

// The help page's title, its paragraphs 30 a line and 40 apart from 110
// down, and its six pictures in the margins beside them.
TEST(HelpScreen, TheParagraphsAndPicturesInTheirPlaces) {
    GameFixture f;
    f.press(obj::Info);
    std::vector<std::tuple<int, double, double>> pictures;
    std::vector<double> lines;
    for (const rt::DrawCmd& c : f.g().frame().cmds) {
        if (c.kind == rt::DrawCmd::Kind::Sprite && c.sprite == spr::sHelpArt) pictures.emplace_back(c.frame, c.x, c.y);
        if (c.kind == rt::DrawCmd::Kind::Text) {
            EXPECT_EQ(c.x, 480) << c.text;
            lines.push_back(c.y);
        }
    }
    EXPECT_EQ(pictures, (std::vector<std::tuple<int, double, double>>{
                            {0, 36, 92}, {2, 828, 92}, {1, 36, 232}, {4, 828, 232}, {5, 36, 372}, {3, 830, 362}}));
    // The title, then three paragraphs of 3, 3 and 4 lines.
    EXPECT_EQ(lines, (std::vector<double>{30, 110, 140, 170, 240, 270, 300, 370, 400, 430, 460}));
}

// The odds page's columns: each row's hits, chance and share right-aligned
// on their column and its pay centred on its own, 25 apart under the
// headers; the returns in their box on the right.
TEST(OddsPage, TheColumnsAndRowsInTheirPlaces) {
    GameFixture f;
    f.press(obj::Info);
    f.press(obj::OddsButton);
    const Odds o = odds(10);
    std::vector<const rt::DrawCmd*> texts;
    bool box = false;
    for (const rt::DrawCmd& c : f.g().frame().cmds) {
        if (c.kind == rt::DrawCmd::Kind::Text) texts.push_back(&c);
        if (c.kind == rt::DrawCmd::Kind::Rect &&
            std::tuple(c.x, c.y, c.x2, c.y2) == std::tuple(640.0, 116.0, 916.0, 470.0))
            box = true;
    }
    EXPECT_TRUE(box) << "the returns' box";
    // The text drawn at (x, y) with its alignment; "" when there is none.
    auto at = [&](double x, double y, rt::Align align) -> std::string {
        for (const rt::DrawCmd* c : texts)
            if (c->x == x && c->y == y && c->align == align) return c->text;
        return "";
    };
    const struct {
        const char* header;
        double x;
        rt::Align align;
    } columns[] = {{"HITS", 150, rt::Align::Right},
                   {"CHANCE", 345, rt::Align::Right},
                   {"PERCENT", 480, rt::Align::Right},
                   {"PAYS PER COIN", 575, rt::Align::Center}};
    for (const auto& col : columns) EXPECT_EQ(at(col.x, 164, col.align), col.header);
    for (std::size_t i = 0; i < o.lines.size(); ++i) {
        const OddsLine& l = o.lines[i];
        const double y = 190 + 25 * static_cast<double>(i);
        const std::string cells[] = {num_text(l.hits), one_in_text(l.chance), chance_percent_text(l.chance),
                                     num_text(l.pays)};
        for (int k = 0; k < 4; ++k) EXPECT_EQ(at(columns[k].x, y, columns[k].align), cells[k]) << "row " << i;
    }
    // The returns' box: each label and its figure, 108 apart; the two returns
    // large, the chance of any win in the figures' face.
    const struct {
        double y;
        std::string figure;
        rt::FontId font;
    } returns[] = {{174, chance_percent_text(o.return_plain), font::Title},
                   {282, chance_percent_text(o.return_eggs), font::Title},
                   {390, one_in_text(o.win_chance) + " (" + chance_percent_text(o.win_chance) + ")", font::Figure}};
    for (const auto& r : returns) {
        EXPECT_EQ(at(778, r.y, rt::Align::Center), r.figure) << r.y;
        for (const rt::DrawCmd* c : texts) {
            if (c->text == r.figure && c->y == r.y) {
                EXPECT_EQ(c->font, r.font) << r.figure;
            }
        }
    }
}

TEST(OddsPage, ShowsTheComputedFiguresOfEachSpotCount) {
    GameFixture f;
    f.press(obj::Info);
    f.sounds();
    const int saves = f.saves();
    f.press(obj::OddsButton);
    ASSERT_EQ(f.g().room_name(), "OddsRoom");
    EXPECT_EQ(f.sounds(), (Texts{"MenuSelect"}));
    auto check = [&](int spots) {
        const Texts t = f.texts();
        EXPECT_TRUE(has(t, num_text(spots) + " SPOTS")) << spots;
        const Odds o = odds(spots);
        for (const OddsLine& l : o.lines) {
            EXPECT_TRUE(has(t, one_in_text(l.chance))) << spots << " spots " << l.hits;
            EXPECT_TRUE(has(t, chance_percent_text(l.chance))) << spots << " spots " << l.hits;
        }
        EXPECT_TRUE(has(t, chance_percent_text(o.return_plain))) << spots;
        EXPECT_TRUE(has(t, chance_percent_text(o.return_eggs))) << spots;
        const auto lines =
            std::count_if(t.begin(), t.end(), [](const std::string& s) { return s.rfind("1 in ", 0) == 0; });
        EXPECT_EQ(lines, spots + 2) << "a line for each of 0 to " << spots << " hits, and any win";
    };
    check(10);
    EXPECT_TRUE(has(f.texts(), "1 in 8911711"));
    EXPECT_EQ(f.g().first(obj::OddsMore)->frame(), 1);
    f.press(obj::OddsMore);  // refused at 10, silently
    EXPECT_TRUE(f.sounds().empty());
    for (int spots = 9; spots >= 2; --spots) {
        f.press(obj::OddsLess);
        EXPECT_EQ(f.sounds(), (Texts{"MenuSelect"}));
        check(spots);
    }
    EXPECT_EQ(f.g().first(obj::OddsLess)->frame(), 1);
    f.press(obj::OddsLess);
    EXPECT_TRUE(f.sounds().empty());
    check(2);
    f.press(obj::OddsMore);
    check(3);
    EXPECT_EQ(f.g().first(obj::OddsLess)->frame(), 0);
    EXPECT_EQ(f.g().first(obj::OddsMore)->frame(), 0);

    // Left by the back key or RETURN, to the help screen; it opens on 10 again.
    f.back();
    EXPECT_EQ(f.g().room_name(), "HelpRoom");
    f.press(obj::OddsButton);
    check(10);
    f.press(obj::OddsReturn);
    EXPECT_EQ(f.g().room_name(), "HelpRoom");
    EXPECT_EQ(f.saves(), saves);
    EXPECT_EQ(f.history_saves(), 0);
}

// Three games with rigged draws, then the history page.
class HistoryPage : public ::testing::Test {
protected:
    GameFixture f{"[prefs]\nfirstlaunch=1\nspeedpick=3\n[fakemoney]\ncredit=50\n"};
    std::vector<std::vector<int>> draws;
    void SetUp() override {
        f.to_table();
        f.mark({1, 2});
        for (int g = 0; g < 3; ++g) {
            for (int v : {71, 72, 73}) f.g().random().rig(v);
            std::vector<int> d;
            for (int i = 0; i < 20; ++i) d.push_back(20 - i + 5 * g);  // 20 down to 1, then 25 to 6, 30 to 11
            for (int v : d) f.g().random().rig(v);
            draws.push_back(d);
            f.play_game();
        }
        f.press(obj::HomeButton);
        f.press(obj::Info);
        f.press(obj::HistoryButton);
        EXPECT_EQ(f.g().room_name(), "HistoryRoom");
        f.sounds();
    }
};

TEST_F(HistoryPage, ShowsTheBoardTheRankingAndTheLastDraws) {
    const Texts t = f.texts();
    EXPECT_TRUE(has(t, "HOW OFTEN EACH NUMBER WAS DRAWN IN THE LAST 3 GAMES"));
    // The draws were 1..20, 6..25 and 11..30: the board's cells read number,
    // then count.
    const auto counts = f.g().history.history().counts();
    EXPECT_EQ(counts[1], 1);
    EXPECT_EQ(counts[6], 2);
    EXPECT_EQ(counts[11], 3);
    EXPECT_EQ(counts[20], 3);
    EXPECT_EQ(counts[25], 2);
    EXPECT_EQ(counts[30], 1);
    EXPECT_EQ(counts[31], 0);
    std::vector<std::string> board;
    bool after_title = false;
    for (const std::string& s : t) {
        if (s == "COLD") break;
        if (after_title) board.push_back(s);
        if (s.rfind("HOW OFTEN", 0) == 0) after_title = true;
    }
    ASSERT_EQ(board.size(), 160u);
    // Each cell's number reads bigger than its count.
    for (const rt::DrawCmd& d : f.g().frame().cmds)
        if (d.kind == rt::DrawCmd::Kind::Text && d.text == "11" && d.x < 590) {
            EXPECT_EQ(d.font, font::Number);
        }
    EXPECT_LT(font_def(font::Label).size, font_def(font::Number).size);
    // The halves and odd and even: 1..30 drawn 60 times in all, none above 40.
    EXPECT_TRUE(has(t, "1-40 100%"));
    EXPECT_TRUE(has(t, "41-80 0%"));
    EXPECT_TRUE(has(t, "ODD 50%"));
    for (int k = 1; k <= 80; ++k) {
        EXPECT_EQ(board[static_cast<std::size_t>(2 * (k - 1))], num_text(k));
        EXPECT_EQ(board[static_cast<std::size_t>(2 * (k - 1) + 1)], num_text(counts[static_cast<std::size_t>(k)]));
    }
    EXPECT_TRUE(has(t, "11 (3)"));
    EXPECT_TRUE(has(t, "31 (0)"));
    EXPECT_TRUE(has(t, "11 12 13 14 15 16 17 18 19 20 21 22 23 24 25 26 27 28 29 30"));  // the latest
    EXPECT_TRUE(has(t, "1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 19 20"));           // the first
}

// The last five draws under the board: as many as there are up to five,
// the latest first; an older one is left out.
TEST(HistoryPageDraws, TheLastFiveDrawsTheLatestFirst) {
    // Game g drew g to g + 19.
    auto row = [](int g) {
        std::string r;
        for (int k = g; k < g + 20; ++k) {
            if (!r.empty()) r += ' ';
            r += num_text(k);
        }
        return r;
    };
    for (int kept : {0, 1, 4, 5, 6}) {
        SCOPED_TRACE(kept);
        GameFixture f{"[prefs]\nfirstlaunch=1\n[fakemoney]\ncredit=50\n"};
        std::string text = "[history]\n";
        for (int g = 1; g <= kept; ++g) {
            text += "game" + std::to_string(g) + "=";
            for (int k = g; k < g + 20; ++k) {
                if (k != g) text += ',';
                text += std::to_string(k);
            }
            text += "\n";
        }
        { std::ofstream(f.dir() + "/history.ini") << text; }
        f.relaunch();
        f.press(obj::Info);
        f.press(obj::HistoryButton);
        ASSERT_EQ(f.g().room_name(), "HistoryRoom");
        std::vector<double> ys;  // where each game's row stands, 0 when it is not shown
        for (int g = 1; g <= kept; ++g) {
            double y = 0;
            for (const rt::DrawCmd& d : f.g().frame().cmds)
                if (d.kind == rt::DrawCmd::Kind::Text && d.text == row(g)) y = d.y;
            ys.push_back(y);
        }
        for (int g = 1; g <= kept; ++g) {
            const bool shown = g > kept - 5;
            EXPECT_EQ(ys[static_cast<std::size_t>(g - 1)] > 0, shown) << "game " << g;
            if (shown && g > 1 && g - 1 > kept - 5) {
                EXPECT_LT(ys[static_cast<std::size_t>(g - 1)], ys[static_cast<std::size_t>(g - 2)])
                    << "game " << g << " stands above the one before it";
            }
        }
    }
}

// CLEAR is offered while either list holds a game: draws without own games
// (a games file lost) or own games without draws.
TEST(HistoryPageClear, OfferedWhileEitherListHoldsAGame) {
    OwnGames one;
    OwnGame g;
    g.time = 1767225600;
    g.coin = 25;
    g.bet = 1;
    g.marks = {1, 2};
    for (int k = 0; k < 20; ++k) g.draw[static_cast<std::size_t>(k)] = 80 - k;
    g.eggs = {79, 40, 41};
    one.add(g);
    const struct {
        const char* what;
        std::string history, games;
        int frame;
    } cases[] = {
        {"neither", "", "", 1},
        {"draws alone", "[history]\ngame1=1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20\n", "", 0},
        {"own games alone", "", one.text(), 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        GameFixture f{"[prefs]\nfirstlaunch=1\n[fakemoney]\ncredit=50\n"};
        if (!c.history.empty()) std::ofstream(f.dir() + "/history.ini") << c.history;
        if (!c.games.empty()) std::ofstream(f.dir() + "/games.ini") << c.games;
        f.relaunch();
        f.press(obj::Info);
        f.press(obj::HistoryButton);
        f.step();
        EXPECT_EQ(f.g().first(obj::HistoryClear)->frame(), c.frame);
    }
}

// MY GAMES: ten a page, and arrows that turn only to a page there is.
TEST(MyGamesPages, TenAPageAndArrowsOnlyWhereThereIsAPage) {
    struct Case {
        int kept, pages;
    };
    for (const Case c : {Case{0, 1}, Case{1, 1}, Case{10, 1}, Case{11, 2}, Case{20, 2}, Case{21, 3}}) {
        SCOPED_TRACE(c.kept);
        GameFixture f{"[prefs]\nfirstlaunch=1\n[fakemoney]\ncredit=50\n"};
        OwnGames own;
        for (int i = 0; i < c.kept; ++i) {
            OwnGame g;
            g.time = 1767225600 + 60 * i;
            g.coin = 25;
            g.bet = 1;
            g.marks = {1, 2};
            for (int k = 0; k < 20; ++k) g.draw[static_cast<std::size_t>(k)] = 80 - k;
            g.eggs = {79, 40, 41};
            g.paid = i;  // tells the games apart
            g.hits = 0;
            own.add(g);
        }
        { std::ofstream(f.dir() + "/games.ini") << own.text(); }
        f.relaunch();
        ASSERT_EQ(f.g().games.games().games().size(), static_cast<std::size_t>(c.kept));
        f.press(obj::Info);
        f.press(obj::HistoryButton);
        f.press(obj::HistoryView);
        ASSERT_TRUE(f.shows("MY GAMES"));
        if (c.kept > 0) {  // one game, or games
            const std::string head =
                "THE LAST " + num_text(c.kept) + (c.kept == 1 ? " GAME" : " GAMES") + ", THE LATEST FIRST. NET ";
            const Texts t = f.texts();
            EXPECT_TRUE(std::any_of(t.begin(), t.end(), [&](const std::string& s) { return s.rfind(head, 0) == 0; }))
                << head;
        }
        rt::Instance& less = *f.g().first_any(obj::OwnGamesLess);
        rt::Instance& more = *f.g().first_any(obj::OwnGamesMore);
        OwnGamesList& list = *own_games_list(f.g());
        EXPECT_EQ(list.pages(), c.pages);
        EXPECT_EQ(less.visible, c.pages > 1);
        EXPECT_EQ(more.visible, c.pages > 1);
        if (c.pages == 1) {
            f.sounds();
            f.press(obj::OwnGamesMore);
            EXPECT_EQ(list.page(), 0);
            EXPECT_TRUE(f.sounds().empty());
            continue;
        }
        for (int page = 0; page < c.pages; ++page) {
            SCOPED_TRACE(page);
            EXPECT_TRUE(f.shows("PAGE " + num_text(page + 1) + " OF " + num_text(c.pages)));
            EXPECT_EQ(less.frame(), page == 0 ? 1 : 0);
            EXPECT_EQ(more.frame(), page == c.pages - 1 ? 1 : 0);
            int rows = 0;
            for (int r = 0; r < OwnGamesList::kRows; ++r) rows += list.game_on_row(r) != nullptr;
            EXPECT_EQ(rows, std::min(10, c.kept - 10 * page));
            // The top row: the latest game not on an earlier page.
            ASSERT_NE(list.game_on_row(0), nullptr);
            EXPECT_EQ(list.game_on_row(0)->paid, c.kept - 1 - 10 * page);
            f.sounds();
            f.press(obj::OwnGamesMore);
            EXPECT_EQ(f.sounds().empty(), page == c.pages - 1) << "refused silently on the last page";
        }
        EXPECT_EQ(list.page(), c.pages - 1);
        f.press(obj::OwnGamesLess);
        EXPECT_EQ(list.page(), c.pages - 2);
        for (int i = 0; i < c.pages; ++i) f.press(obj::OwnGamesLess);
        EXPECT_EQ(list.page(), 0);
        EXPECT_EQ(less.frame(), 1);
    }
}

TEST_F(HistoryPage, ClearAsksFirst) {
    const std::string save = f.file();
    EXPECT_EQ(f.g().first(obj::HistoryClear)->frame(), 0);
    // The back key and NO both keep the history.
    f.press(obj::HistoryClear);
    EXPECT_EQ(f.sounds(), (Texts{"MenuSelect"}));
    EXPECT_EQ(f.g().count(obj::ClearBox), 1);
    EXPECT_EQ(f.g().first(obj::ControllerHistory), nullptr) << "the page waits behind the box";
    EXPECT_TRUE(has(f.texts(), "HOW OFTEN EACH NUMBER WAS DRAWN IN THE LAST 3 GAMES")) << "and stays in sight";
    {
        // The shade over the whole page, then the box; its title 120 over
        // the box's centre, the lines from 70 over it, 26 apart.
        const rt::Instance* box = f.g().first(obj::ClearBox);
        std::vector<std::tuple<double, double, double, double>> shade;
        std::vector<std::pair<double, double>> words;  // drawn over the box, from its centre
        bool over_box = false;
        for (const rt::DrawCmd& d : f.g().frame().cmds) {
            if (d.kind == rt::DrawCmd::Kind::Rect && d.color.a == 190) shade.emplace_back(d.x, d.y, d.x2, d.y2);
            if (d.kind == rt::DrawCmd::Kind::Sprite && d.sprite == spr::sClearBox) over_box = true;
            if (over_box && d.kind == rt::DrawCmd::Kind::Text && d.y < box->y)
                words.emplace_back(d.x - box->x, d.y - box->y);
        }
        EXPECT_EQ(shade, (std::vector<std::tuple<double, double, double, double>>{{0, 0, 960, 640}}));
        EXPECT_EQ(words, (std::vector<std::pair<double, double>>{{0, -120}, {0, -70}, {0, -44}, {0, -18}}));
    }
    f.back();
    EXPECT_EQ(f.g().count(obj::ClearBox), 0);
    EXPECT_EQ(f.g().room_name(), "HistoryRoom");
    f.press(obj::HistoryClear);
    f.press(obj::ClearNo);
    EXPECT_EQ(f.g().count(obj::ClearYes) + f.g().count(obj::ClearNo) + f.g().count(obj::ClearBox), 0);
    EXPECT_EQ(f.g().history.history().games().size(), 3u);
    const int writes = f.history_saves();
    f.press(obj::HistoryClear);
    f.press(obj::ClearYes);
    EXPECT_TRUE(f.g().history.history().empty());
    EXPECT_EQ(f.history_saves(), writes + 1);
    // Empty, holding the clearing: the change after the three games.
    EXPECT_EQ(f.history_file(), "[history]\nlast=4\n");
    EXPECT_EQ(f.file(), save);
    EXPECT_TRUE(has(f.texts(), "NO SETTLED GAMES KEPT YET"));
    // An empty board is all the legend's coldest colour.
    int cells = 0;
    for (const rt::DrawCmd& d : f.g().frame().cmds)
        if (d.kind == rt::DrawCmd::Kind::Rect && d.x2 - d.x == 50 && d.y2 - d.y == 31) {
            ++cells;
            EXPECT_EQ(d.color, heat_colour(0));
        }
    EXPECT_EQ(cells, 80);
    // With nothing kept, CLEAR is disabled and silent.
    f.sounds();
    EXPECT_EQ(f.g().first(obj::HistoryClear)->frame(), 1);
    f.press(obj::HistoryClear);
    EXPECT_EQ(f.g().count(obj::ClearBox), 0);
    EXPECT_TRUE(f.sounds().empty());
    f.back();
    EXPECT_EQ(f.g().room_name(), "HelpRoom");
    f.press(obj::HistoryButton);
    f.press(obj::HistoryReturn);
    EXPECT_EQ(f.g().room_name(), "HelpRoom");
}

TEST(HeatColour, GrowsLighterFromColdToHot) {
    double last = -1;
    for (int i = 0; i <= 40; ++i) {
        const double l = lightness(heat_colour(i / 40.0));
        EXPECT_GT(l, last) << i;
        last = l;
    }
    EXPECT_GT(lightness(heat_colour(1)) - lightness(heat_colour(0)), 150);
}

// Marks spots 1..spots at bet 1, rigs the eggs onto 71..73 and a draw with
// `hits` of the marked numbers and `cracked` of the egg spots, then plays
// up to the step of the settlement.
void play_to_settlement(GameFixture& f, int spots, int hits, int cracked) {
    f.to_table();
    f.press(obj::BetOne);
    for (int k = 1; k <= spots; ++k) f.press(obj::normal(k));
    for (int v : {71, 72, 73}) f.g().random().rig(v);
    int drawn = 0;
    for (int k = 1; k <= hits; ++k, ++drawn) f.g().random().rig(k);
    for (int e = 0; e < cracked; ++e, ++drawn) f.g().random().rig(71 + e);
    for (int k = 41; drawn < 20; ++k, ++drawn) f.g().random().rig(k);
    f.press(obj::StartRoll);
    ASSERT_TRUE(f.until([&] { return f.s().gameover == 1; }, 1000));
    f.sounds();
    f.step();
    ASSERT_EQ(f.s().ispicking, 0);
}

// The texts of the latest frame drawn in `font`.
Texts texts_in(GameFixture& f, rt::FontId font) {
    Texts out;
    for (const rt::DrawCmd& d : f.g().frame().cmds)
        if (d.kind == rt::DrawCmd::Kind::Text && d.font == font) out.push_back(d.text);
    return out;
}

TEST(Celebration, ScalesWithTheWinAndShowsTheEggMultiplier) {
    struct Case {
        const char* name;
        int spots, hits, cracked;
        int tier;              // the amount's plaque; -1: a loss, stamped NO WIN
        int multiplier_frame;  // -1: none
        const char* sound;     // the settlement's own, alone
    };
    const Case cases[] = {
        {"loss", 4, 1, 3, -1, -1, "Lose"}, {"stake back", 4, 2, 0, 0, -1, "Win"},
        {"x4", 5, 3, 2, 0, 0, "Win"},      {"x8", 5, 3, 3, 1, 1, "Win"},
        {"big", 8, 7, 0, 2, -1, "Win"},    {"jackpot", 10, 9, 1, 3, -1, "WinJackpot"},
    };
    for (const Case& c : cases) {
        GameFixture f;
        play_to_settlement(f, c.spots, c.hits, c.cracked);
        EXPECT_EQ(f.sounds(), (Texts{c.sound})) << c.name;
        const bool won = c.tier >= 0;
        EXPECT_EQ(f.g().count(obj::WinBurst), won ? 1 : 0) << c.name;
        EXPECT_EQ(f.g().count(obj::WinAmount), won ? 1 : 0) << c.name;
        EXPECT_EQ(f.g().count(obj::NoWin), won ? 0 : 1) << c.name;
        EXPECT_EQ(f.g().count(obj::WinMultiplier), c.multiplier_frame >= 0 ? 1 : 0) << c.name;
        if (c.multiplier_frame >= 0) {
            EXPECT_EQ(f.g().first(obj::WinMultiplier)->frame(), c.multiplier_frame) << c.name;
        }
        if (won) {
            EXPECT_EQ(f.g().first(obj::WinAmount)->frame(), c.tier) << c.name;
            EXPECT_FALSE(f.g().first(obj::WinBurst)->pressable) << c.name;
            EXPECT_FALSE(f.g().first(obj::WinAmount)->pressable) << c.name;
        } else {
            EXPECT_FALSE(f.g().first(obj::NoWin)->pressable) << c.name;
        }
        // The amount counts up, never past the payout, and rests on it well
        // within the two seconds; everything is gone by then, adding no sound.
        const rt::FontId amount_font = c.tier >= 2 ? font::WinBig : font::WinSmall;
        const std::string paid = num_text(f.s().paid);
        int steps = 0, last = 0, resting = -1;
        while (f.g().count(obj::WinBurst) + f.g().count(obj::WinMultiplier) + f.g().count(obj::WinAmount) +
                       f.g().count(obj::NoWin) >
                   0 &&
               steps < 500) {
            f.step(), ++steps;
            const Texts shown = texts_in(f, amount_font);
            if (!won || shown.empty()) continue;
            ASSERT_EQ(shown.size(), 1u) << c.name;
            const int v = std::stoi(shown[0]);
            EXPECT_GE(v, last) << c.name;
            EXPECT_GE(v, 1) << c.name;
            EXPECT_LE(v, f.s().paid) << c.name;
            if (shown[0] == paid && resting < 0) resting = steps;
            last = v;
        }
        EXPECT_LE(steps, kLongestBurst) << c.name;
        if (won) {
            EXPECT_GE(resting, 0) << c.name << ": the amount never reached " << paid;
            EXPECT_LE(resting, kLongestBurst * 3 / 4) << c.name;
        }
        EXPECT_TRUE(f.sounds().empty()) << c.name;
    }
    // A bigger win, a bigger burst in more rings; a jackpot the biggest.
    const BurstSize stake = burst_size(1, false), fair = burst_size(20, false), big = burst_size(200, false),
                    top = burst_size(500, true);
    EXPECT_LT(stake.sparks, fair.sparks);
    EXPECT_LT(stake.reach, fair.reach);
    EXPECT_LT(fair.sparks, big.sparks);
    EXPECT_LT(big.sparks, top.sparks);
    EXPECT_LT(stake.rings, big.rings);
    EXPECT_LT(big.rings, top.rings);
    EXPECT_EQ((std::vector<int>{stake.tier, fair.tier, big.tier, top.tier}), (std::vector<int>{0, 1, 2, 3}));
    // The tiers begin at 10 and 100 times the coin.
    for (const auto& [per_coin, tier] : {std::pair{9, 0}, {10, 1}, {99, 1}, {100, 2}})
        EXPECT_EQ(burst_size(per_coin, false).tier, tier) << per_coin;
    EXPECT_TRUE(top.inner);
    EXPECT_LE(top.steps, kLongestBurst);
}

TEST(Celebration, GoesAtTheNextMoveOfThePlayer) {
    struct Case {
        const char* name;
        rt::ObjectId press;  // Count: the back key
    };
    const Case cases[] = {
        {"START", obj::StartRoll}, {"BET ONE", obj::BetOne}, {"BET MAX", obj::BetMax},
        {"HOME", obj::HomeButton}, {"back key", obj::Count},
    };
    for (const Case& c : cases) {
        for (const int hits : {3, 0}) {  // a win and a loss
            GameFixture f;
            play_to_settlement(f, 5, hits, 3);
            ASSERT_EQ(f.g().count(obj::WinBurst) + f.g().count(obj::WinMultiplier) + f.g().count(obj::WinAmount) +
                          f.g().count(obj::NoWin),
                      hits > 0 ? 3 : 1)
                << c.name;
            f.step(5);
            if (c.press == obj::Count)
                f.back();
            else
                f.press(c.press);
            EXPECT_EQ(f.g().count(obj::WinBurst) + f.g().count(obj::WinMultiplier) + f.g().count(obj::WinAmount) +
                          f.g().count(obj::NoWin),
                      0)
                << c.name;
            for (const rt::DrawCmd& d : f.g().frame().cmds)
                EXPECT_TRUE(d.sprite != spr::sWinSpark && d.sprite != spr::sWinMultiplier &&
                            d.sprite != spr::sWinAmount && d.sprite != spr::sNoWin)
                    << c.name;
        }
    }
    // After a bet press, QUICK PICK and ERASE find it gone too.
    GameFixture f;
    play_to_settlement(f, 5, 3, 3);
    f.press(obj::BetOne);
    f.press(obj::QuickPick);
    EXPECT_EQ(f.g().count(obj::WinBurst), 0);
}

// Every frame of a jackpot's celebration with three eggs, and of a loss's
// stamp, stays on the board, clear of BET, PAID, CREDIT, the pay board and
// the HIT and MARKED counts, and off the prompt line between the blocks.
TEST(Celebration, CoversNoFigureAndNotThePrompt) {
    for (const int hits : {10, 0}) {
        GameFixture f;
        play_to_settlement(f, 10, hits, 3);
        ASSERT_EQ(f.g().count(hits > 0 ? obj::WinMultiplier : obj::NoWin), 1);
        namespace L = table_layout;
        const double board_left = 290, board_top = 95, board_right = 945, board_bottom = 540;
        // The figures all lie left of the board or under it.
        EXPECT_LT(L::kPayRightX, board_left);
        EXPECT_LT(L::kLeftFigureX, board_left);
        EXPECT_GT(L::kBarFigureY, board_bottom);
        const rt::Manifest sprites = f.g().def().sprites;
        const double prompt_top = L::kPromptY, prompt_bottom = L::kPromptY + font_def(font::Figure).size + 6;
        for (int i = 0; i <= kLongestBurst && f.g().count(obj::WinBurst) + f.g().count(obj::NoWin) > 0; ++i) {
            for (const rt::DrawCmd& d : f.g().frame().cmds) {
                if (d.kind != rt::DrawCmd::Kind::Sprite ||
                    (d.sprite != spr::sWinSpark && d.sprite != spr::sWinMultiplier && d.sprite != spr::sWinAmount &&
                     d.sprite != spr::sNoWin))
                    continue;
                const rt::SpriteDef& s = sprites[static_cast<std::size_t>(d.sprite)];
                const double left = d.x - s.origin_x, top = d.y - s.origin_y;
                EXPECT_GE(left, board_left);
                EXPECT_GE(top, board_top);
                EXPECT_LE(left + s.width, board_right);
                EXPECT_LE(top + s.height, board_bottom);
                EXPECT_TRUE(top + s.height <= prompt_top || top >= prompt_bottom) << s.name << " over the prompt";
            }
            f.step();
        }
    }
}

}  // namespace
}  // namespace keno::test

namespace keno::test {
namespace {

// The balance says which unit it is in and that a touch on it switches.
TEST(TableCredit, SaysItsUnitAndThatATouchSwitchesIt) {
    GameFixture f;
    f.to_table();
    ASSERT_EQ(f.s().showcredits, 1);
    EXPECT_TRUE(has(f.texts(), "COINS \u00b7 TOUCH FOR $"));
    f.press(obj::OpenButtonLong);
    ASSERT_EQ(f.s().showcredits, 2);
    EXPECT_TRUE(has(f.texts(), "DOLLARS \u00b7 TOUCH FOR COINS"));
    EXPECT_FALSE(has(f.texts(), "COINS \u00b7 TOUCH FOR $"));
}

}  // namespace
}  // namespace keno::test
