// Drawing only what changed since the last frame leaves the same pixels as
// drawing each frame whole, on the real game's frames and art.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <string>

#include "assets/art_provider.hpp"
#include "assets/manifest.hpp"
#include "runtime/sdl/sdl_canvas.hpp"
#include "runtime/sdl/sdl_window.hpp"
#include "tests/game_fixture.hpp"

namespace keno::test {
namespace {

const std::string kAssets = KENO_ASSETS_DIR "/";

// An output that keeps its pixels between frames, like a window's surface.
struct Output {
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
    Output(int w, int h, const rt::Letterbox& box) {
        surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
        if (surface) renderer = SDL_CreateSoftwareRenderer(surface);
        if (renderer) rt::sdl::show_in(renderer, box);
    }
    ~Output() {
        if (renderer) SDL_DestroyRenderer(renderer);
        if (surface) SDL_FreeSurface(surface);
    }
    Output(const Output&) = delete;
    Output& operator=(const Output&) = delete;
};

long long differing_pixels(const SDL_Surface* a, const SDL_Surface* b) {
    long long n = 0;
    for (int y = 0; y < a->h; ++y) {
        const auto* ra = static_cast<const Uint32*>(a->pixels) + static_cast<std::ptrdiff_t>(y) * (a->pitch / 4);
        const auto* rb = static_cast<const Uint32*>(b->pixels) + static_cast<std::ptrdiff_t>(y) * (b->pitch / 4);
        for (int x = 0; x < a->w; ++x) n += ra[x] != rb[x];
    }
    return n;
}

struct RedrawCase {
    const char* name;
    int width, height;  // of the output
    const char* save;   // savedata.ini before the launch
    int every;          // steps between the frames drawn
};

void PrintTo(const RedrawCase& c, std::ostream* os) { *os << c.name; }

class PartialRedrawTest : public testing::TestWithParam<RedrawCase> {};

TEST_P(PartialRedrawTest, LeavesThePixelsOfTheWholeFrame) {
    if (!std::filesystem::exists(kAssets + "art/1x")) GTEST_SKIP() << "no rasterised art in " << kAssets;
    std::string why;
    ASSERT_TRUE(rt::sdl::start_offscreen(why)) << why;
    const RedrawCase& c = GetParam();
    const rt::Letterbox box = rt::letterbox(960, 640, c.width, c.height);
    Output kept(c.width, c.height, box), whole(c.width, c.height, box);
    ASSERT_NE(kept.renderer, nullptr) << SDL_GetError();
    ASSERT_NE(whole.renderer, nullptr) << SDL_GetError();
    rt::sdl::FrameRenderer changes(kept.renderer, manifest(), art_provider(kAssets));
    rt::sdl::FrameRenderer all(whole.renderer, manifest(), art_provider(kAssets));
    ASSERT_EQ(changes.error(), "");

    GameFixture f(c.save, 7);
    int drawn = 0, partly = 0, step = 0;
    auto draw = [&](const char* when) {
        const rt::Frame& frame = f.g().frame();
        changes.render(frame, rt::Redraw::Changes);
        all.render(frame, rt::Redraw::Whole);
        SDL_RenderFlush(kept.renderer);
        SDL_RenderFlush(whole.renderer);
        ++drawn;
        const auto& rects = changes.changed();
        if (rects.empty() || rects.front().w < c.width || rects.front().h < c.height) ++partly;
        ASSERT_EQ(differing_pixels(kept.surface, whole.surface), 0) << when << ", step " << step;
    };
    auto run = [&](const char* when, int steps) {
        for (int i = 0; i < steps && !HasFatalFailure(); ++i, ++step) {
            f.step();
            if (step % c.every == 0) draw(when);
        }
    };

    draw("the first frame");
    run("the title", 120);  // PLAY glows
    f.press(obj::Play);
    run("the statistics", 10);
    f.press(obj::Go);
    run("the idle table", 60);  // BONUS flashes, START pulses
    f.press(obj::BetOne);
    for (int k : {3, 14, 27, 41, 58, 72}) {
        f.press(obj::normal(k));
        draw("marking");
    }
    f.press(obj::StartRoll);
    for (int i = 0; i < 3000 && f.s().ispicking == 1 && !HasFatalFailure(); ++i, ++step) {
        f.step();
        if (step % c.every == 0) draw("the draw");
    }
    run("the result", 120);
    f.back();
    run("back at the title", 20);
    // The pages of the help screen, each with its own background and text.
    f.press(obj::Info);
    run("the help", 10);
    f.press(obj::OddsButton);
    run("the odds", 10);
    for (int i = 0; i < 3; ++i) {
        f.press(obj::OddsLess);
        draw("another spot count");
    }
    f.press(obj::OddsReturn);
    run("the help again", 5);
    f.press(obj::HistoryButton);
    run("the history", 10);
    f.press(obj::HistoryClear);
    run("the question", 5);
    f.press(obj::ClearNo);
    run("the history again", 5);
    f.back();
    run("the help once more", 5);
    f.back();
    run("the title at the end", 5);

    // Most frames change a small part of the room, and only that was drawn.
    EXPECT_GT(partly * 2, drawn) << partly << " of " << drawn << " frames drawn in part";
}

INSTANTIATE_TEST_SUITE_P(Outputs, PartialRedrawTest,
                         testing::Values(RedrawCase{"ClassicAtItsOwnSize", 960, 640, "", 1},
                                         RedrawCase{"ClassicBetweenRastersWithBars", 1100, 700, "", 3},
                                         RedrawCase{"NightmoorAtTwice", 1920, 1280, "[prefs]\ntheme=2\n", 3},
                                         RedrawCase{"NightmoorBetweenRasters", 1500, 1000, "[prefs]\ntheme=2\n", 3}),
                         [](const testing::TestParamInfo<RedrawCase>& i) { return std::string(i.param.name); });

// The creatures of the Nightmoor table crawl every step, under the cells and
// over the background, and wrap around the room's edges: each frame drawn
// in part (only the places they left and entered) leaves exactly the pixels
// of the frame drawn whole, so no trail stays behind them; at the window's
// own size and at a large window's, between rasters and with bars.
struct CrawlCase {
    const char* name;
    int width, height;
};

class CreatureRedrawTest : public testing::TestWithParam<CrawlCase> {};

TEST_P(CreatureRedrawTest, LeavesNoTrail) {
    if (!std::filesystem::exists(kAssets + "art/3x")) GTEST_SKIP() << "no rasterised art in " << kAssets;
    std::string why;
    ASSERT_TRUE(rt::sdl::start_offscreen(why)) << why;
    const CrawlCase& c = GetParam();
    const rt::Letterbox box = rt::letterbox(960, 640, c.width, c.height);
    Output kept(c.width, c.height, box), whole(c.width, c.height, box);
    ASSERT_NE(kept.renderer, nullptr) << SDL_GetError();
    ASSERT_NE(whole.renderer, nullptr) << SDL_GetError();
    rt::sdl::FrameRenderer changes(kept.renderer, manifest(), art_provider(kAssets));
    rt::sdl::FrameRenderer all(whole.renderer, manifest(), art_provider(kAssets));
    GameFixture f("[prefs]\ntheme=2\n", 11);
    f.to_table();
    ASSERT_GT(f.g().count(obj::Spider), 0);
    changes.render(f.g().frame(), rt::Redraw::Changes);
    long long largest = 0;
    for (int step = 1; step <= 150 && !HasFatalFailure(); ++step) {
        f.step();
        const rt::Frame& frame = f.g().frame();
        changes.render(frame, rt::Redraw::Changes);
        long long drawn = 0;
        for (const SDL_Rect& r : changes.changed()) drawn += static_cast<long long>(r.w) * r.h;
        largest = std::max(largest, drawn);
        // Drawn whole only now and then: the pixels left behind by every
        // frame in part add up.
        if (step % 25 != 0) continue;
        all.render(frame, rt::Redraw::Whole);
        SDL_RenderFlush(kept.renderer);
        SDL_RenderFlush(whole.renderer);
        ASSERT_EQ(differing_pixels(kept.surface, whole.surface), 0) << "step " << step;
    }
    // The crawl was drawn in part: never the whole output.
    EXPECT_GT(largest, 0);
    EXPECT_LT(largest * 2, static_cast<long long>(c.width) * c.height);
}

INSTANTIATE_TEST_SUITE_P(Outputs, CreatureRedrawTest,
                         testing::Values(CrawlCase{"AtItsOwnSize", 960, 640}, CrawlCase{"LargeWindow", 2560, 1440}),
                         [](const testing::TestParamInfo<CrawlCase>& i) { return std::string(i.param.name); });

// A window drawn by the software renderer has its own pixel format (no
// alpha), and its opaque pictures are kept in that format: the crawl drawn
// there in part shows the colours of the frame drawn whole into pixels of
// the same format offscreen.
TEST(CreatureRedraw, InAWindowsOwnPixelsShowsTheColoursOfTheWholeFrame) {
    if (!std::filesystem::exists(kAssets + "art/2x")) GTEST_SKIP() << "no rasterised art in " << kAssets;
    std::string why;
    ASSERT_TRUE(rt::sdl::start_offscreen(why)) << why;
    SDL_Window* window = SDL_CreateWindow("crawl", 0, 0, 1920, 1280, SDL_WINDOW_HIDDEN);
    ASSERT_NE(window, nullptr) << SDL_GetError();
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    ASSERT_NE(renderer, nullptr) << SDL_GetError();
    const rt::Letterbox box = rt::letterbox(960, 640, 1920, 1280);
    rt::sdl::show_in(renderer, box);
    SDL_Surface* shown = SDL_GetWindowSurface(window);
    ASSERT_NE(shown, nullptr);
    SDL_Surface* same = SDL_CreateRGBSurfaceWithFormat(0, 1920, 1280, 32, shown->format->format);
    SDL_Renderer* offscreen = same ? SDL_CreateSoftwareRenderer(same) : nullptr;
    ASSERT_NE(offscreen, nullptr) << SDL_GetError();
    rt::sdl::show_in(offscreen, box);
    {
        rt::sdl::FrameRenderer changes(renderer, manifest(), art_provider(kAssets));
        rt::sdl::FrameRenderer all(offscreen, manifest(), art_provider(kAssets));
        GameFixture f("[prefs]\ntheme=2\n", 11);
        f.to_table();
        changes.render(f.g().frame(), rt::Redraw::Changes);
        for (int i = 0; i < 90; ++i) {  // each step drawn in part
            f.step();
            changes.render(f.g().frame(), rt::Redraw::Changes);
        }
        all.render(f.g().frame(), rt::Redraw::Whole);
        SDL_RenderFlush(renderer);
        SDL_RenderFlush(offscreen);
        EXPECT_EQ(differing_pixels(shown, same), 0);
    }
    SDL_DestroyRenderer(offscreen);
    SDL_FreeSurface(same);
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
}

// The Nightmoor pay board animates every step, but its frames differ only
// in part: a table at rest draws that part again, not the whole board.
TEST(PartialRedraw, AnAnimatedSpriteDrawsOnlyWhereItsFramesDiffer) {
    if (!std::filesystem::exists(kAssets + "art/3x")) GTEST_SKIP() << "no rasterised art in " << kAssets;
    std::string why;
    ASSERT_TRUE(rt::sdl::start_offscreen(why)) << why;
    const rt::Letterbox box = rt::letterbox(960, 640, 2880, 1920);
    Output out(2880, 1920, box);
    ASSERT_NE(out.renderer, nullptr) << SDL_GetError();
    rt::sdl::FrameRenderer changes(out.renderer, manifest(), art_provider(kAssets));
    GameFixture f("[prefs]\ntheme=2\n", 7);
    f.to_table();
    f.step(30);
    changes.render(f.g().frame(), rt::Redraw::Changes);
    const rt::SpriteDef& board = manifest()[static_cast<std::size_t>(spr::sPayoutBoxNightmoor)];
    const long long whole_board = 9LL * board.width * board.height;
    long long most = 0;
    for (int i = 0; i < 8; ++i) {
        f.step();
        changes.render(f.g().frame(), rt::Redraw::Changes);
        long long drawn = 0;
        for (const SDL_Rect& r : changes.changed()) drawn += static_cast<long long>(r.w) * r.h;
        most = std::max(most, drawn);
    }
    EXPECT_GT(most, 0);
    EXPECT_LT(most * 2, whole_board) << most << " pixels drawn in a step, the board has " << whole_board;
}

// While a window is resized its pictures are stretched from the last scale;
// once the scale holds they are made for it, as sharp as a fresh start.
TEST(ResizedOutput, StretchesWhileTheScaleMovesAndIsExactOnceItHolds) {
    if (!std::filesystem::exists(kAssets + "art/1x")) GTEST_SKIP() << "no rasterised art in " << kAssets;
    std::string why;
    ASSERT_TRUE(rt::sdl::start_offscreen(why)) << why;
    const rt::Letterbox before = rt::letterbox(960, 640, 1100, 733), after = rt::letterbox(960, 640, 1250, 833);
    Output resized(1400, 940, before), fresh(1400, 940, after);
    ASSERT_NE(resized.renderer, nullptr) << SDL_GetError();
    rt::sdl::FrameRenderer changes(resized.renderer, manifest(), art_provider(kAssets));
    rt::sdl::FrameRenderer all(fresh.renderer, manifest(), art_provider(kAssets));
    GameFixture f;
    f.to_table();
    const rt::Frame& frame = f.g().frame();

    changes.render(frame, rt::Redraw::Changes);
    EXPECT_FALSE(changes.stretched());
    rt::sdl::show_in(resized.renderer, after);
    changes.render(frame, rt::Redraw::Changes);
    EXPECT_TRUE(changes.stretched());
    changes.render(frame, rt::Redraw::Changes);
    EXPECT_FALSE(changes.stretched());
    all.render(frame);
    SDL_RenderFlush(resized.renderer);
    SDL_RenderFlush(fresh.renderer);
    EXPECT_EQ(differing_pixels(resized.surface, fresh.surface), 0);
}

// A room moved in the output at the same scale (the window widened, the
// bars grew) is drawn whole at its new place: nothing of the old one shows.
TEST(ResizedOutput, ARoomMovedAtTheSameScaleIsDrawnWhole) {
    if (!std::filesystem::exists(kAssets + "art/1x")) GTEST_SKIP() << "no rasterised art in " << kAssets;
    std::string why;
    ASSERT_TRUE(rt::sdl::start_offscreen(why)) << why;
    const rt::Letterbox before = rt::letterbox(960, 640, 1100, 700), after = rt::letterbox(960, 640, 1300, 700);
    ASSERT_EQ(before.scale, after.scale);
    ASSERT_NE(before.x, after.x);
    Output moved(1300, 700, before), fresh(1300, 700, after);
    ASSERT_NE(moved.renderer, nullptr) << SDL_GetError();
    rt::sdl::FrameRenderer changes(moved.renderer, manifest(), art_provider(kAssets));
    rt::sdl::FrameRenderer all(fresh.renderer, manifest(), art_provider(kAssets));
    GameFixture f;
    f.to_table();
    changes.render(f.g().frame(), rt::Redraw::Changes);
    rt::sdl::show_in(moved.renderer, after);
    SDL_SetRenderDrawColor(moved.renderer, 0, 0, 0, 255);
    SDL_RenderClear(moved.renderer);  // the bars as a resized window has them
    f.step();
    changes.render(f.g().frame(), rt::Redraw::Changes);
    all.render(f.g().frame());
    SDL_RenderFlush(moved.renderer);
    SDL_RenderFlush(fresh.renderer);
    EXPECT_EQ(differing_pixels(moved.surface, fresh.surface), 0);
}

}  // namespace
}  // namespace keno::test
