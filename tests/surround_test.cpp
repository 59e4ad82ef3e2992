// The bars a screen of another shape leaves around the room show the
// theme's art carried on, on every shape from 4:3 to 21:9, while the room
// stays exactly where the letterbox puts it and a touch in the bars touches
// nothing.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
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

Uint32 pixel(const SDL_Surface* s, int x, int y) {
    return static_cast<const Uint32*>(s->pixels)[static_cast<std::ptrdiff_t>(y) * (s->pitch / 4) + x];
}

// The share of the bars' pixels that are black.
double black_in_bars(const SDL_Surface* s, const rt::Letterbox& box) {
    long long bars = 0, black = 0;
    for (int y = 0; y < s->h; y += 2)
        for (int x = 0; x < s->w; x += 2) {
            if (x >= box.x && x < box.x + box.width && y >= box.y && y < box.y + box.height) continue;
            ++bars;
            black += (pixel(s, x, y) & 0xffffff) == 0;
        }
    return bars ? static_cast<double>(black) / static_cast<double>(bars) : 0;
}

struct Shape {
    const char* name;
    int width, height;
};

TEST(Surround, TheBarsShowTheThemesArtAndTheRoomStaysPut) {
    if (!std::filesystem::exists(kAssets + "art/1x")) GTEST_SKIP() << "no rasterised art in " << kAssets;
    std::string why;
    ASSERT_TRUE(rt::sdl::start_offscreen(why)) << why;
    const Shape shapes[] = {
        {"4:3 tablet", 1024, 768},         {"16:10 laptop", 1280, 800}, {"16:9", 1280, 720},
        {"19.5:9 phone at 3", 2532, 1170}, {"21:9", 2520, 1080},
    };
    for (const char* save : {"[prefs]\ntheme=1\n", "[prefs]\ntheme=2\n"}) {
        GameFixture f(save, 3);
        f.to_table();
        f.step(2);
        for (const Shape& c : shapes) {
            const rt::Letterbox box = rt::letterbox(960, 640, c.width, c.height);
            SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, c.width, c.height, 32, SDL_PIXELFORMAT_ARGB8888);
            SDL_Renderer* r = SDL_CreateSoftwareRenderer(out);
            ASSERT_NE(r, nullptr) << SDL_GetError();
            rt::sdl::show_in(r, box);
            {
                rt::sdl::FrameRenderer fr(r, manifest(), art_provider(kAssets));
                ASSERT_EQ(fr.error(), "");
                fr.render(f.g().frame());
                SDL_RenderFlush(r);
                // Each shape's scale lies between two rasters: the pictures
                // brought to it are drawn, and nothing failed.
                EXPECT_EQ(fr.error(), "") << c.name << ", " << save;
                EXPECT_LT(black_in_bars(out, box), 0.02) << c.name << ", " << save;
                // The room is drawn where it always was: the same pixels as
                // the room alone at that scale, in the same box.
                SDL_Surface* alone =
                    SDL_CreateRGBSurfaceWithFormat(0, box.width, box.height, 32, SDL_PIXELFORMAT_ARGB8888);
                SDL_Renderer* ra = SDL_CreateSoftwareRenderer(alone);
                rt::Letterbox at_corner = box;
                at_corner.x = at_corner.y = 0;
                rt::sdl::show_in(ra, at_corner);
                {
                    rt::sdl::FrameRenderer fa(ra, manifest(), art_provider(kAssets));
                    fa.render(f.g().frame());
                    SDL_RenderFlush(ra);
                }
                long long differ = 0;
                for (int y = 0; y < box.height; y += 3)
                    for (int x = 0; x < box.width; x += 3)
                        differ += (pixel(out, box.x + x, box.y + y) & 0xffffff) != (pixel(alone, x, y) & 0xffffff);
                EXPECT_EQ(differ, 0) << c.name;
                if (const char* dir = std::getenv("KENO_SURROUND_SHOTS"))
                    IMG_SavePNG(out,
                                (std::string(dir) + "/" + c.name + (save[14] == '2' ? "-n" : "-c") + ".png").c_str());
                SDL_DestroyRenderer(ra);
                SDL_FreeSurface(alone);
            }
            SDL_DestroyRenderer(r);
            SDL_FreeSurface(out);
            // A touch in a bar lands outside the room.
            const double bar_x = box.x > 0 ? box.x / 2.0 : c.width / 2.0;
            const double bar_y = box.y > 0 ? box.y / 2.0 : c.height / 2.0;
            if (box.x > 0 || box.y > 0) {
                EXPECT_FALSE(rt::to_room(box, bar_x, bar_y).inside) << c.name;
            }
        }
    }
}

// Every background has its surround, and each surround reaches past every
// side of a 4:3 and of a 21:9 screen.
TEST(Surround, EveryBackgroundHasOneThatReachesPastEveryShape) {
    const rt::Manifest m = manifest();
    for (rt::SpriteId bg : {spr::bgTitle, spr::bgHelp, spr::bgStats1, spr::bgStats2, spr::bgTable1, spr::bgTable2}) {
        const rt::SpriteDef& d = m[static_cast<std::size_t>(bg)];
        ASSERT_NE(d.surround, rt::kNoSprite) << d.name;
        const rt::SpriteDef& s = m[static_cast<std::size_t>(d.surround)];
        const double left = s.origin_x * rt::kSurroundScale, top = s.origin_y * rt::kSurroundScale;
        const double right = (s.width - s.origin_x) * rt::kSurroundScale - 960;
        const double bottom = (s.height - s.origin_y) * rt::kSurroundScale - 640;
        EXPECT_GE(std::min(left, right), (640 * 21.0 / 9 - 960) / 2) << d.name;  // 21:9
        EXPECT_GE(std::min(top, bottom), (960 * 3.0 / 4 - 640) / 2) << d.name;   // 4:3
    }
}

}  // namespace
}  // namespace keno::test
