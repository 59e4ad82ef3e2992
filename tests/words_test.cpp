// The game in six languages: the table of words (every language whole, the
// device's language picked the way players expect), and every screen and box
// of both themes in every language with each text inside the room, inside its
// box or over its button, clear of the others, and in glyphs the fonts keep.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "SDL_ttf.h"
#include "app/script/commands.hpp"
#include "assets/art_provider.hpp"
#include "assets/art_words.hpp"
#include "assets/manifest.hpp"
#include "assets/text_fit.hpp"
#include "assets/words.hpp"
#include "core/config.hpp"
#include "table/controller_game.hpp"
#include "tests/game_fixture.hpp"

namespace keno::test {
namespace {

constexpr Lang kAll[] = {Lang::En, Lang::Es, Lang::PtBr, Lang::De, Lang::Fr, Lang::It};

TEST(Words, EveryLanguageHasEveryText) {
    for (Lang l : kAll) {
        std::string missing;
        for (W id : missing_words(l)) missing.append(" ").append(word_id(id));
        EXPECT_EQ(missing, "") << lang_code(l) << " has no text for:" << missing;
    }
}

TEST(Words, AMissingTextIsTheEnglishOne) {
    for (Lang l : kAll)
        for (W id : missing_words(l)) EXPECT_EQ(word(l, id), word(Lang::En, id)) << word_id(id);
    EXPECT_EQ(word(Lang::De, W::Count), "");
}

TEST(Words, TheFiguresGoInWhereTheLanguagePutsThem) {
    EXPECT_EQ(word(Lang::En, W::stats_won_lost, {"3", "12"}), "3 WON - 12 LOST");
    EXPECT_EQ(word(Lang::Es, W::auto_left, {"25"}), "RESTANTES: 25");
    EXPECT_EQ(word(Lang::De, W::own_page, {"2", "5"}), "SEITE 2 VON 5");
    // A text that leaves a figure out (one game is "the last game").
    EXPECT_EQ(word(Lang::Fr, W::own_sub_one, {"1", "$-0.50"}), "LA DERNIÈRE PARTIE. NET $-0.50");
}

TEST(Words, TheEnglishOwnershipNoticeIsTheGamesOwn) {
    EXPECT_EQ(word(Lang::En, W::ownership_notice), config::kOwnershipNotice);
}

TEST(Words, TheDeviceLanguageThatWeHaveWins) {
    struct Case {
        std::vector<std::string> wanted;
        Lang lang;
    };
    const Case cases[] = {
        {{}, Lang::En},
        {{"de"}, Lang::De},
        {{"pt-PT"}, Lang::PtBr},
        {{"pt_BR.UTF-8"}, Lang::PtBr},
        {{"es-MX"}, Lang::Es},
        {{"zh-CN", "ja", "fr-CA", "de"}, Lang::Fr},
        {{"C", "POSIX", "it_IT@euro"}, Lang::It},
        {{"nl-NL", "sv"}, Lang::En},
        {{"EN-gb", "de"}, Lang::En},
    };
    for (const Case& c : cases) EXPECT_EQ(pick_lang(c.wanted), c.lang) << (c.wanted.empty() ? "" : c.wanted[0]);
    for (Lang l : kAll) EXPECT_EQ(lang_of(lang_code(l)), l);
}

std::set<char32_t> kept_glyphs() {
    std::ifstream in(KENO_SOURCE_DIR "/assets/glyphs.txt", std::ios::binary);
    std::stringstream all;
    all << in.rdbuf();
    std::set<char32_t> out;
    for (char32_t c : code_points(all.str()))
        if (c != '\n') out.insert(c);
    return out;
}

// Every text the game draws, in every language, is made of glyphs the build
// keeps; the page's own texts are drawn by the browser, and the menu entry's
// and the software centre's by the system, and are left out.
TEST(Words, EveryDrawnTextIsInTheKeptGlyphs) {
    const std::set<char32_t> kept = kept_glyphs();
    for (Lang l : kAll)
        for (int i = 0; i < static_cast<int>(W::Count); ++i) {
            const auto id = static_cast<W>(i);
            if (word_id(id).starts_with("page_") || word_id(id).starts_with("said_") || word_id(id).starts_with("app_"))
                continue;
            for (char32_t c : code_points(word(l, id)))
                EXPECT_TRUE(c == '\n' || kept.count(c))
                    << lang_code(l) << " " << word_id(id) << " has U+" << std::hex << static_cast<unsigned>(c);
        }
    for (char32_t c : code_points("áéíóúñüçãõâêôàèìòùßäöœ«»¿¡ÁÉÍÓÚÑÜÇÃÕÂÊÔÀÈÌÒÙÄÖŒ")) {
        EXPECT_TRUE(kept.count(c)) << std::hex << static_cast<unsigned>(c);
        for (rt::FontId f = 0; f < font::Count; ++f) EXPECT_TRUE(has_glyph(f, c)) << font_def(f).file;
    }
}

// The widths the game sets texts by are those the desktop's font library
// draws (within its rounding and kerning).
TEST(Words, TheWidthsAreTheFontsOwn) {
    ASSERT_EQ(TTF_Init(), 0);
    const char* samples[] = {"CAMBIA LA APUESTA O TOCA START", "Gleiche Zahlen, gleicher Einsatz.", "ŒUFS À GAGNER",
                             "$-1234.50", "VELOCITÀ 3"};
    for (rt::FontId f : {font::Body, font::Label, font::Figure, font::Title, font::BodyTiny}) {
        const std::string path = std::string(KENO_ASSETS_DIR) + "/fonts/" + font_def(f).file;
        TTF_Font* ttf = TTF_OpenFont(path.c_str(), font_def(f).size);
        ASSERT_NE(ttf, nullptr) << path;
        for (const char* s : samples) {
            int w = 0, h = 0;
            ASSERT_EQ(TTF_SizeUTF8(ttf, s, &w, &h), 0);
            EXPECT_NEAR(text_width(f, s), w, 2 + 0.04 * w) << font_def(f).file << " " << font_def(f).size << ": " << s;
        }
        TTF_CloseFont(ttf);
    }
    TTF_Quit();
}

// ---- every screen and box, both themes, every language ----

struct Screen {
    const char* name;
    const char* save;         // savedata.ini before the launch
    const char* script;       // keno-script lines from the launch (or the game played) to the screen
    bool after_game = false;  // after a game won with the eggs (kPlayed)
};

constexpr const char* kPlayed =
    "press Play\ntouch 480 320\nstep 5\npress Go\npress BetOne\npress Normal1\npress Normal2\n"
    "rig 71 72 73 1 2 71 72 41 42 43 44 45 46 47 48 49 50 51 52 53 54 55 56\npress StartRoll\nuntil ispicking=0\n";

const Screen kScreens[] = {
    {"title", "", "step 3\n"},
    {"rating prompt", "firstlaunch=4\n", "step 31\n"},
    {"welcome", "", "press Play\nstep 3\n"},
    {"help", "", "press Info\nstep\n"},
    {"odds", "", "press Info\npress OddsButton\nstep\n"},
    {"odds of 10 spots", "", "press Info\npress OddsButton\npress OddsMore\npress OddsMore\npress OddsMore\nstep\n"},
    {"empty history", "", "press Info\npress HistoryButton\nstep\n"},
    {"empty table", "", "press Play\ntouch 480 320\nstep 5\npress Go\nstep\n"},
    {"marked table in coins", "",
     "press Play\ntouch 480 320\nstep 5\npress Go\npress BetMax\npress Normal5\npress Normal6\npress Normal7\n"
     "press OpenButtonLong\nstep\n"},
    {"mid-draw", "",
     "press Play\ntouch 480 320\nstep 5\npress Go\npress QuickPick\nstep 80\npress StartRoll\nstep 200\n"},
    {"a win with eggs", "", "step\n", true},  // the played game, right after its settlement
    {"the win's burst", "", "step 40\n", true},
    {"next game", "", "press BetOne\nstep\n", true},
    {"a lost game", "",
     "press Play\ntouch 480 320\nstep 5\npress Go\npress BetOne\npress Normal1\npress Normal2\n"
     "rig 71 72 73 3 4 71 72 41 42 43 44 45 46 47 48 49 50 51 52 53 54 55 56\npress StartRoll\nuntil ispicking=0\n"
     "step\n"},
    {"autoplay box", "", "press BetOne\npress Normal10\npress AutoPlay\nstep\n", true},
    {"autoplay running", "", "press BetOne\npress Normal10\npress AutoPlay\npress AutoGo\nstep 20\n", true},
    {"statistics", "", "press HomeButton\npress Play\nstep\n", true},
    {"history", "", "press HomeButton\npress Info\npress HistoryButton\nstep\n", true},
    {"clear box", "", "press HomeButton\npress Info\npress HistoryButton\npress HistoryClear\nstep\n", true},
    {"own games", "", "press HomeButton\npress Info\npress HistoryButton\npress HistoryView\nstep\n", true},
    {"own game", "", "press HomeButton\npress Info\npress HistoryButton\npress HistoryView\npress OwnGameRow\nstep\n",
     true},
};

struct Box {
    double x0, y0, x1, y1;
    bool overlaps(const Box& o) const { return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1; }
    bool inside(const Box& o) const {
        return x0 >= o.x0 - 0.5 && x1 <= o.x1 + 0.5 && y0 >= o.y0 - 0.5 && y1 <= o.y1 + 0.5;
    }
};

Box text_box(const rt::DrawCmd& c) {
    const double w = text_width(c.font, c.text);
    const double left = c.align == rt::Align::Center ? c.x - w / 2 : c.align == rt::Align::Right ? c.x - w : c.x;
    // The line's height less the space under the descenders, where the next
    // line may start.
    return {left, c.y, left + w, c.y + 0.85 * line_height(c.font)};
}

Box sprite_box(const rt::DrawCmd& c) {
    const rt::SpriteDef& d = manifest()[static_cast<std::size_t>(c.sprite)];
    return {c.x - d.origin_x, c.y - d.origin_y, c.x - d.origin_x + d.width, c.y - d.origin_y + d.height};
}

bool is_box(rt::SpriteId s) {
    return s == spr::sMessageBox || s == spr::sMessageBox2 || s == spr::sClearBox || s == spr::sAutoBox;
}

// What in one frame does not fit: each problem on a line of its own.
std::string misfits(const rt::Frame& frame, Lang lang, const std::set<char32_t>& kept) {
    std::ostringstream out;
    const Box room{0, 0, static_cast<double>(frame.width), static_cast<double>(frame.height)};
    const rt::ArtProvider art = art_provider("", lang);
    std::vector<std::pair<Box, const rt::DrawCmd*>> texts;
    std::vector<Box> boxes;
    std::vector<Box> lights;  // art no translated text may cover
    std::vector<Box> bands;   // where a word set over art stays (art_words.hpp)
    // Panels a text is either inside or clear of: the statistics' three
    // columns (bgStats1.svg, bgStats2.svg) and the boxes the screens fill.
    std::vector<Box> panels;
    if (frame.background == spr::bgStats1 || frame.background == spr::bgStats2)
        for (double left : {10.0, 338.0, 632.0}) panels.push_back({left, 76, left + (left == 338 ? 284 : 318), 516});
    for (const rt::DrawCmd& c : frame.cmds) {
        if (c.kind == rt::DrawCmd::Kind::Rect && std::abs(c.x2 - c.x) >= 100 && std::abs(c.y2 - c.y) >= 100)
            panels.push_back({std::min(c.x, c.x2), std::min(c.y, c.y2), std::max(c.x, c.x2), std::max(c.y, c.y2)});
        if (c.kind == rt::DrawCmd::Kind::Sprite && c.sprite != rt::kNoSprite) {
            // The four corner lights of Nightmoor's pay board box, at their
            // brightest (sPayoutBoxNightmoor.svg). The game's own English
            // headers have always sat over two of them.
            if (c.sprite == spr::sPayoutBoxNightmoor && lang != Lang::En) {
                const Box box = sprite_box(c);
                constexpr double kR = 7.6;
                for (double cx : {14.0, 162.0})
                    for (double cy : {14.0, 241.0})
                        lights.push_back({box.x0 + cx - kR, box.y0 + cy - kR, box.x0 + cx + kR, box.y0 + cy + kR});
            }
            if (auto a = art_word(c.sprite, c.frame)) {
                // The art without its word covers what was drawn under it.
                const Box art = sprite_box(c);
                const Box band{art.x0 + a->left, art.y0 + a->top, art.x0 + a->right, art.y0 + a->bottom};
                std::erase_if(texts, [&](const auto& t) { return t.first.overlaps(band); });
                bands.push_back(band);
            }
            if (c.sprite == spr::sMessageBox) {
                // The welcome box's two presents (sMessageBox.svg).
                const Box box = sprite_box(c);
                for (double cx : {74.0, 486.0})
                    lights.push_back({box.x0 + cx - 39, box.y0 + 97, box.x0 + cx + 39, box.y0 + 160});
            }
            if (is_box(c.sprite)) {
                // A box covers what was drawn under it.
                const Box box = sprite_box(c);
                boxes.push_back(box);
                std::erase_if(texts, [&](const auto& t) { return t.first.overlaps(box); });
                std::erase_if(panels, [&](const Box& p) { return p.overlaps(box); });
            }
            if (auto o = art.overlay(c.sprite, c.frame)) {
                if (text_width(o->font, o->text) > caption_width(c.sprite) + 0.5)
                    out << "the caption \"" << o->text << "\" is wider than " << manifest()[c.sprite].name << "\n";
                for (char32_t ch : code_points(o->text))
                    if (!kept.count(ch)) out << "the caption \"" << o->text << "\" has a glyph the fonts lack\n";
            }
        }
        if (c.kind != rt::DrawCmd::Kind::Text || c.text.empty()) continue;
        const Box b = text_box(c);
        for (char32_t ch : code_points(c.text))
            if (!kept.count(ch))
                out << "\"" << c.text << "\" has U+" << std::hex << static_cast<unsigned>(ch) << std::dec
                    << ", which the fonts lack\n";
        if (!b.inside(room)) out << "\"" << c.text << "\" leaves the room\n";
        for (const Box& light : lights)
            if (b.overlaps(light)) out << "\"" << c.text << "\" covers art it must keep clear of\n";
        for (const Box& panel : panels)
            if (b.overlaps(panel) && !b.inside(panel)) out << "\"" << c.text << "\" crosses the edge of its panel\n";
        // A text that starts in a box stays in it.
        for (const Box& box : boxes)
            if (c.x > box.x0 && c.x < box.x1 && c.y > box.y0 && c.y < box.y1 && !b.inside(box))
                out << "\"" << c.text << "\" leaves its box\n";
        // The amount of a win is a burst over the board, over the rest.
        if (c.font == font::WinSmall || c.font == font::WinBig) continue;
        // A word that starts over the art it belongs to stays on it.
        for (const Box& band : bands)
            if (c.x > band.x0 && c.x < band.x1 && c.y > band.y0 && c.y < band.y1 && !b.inside(band))
                out << "\"" << c.text << "\" leaves the art it is set on\n";
        for (const auto& [other, oc] : texts)
            if (b.overlaps(other)) out << "\"" << c.text << "\" runs into \"" << oc->text << "\"\n";
        texts.emplace_back(b, &c);
    }
    return out.str();
}

class EveryScreen : public testing::TestWithParam<Lang> {};

TEST_P(EveryScreen, EveryTextFitsItsPlace) {
    const Lang lang = GetParam();
    const std::set<char32_t> kept = kept_glyphs();
    for (int theme : {1, 2}) {
        for (const Screen& sc : kScreens) {
            auto f = std::make_unique<GameFixture>("[prefs]\ntheme=" + std::to_string(theme) + "\n" + sc.save);
            f->g().lang = lang;
            std::string out, err;
            const int status =
                run_commands(f->g(), {}, std::string(sc.after_game ? kPlayed : "") + sc.script, out, err, nullptr);
            ASSERT_EQ(status, 0) << sc.name << ": " << err;
            EXPECT_EQ(misfits(f->g().frame(), lang, kept), "")
                << lang_code(lang) << ", theme " << theme << ", " << sc.name;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Languages, EveryScreen, testing::ValuesIn(kAll), [](const testing::TestParamInfo<Lang>& i) {
    std::string c(lang_code(i.param));
    std::erase(c, '-');
    return c;
});

// The check itself: a translation made too long by hand for its place is
// found, though the text is set in its smallest face.
TEST(EveryScreenCheck, FindsATextTooLongForItsPlace) {
    GameFixture f;
    f.to_table();
    rt::Frame frame = f.g().frame();
    for (rt::DrawCmd& c : frame.cmds)
        if (c.kind == rt::DrawCmd::Kind::Text && c.text == "BET")
            c.text = "EIN VIEL ZU LANGER EINSATZ, DER IN KEINE SCHRIFT PASST", c.font = font::LabelSmall;
    EXPECT_NE(misfits(frame, Lang::En, kept_glyphs()).find("runs into"), std::string::npos);
}

// And a word set over art without its word, made too long for it.
TEST(EveryScreenCheck, FindsAWordTooLongForItsArt) {
    GameFixture f;
    f.g().lang = Lang::De;
    std::string out, err;
    ASSERT_EQ(run_commands(f.g(), {}, "step 3\n", out, err, nullptr), 0) << err;
    rt::Frame frame = f.g().frame();
    EXPECT_EQ(misfits(frame, Lang::De, kept_glyphs()), "");
    int made_long = 0;
    for (rt::DrawCmd& c : frame.cmds)
        if (c.kind == rt::DrawCmd::Kind::Text && c.text == word(Lang::De, W::art_coin))
            c.text = "MÜNZENEINWURFSCHLITZ", ++made_long;
    ASSERT_EQ(made_long, 1);
    EXPECT_NE(misfits(frame, Lang::De, kept_glyphs()).find("leaves the art"), std::string::npos);
}

// Every frame of the art without its word takes each language's word (the
// frames that have one), in its face or a smaller one of it, inside the
// art's band.
TEST(Words, EveryWordFitsTheArtItIsSetOn) {
    for (rt::SpriteId s : {spr::sNoWin, spr::sDe1, spr::sWinAmount, spr::sHelpArt}) {
        const rt::SpriteId plain = plain_art(s);
        ASSERT_NE(plain, rt::kNoSprite) << manifest()[s].name;
        const rt::SpriteDef& d = manifest()[static_cast<std::size_t>(plain)];
        EXPECT_EQ(d.frames, manifest()[s].frames);
        EXPECT_EQ(d.width, manifest()[s].width);
        EXPECT_EQ(d.height, manifest()[s].height);
        int with_word = 0;
        for (int frame = 0; frame < d.frames; ++frame) {
            const auto a = art_word(plain, frame);
            if (!a) continue;
            ++with_word;
            for (Lang l : kAll) {
                const std::string_view w = word(l, a->word);
                const rt::FontId f = fit_font(a->font, w, a->right - a->left - 12);
                EXPECT_LE(text_width(f, w), a->right - a->left - 12) << lang_code(l) << " " << w << " on " << d.name;
                EXPECT_LE(0.85 * line_height(f), a->bottom - a->top) << lang_code(l) << " " << w << " on " << d.name;
            }
        }
        EXPECT_GT(with_word, 0) << d.name;
    }
}

// And a translated header of Nightmoor's pay board put back at the board's
// edge, where the English one stands, over the box's corner light.
TEST(EveryScreenCheck, FindsATranslationOverACornerLight) {
    GameFixture f("[prefs]\ntheme=2\n");
    f.g().lang = Lang::Es;
    f.to_table();
    rt::Frame frame = f.g().frame();
    EXPECT_EQ(misfits(frame, Lang::Es, kept_glyphs()), "");
    int moved = 0;
    for (rt::DrawCmd& c : frame.cmds)
        if (c.kind == rt::DrawCmd::Kind::Text && c.text == word(Lang::Es, W::pay_hits) && c.y < 150)
            c.x = table_layout::kPayX, c.font = font::Figure, ++moved;
    ASSERT_EQ(moved, 1);
    EXPECT_NE(misfits(frame, Lang::Es, kept_glyphs()).find("covers art it must keep clear of"), std::string::npos);
}

}  // namespace
}  // namespace keno::test
