// The asset tables: every sprite has art of its size, every sound its length.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "assets/art.hpp"
#include "assets/manifest.hpp"
#include "assets/sounds.hpp"
#include "core/keno.hpp"
#include "core/object_ids.hpp"
#include "game/game_def.hpp"

namespace keno {
namespace {

TEST(Assets, EverySpriteHasVisibleArtOfItsSizeInEveryFrame) {
    std::set<std::string_view> painted;  // the 80 cells and the 80 balls share their art
    for (const rt::SpriteDef& s : manifest()) {
        ASSERT_GE(s.frames, 1) << s.name;
        if (!painted.insert(s.art_name()).second) continue;
        ASSERT_GT(s.width, 0) << s.name;
        ASSERT_GT(s.height, 0) << s.name;
        ASSERT_TRUE(has_art(s.art_name())) << s.name << " has no art of its own";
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

TEST(Assets, EveryPieceOfArtBelongsToASprite) {
    std::set<std::string_view> used;
    for (const rt::SpriteDef& s : manifest()) used.insert(s.art_name());
    for (std::string_view art : art_names()) EXPECT_TRUE(used.count(art)) << art << " is art of no sprite";
    const Image none = paint_art("sNoSuchSprite", 0, 10, 10);
    EXPECT_EQ(none.width, 0);
    EXPECT_TRUE(none.pixels.empty());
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
    EXPECT_EQ(rt::find_sprite(m, "sNormal17"), spr::normal(17));
    EXPECT_EQ(rt::find_sprite(m, "sBs80"), spr::ball(80));
    EXPECT_EQ(m.size(), static_cast<std::size_t>(spr::Count));
}

TEST(Assets, ObjectRowsGiveEachObjectItsNameSpriteAndDepth) {
    const rt::GameDef& def = game_def();
    ASSERT_EQ(def.objects.size(), static_cast<std::size_t>(obj::Count));
    for (std::size_t id = 0; id < def.objects.size(); ++id) {
        const rt::ObjectDef& o = def.objects[id];
        EXPECT_EQ(def.find_object(o.name), id) << o.name;
        EXPECT_NE(o.make, nullptr) << o.name;
        EXPECT_TRUE(o.sprite == rt::kNoSprite || static_cast<std::size_t>(o.sprite) < def.sprites.size()) << o.name;
    }
    struct Case {
        rt::ObjectId id;
        std::string_view name, sprite;
        int depth, number;
        rt::ObjectId family;
    };
    const Case cases[] = {
        {obj::Controller, "Controller", "", 0, 0, obj::Controller},
        {obj::YesButton, "YesButton", "sYesButton", -110, 0, obj::YesButton},
        {obj::FalseTop, "FalseTop", "sFalseTop", 9, 0, obj::FalseTop},
        {obj::PayoutBox, "PayoutBox", "sPayoutBox", 20, 0, obj::PayoutBox},
        {obj::normal(1), "Normal1", "sNormal1", 10, 1, obj::Normal1},
        {obj::normal(80), "Normal80", "sNormal80", 10, 80, obj::Normal1},
        {obj::ball(17), "Bs17", "sBs17", 8, 17, obj::Bs1},
    };
    for (const Case& c : cases) {
        const rt::ObjectDef& o = def.objects[c.id];
        EXPECT_EQ(o.name, c.name);
        EXPECT_EQ(o.sprite == rt::kNoSprite ? std::string_view() : def.sprites[o.sprite].name, c.sprite) << c.name;
        EXPECT_EQ(o.depth, c.depth) << c.name;
        EXPECT_EQ(o.number, c.number) << c.name;
        EXPECT_EQ(o.family, c.family) << c.name;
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
