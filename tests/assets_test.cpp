// The asset tables: every sprite has art of its size, every sound its length.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "assets/art.hpp"
#include "assets/manifest.hpp"
#include "assets/sounds.hpp"
#include "core/keno.hpp"

namespace keno {
namespace {

TEST(Assets, EverySpriteHasVisibleArtOfItsSizeInEveryFrame) {
    std::set<std::string_view> painted;  // the 80 cells and the 80 balls share their art
    for (const rt::SpriteDef& s : manifest()) {
        ASSERT_GE(s.frames, 1) << s.name;
        if (!painted.insert(s.art_name()).second) continue;
        ASSERT_GT(s.width, 0) << s.name;
        ASSERT_GT(s.height, 0) << s.name;
        for (int f = 0; f < s.frames; ++f) {
            const Image img = paint_art(s.art_name(), f, s.width, s.height);
            ASSERT_EQ(img.width, s.width) << s.name;
            ASSERT_EQ(img.pixels.size(), static_cast<std::size_t>(s.width) * s.height) << s.name;
            const bool visible =
                std::any_of(img.pixels.begin(), img.pixels.end(), [](std::uint32_t p) { return (p >> 24) > 0; });
            EXPECT_TRUE(visible) << s.name << " frame " << f;
        }
    }
}

TEST(Assets, FamiliesAndFramesAreWhatTheGameReads) {
    const rt::Manifest m = manifest();
    for (int k = 1; k <= 80; ++k) {
        EXPECT_EQ(m[static_cast<std::size_t>(spr::normal(k))].frames, 4);
        EXPECT_EQ(m[static_cast<std::size_t>(spr::normal(k))].label, k);
        EXPECT_EQ(m[static_cast<std::size_t>(spr::ball(k))].frames, 2);
        EXPECT_LE(m[static_cast<std::size_t>(spr::ball(k))].width, 40);  // fits the tube's pitch
    }
    EXPECT_EQ(m[spr::sDe1].frames, 5);
    EXPECT_EQ(m[spr::sSpeedPick].frames, 3);
    EXPECT_EQ(rt::find_sprite(m, "sPayoutBoxNightmoor"), spr::sPayoutBoxNightmoor);
    for (const rt::ObjectDef& o : game_def().objects) {
        EXPECT_FALSE(o.name.empty());
        EXPECT_NE(o.make, nullptr) << o.name;
    }
}

TEST(Assets, EverySoundIsItsLengthAndInRange) {
    for (rt::SoundId id = 0; id < snd::Count; ++id) {
        const rt::SoundDef& d = sound_table()[static_cast<std::size_t>(id)];
        const std::vector<std::int16_t> w = synthesize(id, 8000);
        EXPECT_EQ(w.size(), static_cast<std::size_t>(d.seconds * 8000)) << d.name;
        int loudest = 0;
        for (std::int16_t v : w) loudest = std::max(loudest, std::abs(static_cast<int>(v)));
        EXPECT_GT(loudest, 1000) << d.name << " is silent";
    }
}

}  // namespace
}  // namespace keno
