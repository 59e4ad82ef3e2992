// The browser's fonts hold only the glyphs listed in assets/glyphs.txt (the
// build makes them so, and fails when a font lacks one of them). Every text
// the game can draw must be made of those characters, or the page would
// draw it in another face.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "assets/art_provider.hpp"
#include "assets/manifest.hpp"
#include "assets/text_fit.hpp"  // code_points
#include "tests/game_fixture.hpp"

namespace keno::test {
namespace {

std::set<char32_t> subset() {
    std::ifstream in(KENO_SOURCE_DIR "/assets/glyphs.txt", std::ios::binary);
    std::stringstream all;
    all << in.rdbuf();
    std::set<char32_t> glyphs;
    for (char32_t c : code_points(all.str()))
        if (c != '\n') glyphs.insert(c);
    return glyphs;
}

class Glyphs : public testing::Test {
protected:
    std::set<char32_t> glyphs = subset();
    void check(const std::string& text, const std::string& where) {
        for (char32_t c : code_points(text))
            EXPECT_TRUE(glyphs.count(c)) << where << ": \"" << text << "\" has U+" << std::hex
                                         << static_cast<unsigned>(c) << ", which the browser's fonts do not hold";
    }
    // Every text of every frame while `run` plays.
    void frames(GameFixture& f, const std::string& where, int steps) {
        for (int i = 0; i < steps; ++i) {
            f.step();
            for (const rt::DrawCmd& c : f.g().frame().cmds)
                if (c.kind == rt::DrawCmd::Kind::Text) check(c.text, where);
        }
    }
};

TEST_F(Glyphs, TheSubsetHoldsTheLettersDigitsAndTheCentSign) {
    for (char32_t c : code_points("AZaz09$.-%¢ ")) EXPECT_TRUE(glyphs.count(c)) << static_cast<unsigned>(c);
}

TEST_F(Glyphs, EveryCaptionOfEverySprite) {
    const rt::ArtProvider art = art_provider("");
    for (std::size_t s = 0; s < manifest().size(); ++s)
        for (int f = 0; f < manifest()[s].frames; ++f)
            if (auto o = art.overlay(static_cast<rt::SpriteId>(s), f)) check(o->text, std::string(manifest()[s].name));
}

// Texts the game puts together at run time: figures, money, the odds and the
// history, every screen in both themes, the welcome and the rating prompt.
TEST_F(Glyphs, EveryScreenThroughGamesInBothThemes) {
    for (const char* save : {"", "[prefs]\ntheme=2\nfirstlaunch=4\ndenom=25\nspeedpick=3\n",
                             "[prefs]\ntheme=1\nfirstlaunch=20\ndenom=50\nbalance=2\nspeedpick=3\n"}) {
        GameFixture f(save, 3);
        frames(f, "the title", 60);
        if (f.g().count(obj::NoButton) > 0) f.press(obj::NoButton);  // the rating prompt
        f.press(obj::Info);
        frames(f, "help", 5);
        f.press(obj::OddsButton);
        for (int k = 0; k < 10; ++k) {
            f.press(obj::OddsMore);
            frames(f, "the odds", 2);
        }
        f.back();
        frames(f, "help", 5);
        f.back();
        frames(f, "the title", 5);
        f.to_table();
        frames(f, "the table", 30);
        for (int game = 0; game < 4; ++game) {
            f.mark({3, 14, 27, 41, 58, 72, 5, 66, 79, 80}, game + 1);
            f.press(obj::StartRoll);
            for (int i = 0; i < 3000 && f.s().ispicking == 1; ++i) frames(f, "a game", 1);
            frames(f, "the result", 60);
        }
        f.back();
        frames(f, "the title", 5);
        f.press(obj::Play);
        frames(f, "the statistics", 10);
        f.back();
        f.press(obj::Info);
        f.press(obj::HistoryButton);
        frames(f, "the history", 10);
    }
}

// Every string in the game's own sources, so that a text shown only in a
// rare case still keeps to the subset.
TEST_F(Glyphs, EveryStringInTheGamesSources) {
    namespace fs = std::filesystem;
    for (const char* folder : {"core", "table", "engine", "screens", "theme", "game", "assets"})
        for (const auto& e : fs::recursive_directory_iterator(fs::path(KENO_SOURCE_DIR) / folder)) {
            const std::string ext = e.path().extension().string();
            if (ext != ".cpp" && ext != ".hpp") continue;
            // The announcements are spoken by a screen reader from the page,
            // never drawn on the canvas.
            if (e.path().stem() == "announce") continue;
            std::ifstream in(e.path());
            int n = 0;
            for (std::string line; std::getline(in, line);) {
                ++n;
                const auto comment = line.find("//");
                bool inside = false;
                std::string literal;
                for (std::size_t i = 0; i < line.size(); ++i) {
                    if (!inside && comment != std::string::npos && i >= comment) break;
                    if (line[i] == '\\' && inside && i + 1 < line.size()) {
                        literal += line[++i];
                    } else if (line[i] == '"') {
                        if (inside) check(literal, e.path().filename().string() + ":" + std::to_string(n));
                        inside = !inside;
                        literal.clear();
                    } else if (inside) {
                        literal += line[i];
                    }
                }
            }
        }
}

}  // namespace
}  // namespace keno::test
