// How screens read when drawn: what the fonts and the rasters really put on
// the page, measured on the rendered pixels.
#include <SDL.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "assets/manifest.hpp"
#include "tests/game_fixture.hpp"

namespace keno::test {
namespace {

const std::string kAssets = KENO_ASSETS_DIR "/";

// The rows of ink a text of `font` puts under its top, at 1x: the first and
// one past the last row with any pixel drawn, and its width.
struct Ink {
    int top = 0, bottom = 0, width = 0;
};
Ink ink_of(rt::FontId font, const std::string& text) {
    const FontDef& d = font_def(font);
    TTF_Font* f = TTF_OpenFont((kAssets + "fonts/" + d.file).c_str(), d.size);
    EXPECT_NE(f, nullptr) << TTF_GetError();
    if (!f) return {};
    SDL_Surface* raw = TTF_RenderUTF8_Blended(f, text.c_str(), SDL_Color{255, 255, 255, 255});
    TTF_CloseFont(f);
    if (!raw) return {};
    SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(raw);
    Ink ink{s->h, 0, s->w};
    for (int y = 0; y < s->h; ++y)
        for (int x = 0; x < s->w; ++x)
            if (static_cast<const Uint8*>(s->pixels)[y * s->pitch + x * 4 + 3] > 40) {
                ink.top = std::min(ink.top, y);
                ink.bottom = std::max(ink.bottom, y + 1);
            }
    SDL_FreeSurface(s);
    return ink;
}

class Look : public ::testing::Test {
protected:
    void SetUp() override {
        if (!std::filesystem::exists(kAssets + "fonts")) GTEST_SKIP() << "no fonts in " << kAssets;
        ASSERT_TRUE(TTF_WasInit() || TTF_Init() == 0) << TTF_GetError();
    }
};

// The history page's last five draws, twenty numbers each, stand inside the
// panel of the page's picture (x 30 to 930, y 86 to 526) with room to spare.
TEST_F(Look, TheLastFiveDrawsStayInsideTheHistoryPanel) {
    GameFixture f("[prefs]\nfirstlaunch=1\nspeedpick=3\n[fakemoney]\ncredit=100\n");
    f.to_table();
    f.mark({1, 2});
    for (int i = 0; i < 5; ++i) f.play_game();
    f.press(obj::HomeButton);
    f.press(obj::Info);
    f.press(obj::HistoryButton);
    ASSERT_EQ(f.g().room_name(), "HistoryRoom");
    int rows = 0;
    bool below = false;
    for (const rt::DrawCmd& d : f.g().frame().cmds) {
        if (d.kind != rt::DrawCmd::Kind::Text) continue;
        if (d.text == "LAST FIVE DRAWS, THE LATEST FIRST") below = true;
        if (!below) continue;
        const Ink ink = ink_of(d.font, d.text);
        EXPECT_LE(d.y + ink.bottom, 526 - 4) << d.text;
        EXPECT_LE(d.x + ink.width, 930 - 4) << d.text;
        rows += d.text != "LAST FIVE DRAWS, THE LATEST FIRST";
    }
    EXPECT_EQ(rows, 5);
}

}  // namespace
}  // namespace keno::test
