// How screens read when drawn: what the fonts and the rasters really put on
// the page, measured on the rendered pixels.
#include <SDL.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>

#include "assets/art_provider.hpp"
#include "assets/manifest.hpp"
#include "runtime/sdl/sdl_canvas.hpp"
#include "runtime/sdl/sdl_window.hpp"
#include "table/board.hpp"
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

// A frame drawn at 1x by the desktop's own renderer.
struct Raster {
    SDL_Surface* s = nullptr;
    explicit Raster(const rt::Frame& frame) {
        s = SDL_CreateRGBSurfaceWithFormat(0, frame.width, frame.height, 32, SDL_PIXELFORMAT_ARGB8888);
        SDL_Renderer* r = SDL_CreateSoftwareRenderer(s);
        rt::sdl::show_in(r, rt::letterbox(frame.width, frame.height, frame.width, frame.height));
        {
            rt::sdl::FrameRenderer fr(r, manifest(), art_provider(kAssets));
            EXPECT_EQ(fr.error(), "");
            fr.render(frame);
            SDL_RenderFlush(r);
        }
        SDL_DestroyRenderer(r);
    }
    ~Raster() { SDL_FreeSurface(s); }
    Raster(const Raster&) = delete;
    Raster& operator=(const Raster&) = delete;
    Uint32 at(int x, int y) const {
        return static_cast<const Uint32*>(s->pixels)[static_cast<std::ptrdiff_t>(y) * (s->pitch / 4) + x] & 0xffffff;
    }
};

// The frame without the draw commands `drop` picks.
template <class F>
rt::Frame without(const rt::Frame& frame, F drop) {
    rt::Frame out = frame;
    std::erase_if(out.cmds, drop);
    return out;
}

class Look : public ::testing::Test {
protected:
    void SetUp() override {
        if (!std::filesystem::exists(kAssets + "fonts")) GTEST_SKIP() << "no fonts in " << kAssets;
        ASSERT_TRUE(TTF_WasInit() || TTF_Init() == 0) << TTF_GetError();
        std::string why;
        ASSERT_TRUE(rt::sdl::start_offscreen(why)) << why;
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

// Through the whole result of a game (the plaque of a win counting up, the
// egg multiplier, a jackpot's, the stamp of a loss) every marked spot and
// every hit reads as without it: the pixels of their cells are the same as
// in the frame with the plaques taken out. The sparks fly past and are left
// out of both.
TEST_F(Look, TheResultLeavesTheMarkedSpotsAndHitsInSight) {
    if (!std::filesystem::exists(kAssets + "art/1x")) GTEST_SKIP() << "no rasterised art in " << kAssets;
    struct Case {
        const char* what;
        std::vector<int> marks, drawn;  // the draw's first numbers; the rest are filled in unmarked
    };
    const Case cases[] = {
        {"a win marked under the plaque's usual place", {4, 5, 6, 7, 15, 16}, {4, 5, 6, 15}},
        {"a x4 win marked under the multiplier's usual place", {55, 56, 65, 66}, {55, 56, 65, 30, 31}},
        {"a jackpot on the whole first row", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}},
        {"a win spread over the board", {3, 8, 17, 44, 49, 58, 63, 79}, {8, 17, 44, 58, 63}},
        {"a loss marked under the stamp's usual place", {4, 5, 6, 14, 15, 16}, {}},
    };
    for (const char* save : {"[prefs]\ntheme=1\n", "[prefs]\ntheme=2\n"})
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.what) + ", " + save);
            GameFixture f(std::string(save) + "firstlaunch=1\nspeedpick=3\n[fakemoney]\ncredit=100\n");
            f.to_table();
            f.press(obj::BetOne);
            for (int k : c.marks) f.press(obj::normal(k));
            // Eggs on 30, 31 and 32; then the draw.
            for (int v : {30, 31, 32}) f.g().random().rig(v);
            std::vector<int> draw = c.drawn;
            for (int v = 80; draw.size() < 20; --v)
                if (std::find(draw.begin(), draw.end(), v) == draw.end() &&
                    std::find(c.marks.begin(), c.marks.end(), v) == c.marks.end() && (v < 30 || v > 32))
                    draw.push_back(v);
            for (int v : draw) f.g().random().rig(v);
            f.press(obj::StartRoll);
            ASSERT_TRUE(f.until([&] { return f.s().ispicking == 0; }, 5000));
            ASSERT_EQ(f.s().paid > 0, !c.drawn.empty());
            int looked = 0;
            for (int age = 0; age < 130; age += 20) {
                const rt::Frame& frame = f.g().frame();
                auto spark = [](const rt::DrawCmd& d) {
                    return d.kind == rt::DrawCmd::Kind::Sprite && d.sprite == spr::sWinSpark;
                };
                auto plaque = [&](const rt::DrawCmd& d) {
                    if (spark(d)) return true;
                    if (d.kind == rt::DrawCmd::Kind::Text) return d.font == font::WinSmall || d.font == font::WinBig;
                    return d.kind == rt::DrawCmd::Kind::Sprite &&
                           (d.sprite == spr::sWinAmount || d.sprite == spr::sWinMultiplier || d.sprite == spr::sNoWin);
                };
                const rt::Frame with = without(frame, spark), bare = without(frame, plaque);
                looked += with.cmds.size() != bare.cmds.size();
                const Raster a(with), b(bare);
                for (int k : c.marks) {
                    long long differ = 0;
                    for (int y = static_cast<int>(cell_y(k)); y < cell_y(k) + 49; ++y)
                        for (int x = static_cast<int>(cell_x(k)); x < cell_x(k) + 64; ++x)
                            differ += a.at(x, y) != b.at(x, y);
                    EXPECT_EQ(differ, 0) << "spot " << k << " after " << age << " steps";
                }
                f.step(20);
            }
            EXPECT_GT(looked, 0);  // the result was shown
        }
}

