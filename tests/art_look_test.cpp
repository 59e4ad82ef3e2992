// How the built art reads at a glance: START held (refusing a press) is
// clearly duller than each of its live frames, and the table draws the one
// look or the other from the same rule that refuses the press.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "assets/manifest.hpp"
#include "engine/start_roll.hpp"
#include "tests/game_fixture.hpp"

namespace keno::test {
namespace {

struct Look {
    double lightness = 0;   // mean of (r + g + b) / 3 over the covered pixels, 0..255
    double saturation = 0;  // mean of max - min over them
};

// The look of frame `frame` of the 1x raster `name`, weighted by coverage.
Look look_of(const std::string& name, int frame, int frame_width) {
    const std::string path = std::string(KENO_ASSETS_DIR) + "/art/1x/" + name + ".webp";
    SDL_Surface* raw = IMG_Load(path.c_str());
    EXPECT_NE(raw, nullptr) << path << ": " << IMG_GetError();
    if (!raw) return {};
    SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(raw);
    double weight = 0, light = 0, sat = 0;
    for (int y = 0; y < s->h; ++y)
        for (int x = frame * frame_width; x < (frame + 1) * frame_width; ++x) {
            const auto* p = static_cast<const Uint8*>(s->pixels) + y * s->pitch + x * 4;
            const double a = p[3] / 255.0;
            weight += a;
            light += a * (p[0] + p[1] + p[2]) / 3.0;
            sat += a * (std::max({p[0], p[1], p[2]}) - std::min({p[0], p[1], p[2]}));
        }
    SDL_FreeSurface(s);
    return weight > 0 ? Look{light / weight, sat / weight} : Look{};
}

TEST(ArtLook, StartHeldIsClearlyDullerThanEachLiveFrame) {
    const Look held = look_of("sStartRollHeld", 0, 130);
    for (int frame = 0; frame < 4; ++frame) {
        const Look live = look_of("sStartRoll", frame, 130);
        EXPECT_LT(held.lightness, live.lightness * 0.85) << "frame " << frame;
        EXPECT_LT(held.saturation, live.saturation * 0.4) << "frame " << frame;
    }
}

// The sprites START's draw records in the latest frame.
std::vector<rt::SpriteId> start_sprites(GameFixture& f) {
    std::vector<rt::SpriteId> out;
    for (const rt::DrawCmd& d : f.g().frame().cmds)
        if (d.kind == rt::DrawCmd::Kind::Sprite && (d.sprite == spr::sStartRoll || d.sprite == spr::sStartRollHeld))
            out.push_back(d.sprite);
    return out;
}

TEST(ArtLook, StartShowsItsHeldLookExactlyWhileItRefusesAPress) {
    GameFixture f;
    f.to_table();
    const std::vector<rt::SpriteId> held{spr::sStartRollHeld}, live{spr::sStartRoll};
    EXPECT_EQ(start_sprites(f), held);
    f.press(obj::BetOne);
    f.press(obj::normal(1));
    EXPECT_EQ(start_sprites(f), held);  // one spot is not enough
    f.press(obj::normal(2));
    EXPECT_EQ(start_sprites(f), live);
    EXPECT_EQ(f.g().first(obj::StartRoll)->frame(), 0);  // live from its first frame
    f.press(obj::StartRoll);
    EXPECT_EQ(start_sprites(f), held);  // a game runs
    ASSERT_TRUE(f.until([&] { return f.s().ispicking == 0; }, 5000));
    EXPECT_EQ(start_sprites(f), live);  // live again at once after the settlement
}

}  // namespace
}  // namespace keno::test