double luminance(Uint32 rgb) {
    auto lin = [](Uint32 c) {
        const double v = c / 255.0;
        return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * lin((rgb >> 16) & 255) + 0.7152 * lin((rgb >> 8) & 255) + 0.0722 * lin(rgb & 255);
}
double contrast(Uint32 a, Uint32 b) {
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The keyboard's ring stands off by at least 3 to 1 from what lies on both
// sides of it, on every screen and box of both themes, around every tab stop
// and inside the board: measured on the rendered frame against the same
// frame without the ring, across each side of it at several places. On each
// side, the ring's band next to it or its lightest band must reach 3:1 with
// the pixel just beyond the ring.
// Each theme a case of its own (the two side by side).
class LookInTheme : public Look, public ::testing::WithParamInterface<const char*> {};

TEST_P(LookInTheme, TheFocusRingStandsOffFromBothSidesEverywhere) {
    if (!std::filesystem::exists(kAssets + "art/1x")) GTEST_SKIP() << "no rasterised art in " << kAssets;
    int measured = 0;
    const char* theme = GetParam();
    for (const Screen& sc : every_screen()) {
        GameFixture f(std::string("[prefs]\n") + theme + sc.save);
        sc.reach(f);
        auto key = [&](rt::Key k) {
            f.g().key(k);
            f.step();
        };
        auto look = [&] {
            const rt::Instance* in = f.g().focused();
            ASSERT_NE(in, nullptr);
            SCOPED_TRACE(std::string(sc.name) + ", " + theme + ", ring round " + std::string(in->name()));
            const rt::Instance::Box b = in->box();
            const rt::Frame& on_frame = f.g().frame();
            // The ring: the rectangles drawn last, all outside the box.
            std::size_t ring_from = on_frame.cmds.size();
            while (ring_from > 0) {
                const rt::DrawCmd& c = on_frame.cmds[ring_from - 1];
                const bool outside = c.x2 <= b.left || c.x >= b.right || c.y2 <= b.top || c.y >= b.bottom;
                if (c.kind != rt::DrawCmd::Kind::Rect || !outside) break;
                --ring_from;
            }
            rt::Frame off_frame = on_frame;
            off_frame.cmds.resize(ring_from);
            const Raster on(on_frame), off(off_frame);
            const int w = on_frame.width, h = on_frame.height;
            for (int side = 0; side < 4; ++side)
                for (double t : {0.2, 0.5, 0.8}) {
                    // A line across the side, from inside the box outwards.
                    const bool across_x = side >= 2;  // left and right sides
                    const double along = across_x ? b.top + (b.bottom - b.top) * t : b.left + (b.right - b.left) * t;
                    const double edge = side == 0 ? b.top : side == 1 ? b.bottom : side == 2 ? b.left : b.right;
                    const int out = side == 0 || side == 2 ? -1 : 1;
                    std::vector<Uint32> px, bare;
                    bool clipped = false;
                    for (int d = -5; d <= 14; ++d) {
                        const int p = static_cast<int>(std::floor(edge)) + out * d - (out < 0 ? 1 : 0);
                        const int x = across_x ? p : static_cast<int>(along),
                                  y = across_x ? static_cast<int>(along) : p;
                        if (x < 0 || y < 0 || x >= w || y >= h) {
                            clipped = true;
                            break;
                        }
                        px.push_back(on.at(x, y));
                        bare.push_back(off.at(x, y));
                    }
                    if (clipped) continue;
                    int first = -1, last = -1;
                    for (int i = 0; i < static_cast<int>(px.size()); ++i)
                        if (px[i] != bare[i]) {
                            if (first < 0) first = i;
                            last = i;
                        }
                    ASSERT_GT(first, 0) << "no ring on side " << side;
                    ASSERT_LT(last + 1, static_cast<int>(px.size()));
                    Uint32 light = px[first];
                    for (int i = first; i <= last; ++i)
                        if (luminance(px[i]) > luminance(light)) light = px[i];
                    const Uint32 inner = px[first - 1], outer = px[last + 1];
                    EXPECT_GE(std::max(contrast(inner, px[first]), contrast(inner, light)), 3.0)
                        << "inside, side " << side << " at " << t;
                    EXPECT_GE(std::max(contrast(outer, px[last]), contrast(outer, light)), 3.0)
                        << "outside, side " << side << " at " << t;
                    ++measured;
                }
        };
        key(rt::Key::Tab);
        const rt::Instance* first = f.g().focused();
        ASSERT_NE(first, nullptr) << sc.name;
        for (int stop = 0; stop < 12; ++stop) {
            look();
            if (f.g().focused()->family() == obj::Normal1) {
                // inside the board too: a spot in its middle and one marked
                for (int i = 0; i < 4; ++i) key(rt::Key::Right), key(rt::Key::Down);
                look();
                for (int i = 0; i < 4; ++i) key(rt::Key::Left), key(rt::Key::Up);
                key(rt::Key::Right);
                look();
            }
            key(rt::Key::Tab);
            if (f.g().focused() == first || f.g().focused()->family() == first->family()) break;
        }
    }
    EXPECT_GT(measured, 500);
}

INSTANTIATE_TEST_SUITE_P(Themes, LookInTheme, ::testing::Values("theme=1\n", "theme=2\n"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             return std::string(info.index == 0 ? "Classic" : "Nightmoor");
                         });

}  // namespace
}  // namespace keno::test
