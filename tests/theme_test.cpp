// What each theme swaps, and the lives of the creatures.
//
// | behaviour                         | edges                                                  |
// |-----------------------------------|--------------------------------------------------------|
// | each theme's places and art       | every row names what the game has; an unknown theme    |
// | the cameo                         | always a wolfman at night; one pass, or until the roar |
// | creatures under the table's parts | over every kind of piece                               |
// | pterodactyls                      | start at the top right, fly left, always leave         |
// | spiders                           | wrap at each edge keeping their motion; set off in any |
// |                                   | direction of the circle at any speed from 2 to 6       |
// | the bonus flash                   | hidden while a game runs, a slow flash otherwise       |
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>

#include "assets/manifest.hpp"
#include "assets/sounds.hpp"
#include "core/theme.hpp"
#include "tests/game_fixture.hpp"

namespace keno::test {
namespace {

std::string sprite_name(GameFixture& f, rt::ObjectId id) {
    const rt::Instance* in = f.g().first(id);
    return in ? std::string(f.g().def().sprites[static_cast<std::size_t>(in->sprite())].name) : "<none>";
}

// Plays games until START brings the cameo creature; false if it never does.
bool start_until_cameo(GameFixture& f) {
    for (int i = 0; i < 200; ++i) {
        f.press(obj::StartRoll);
        if (f.g().first(obj::StartRoll)->alarm_left(10) > 0) return true;
        if (!f.until([&] { return f.s().ispicking == 0; }, 2000)) return false;
    }
    return false;
}

TEST(Themes, EachPlaceByTheme) {
    struct Case {
        int theme;
        int background, ghosts, spiders;
        const char* payout_box;
        const char* crown;
        const char* lose;
        const char* roar;
        rt::ObjectId cameo;
    };
    for (const Case c : {Case{1, 1, 0, 0, "sPayoutBox", "sCrown", "Lose", "DiinoRoar", obj::Dinosaur},
                         {2, 2, 1, 5, "sPayoutBoxNightmoor", "sAlien", "Ghostly", "WolfRoar", obj::Wolfman}}) {
        GameFixture f("[prefs]\ntheme=" + std::to_string(c.theme) + "\n");
        SCOPED_TRACE(c.theme);
        f.press(obj::Play);
        EXPECT_EQ(f.g().background(), c.background);
        f.press(obj::Go);
        EXPECT_EQ(f.g().background(), c.background);
        EXPECT_EQ(f.g().count(obj::Ghosts), c.ghosts);
        EXPECT_EQ(f.g().count(obj::Spider), c.spiders);
        EXPECT_EQ(sprite_name(f, obj::PayoutBox), c.payout_box);
        if (c.ghosts) {
            EXPECT_EQ(f.g().first(obj::Ghosts)->x, 40);
            EXPECT_EQ(f.g().first(obj::Ghosts)->y, 440);
        }
        // A lost game: 2 spots, no hit.
        f.mark({1, 2});
        for (int v : {70, 71, 72}) f.g().random().rig(v);
        for (int v = 50; v < 70; ++v) f.g().random().rig(v);
        f.sounds();
        f.play_game();
        const std::vector<std::string> heard = f.sounds();
        EXPECT_EQ(heard.back(), c.lose);
        EXPECT_EQ(sprite_name(f, obj::Crown), c.crown);
        // The cameo and its roar.
        ASSERT_TRUE(start_until_cameo(f));
        f.step(60);
        const std::vector<std::string> later = f.sounds();
        EXPECT_NE(std::find(later.begin(), later.end(), c.roar), later.end());
        EXPECT_EQ(f.g().count(c.cameo), 1);
        EXPECT_EQ(f.g().count(obj::Dinosaur) + f.g().count(obj::Wolfman), 1);
    }
}

// Each theme's row names a sprite, sound, object and picture the game has,
// and a button of the theme's name; a row that leaves a field out does not
// compile. An unknown theme code reads the first row.
TEST(Themes, EveryRowNamesWhatTheGameHas) {
    GameFixture f;
    const rt::GameDef& def = f.g().def();
    const auto sprite_ok = [&](Look look) {
        return look.sprite >= 0 && static_cast<std::size_t>(look.sprite) < def.sprites.size() && look.animation > 0;
    };
    const auto sound_ok = [](rt::SoundId id) { return id >= 0 && id < snd::Count; };
    int code = 0;
    for (const Theme& t : themes()) {
        ++code;
        const std::string name = t.name.value;
        SCOPED_TRACE(name);
        EXPECT_TRUE(valid_theme(code));
        EXPECT_EQ(&theme_row(code), &t);
        EXPECT_LT(def.find_object(name), def.objects.size()) << "no button named after the theme";
        for (const rt::RoomDef& room : def.rooms) {
            if (room.backgrounds.size() > 1) {
                EXPECT_LE(static_cast<std::size_t>(t.background), room.backgrounds.size());
            }
        }
        EXPECT_GE(t.background, 1);
        EXPECT_TRUE(sprite_ok(t.payout_box));
        EXPECT_TRUE(sprite_ok(t.crown));
        EXPECT_TRUE(sprite_ok(t.flyer));
        EXPECT_LT(t.cameo, def.objects.size());
        EXPECT_TRUE(sound_ok(t.roar));
        EXPECT_TRUE(sound_ok(t.loss_sound));
        EXPECT_TRUE(sound_ok(t.music));
        EXPECT_GE(t.loss_frame, 0);
        EXPECT_LT(t.loss_frame, def.sprites[static_cast<std::size_t>(spr::sNoWin)].frames);
    }
    for (int unknown : {0, -1, code + 1}) {
        EXPECT_FALSE(valid_theme(unknown));
        EXPECT_EQ(&theme_row(unknown), &themes()[0]);
    }
}

TEST(Creatures, TheCameoInTheNightIsAlwaysAWolfman) {
    GameFixture f("[prefs]\ntheme=2\n", 11);
    f.to_table();
    f.s().speedpick = 3;
    f.mark({1, 2});
    for (int i = 0; i < 6; ++i) {
        ASSERT_TRUE(start_until_cameo(f));
        for (int s = 0; s < 70; ++s) {
            f.step();
            ASSERT_EQ(f.g().count(obj::Dinosaur), 0);
        }
        EXPECT_EQ(f.g().count(obj::Wolfman), 1);
        ASSERT_TRUE(f.until([&] { return f.s().ispicking == 0; }));
    }
}

TEST(Creatures, LifetimesOfTheCameo) {
    struct Case {
        int theme;
        rt::ObjectId creature;
        int lives;  // steps from its creation
    };
    // A dinosaur: one pass of 6 frames at 0.15. A wolfman: passes of 4
    // frames at 0.1 (40 steps) until one ends after the 2.2 s roar (132).
    for (const Case c : {Case{1, obj::Dinosaur, 40}, {2, obj::Wolfman, 160}}) {
        GameFixture f("[prefs]\ntheme=" + std::to_string(c.theme) + "\n");
        f.to_table();
        f.mark({1, 2});
        ASSERT_TRUE(start_until_cameo(f));
        ASSERT_TRUE(f.until([&] { return f.g().count(c.creature) == 1; }, 100));
        int steps = 0;
        while (f.g().count(c.creature) == 1 && steps < 1000) f.step(), ++steps;
        EXPECT_EQ(steps, c.lives) << c.theme;
    }
}

// Whatever their places, the creatures are drawn before every text and every
// cell, ball, egg, marker and button, so none hides a number, a label or a
// figure: each one is tried over every kind of piece of the table.
TEST(Creatures, NoneIsDrawnOverATextOrAPieceOfTheTable) {
    GameFixture f("[prefs]\ntheme=2\n", 5);
    f.to_table();
    f.mark({1, 2, 3, 45});
    f.press(obj::StartRoll);
    f.step(80);  // eggs, balls and hit markers on the board
    const rt::SpriteId creatures[] = {spr::sSpider,   spr::sGhosts,  spr::sWolfman,
                                      spr::sDinosaur, spr::sMonster, spr::sPterodactyl};
    const rt::ObjectId kinds[] = {obj::Spider, obj::Wolfman, obj::Dinosaur, obj::Pterodactyl};
    // Over the top buttons, a cell, the tube, the pay board, the bottom bar's figures.
    const double places[][2] = {{340, 40}, {600, 120}, {230, 300}, {80, 150}, {700, 570}, {400, 320}};
    for (const auto& at : places)
        for (rt::ObjectId k : kinds) f.g().create(k, at[0], at[1]);
    f.step();
    std::size_t last_creature = 0, first_other = f.g().frame().cmds.size();
    int seen = 0;
    for (std::size_t i = 0; i < f.g().frame().cmds.size(); ++i) {
        const rt::DrawCmd& d = f.g().frame().cmds[i];
        const bool creature = d.kind == rt::DrawCmd::Kind::Sprite &&
                              std::find(std::begin(creatures), std::end(creatures), d.sprite) != std::end(creatures);
        if (creature) last_creature = i, ++seen;
        const bool piece = d.kind == rt::DrawCmd::Kind::Text ||
                           (d.kind == rt::DrawCmd::Kind::Sprite && d.sprite != spr::sPayoutBox &&
                            d.sprite != spr::sPayoutBoxNightmoor && d.sprite != spr::sOpenButtonLong && !creature);
        if (piece) first_other = std::min(first_other, i);
    }
    EXPECT_GT(seen, 20);
    EXPECT_LT(last_creature, first_other);
}

TEST(Creatures, PterodactylsAlwaysLeave) {
    for (int theme : {1, 2}) {
        GameFixture f("[prefs]\ntheme=" + std::to_string(theme) + "\n", 21);
        f.to_table();
        f.s().speedpick = 3;
        f.mark({1, 2});
        int seen = 0;
        for (int game = 0; game < 40; ++game) {
            f.press(obj::StartRoll);
            // One made by this START has not moved yet: it is still at x 950.
            rt::Instance* p = nullptr;
            f.g().for_each(obj::Pterodactyl, [&](rt::Instance& in) {
                if (in.x == 950) p = &in;
            });
            if (p) {
                ++seen;
                EXPECT_LT(p->y, 30);
                EXPECT_GE(p->speed(), 2);
                EXPECT_LT(p->speed(), 7);
                EXPECT_EQ(p->direction(), 180);
                EXPECT_EQ(p->sprite(), theme == 2 ? spr::sMonster : spr::sPterodactyl);
                EXPECT_EQ(p->animation(), theme == 2 ? 1 : 0.5);
            }
            ASSERT_TRUE(f.until([&] { return f.s().ispicking == 0; }));
            f.g().for_each(obj::Pterodactyl, [](rt::Instance& p) { EXPECT_EQ(p.speed(), 15); });
        }
        EXPECT_GT(seen, 3);
        f.step(200);  // at 15 px per step every one is out of the room by now
        EXPECT_EQ(f.g().count(obj::Pterodactyl), 0);
    }
}

TEST(Creatures, SpidersWrapAtEveryEdgeAndKeepTheirMotion) {
    GameFixture f("[prefs]\ntheme=2\n", 5);
    f.to_table();
    struct Motion {
        double speed, direction;
    };
    std::vector<Motion> before;
    f.g().for_each(obj::Spider, [&](rt::Instance& s) {
        EXPECT_GE(s.x, 50);
        EXPECT_LT(s.x, 910);
        EXPECT_GE(s.y, 50);
        EXPECT_LT(s.y, 590);
        EXPECT_GE(s.speed(), 2);
        EXPECT_LT(s.speed(), 6);
        before.push_back({s.speed(), s.direction()});
    });
    ASSERT_EQ(before.size(), 5u);
    // Send one spider to each edge in turn and watch it come back.
    rt::Instance* s = f.g().first(obj::Spider);
    for (double dir : {0.0, 90.0, 180.0, 270.0}) {
        s->set_motion(5, dir);
        bool wrapped = false;
        double last_x = s->x, last_y = s->y;
        for (int i = 0; i < 300; ++i) {
            f.step();
            if (std::abs(s->x - last_x) > 100 || std::abs(s->y - last_y) > 100) wrapped = true;
            last_x = s->x, last_y = s->y;
            EXPECT_GT(s->x, -60);
            EXPECT_LT(s->x, 1020);
            EXPECT_GT(s->y, -60);
            EXPECT_LT(s->y, 700);
        }
        EXPECT_TRUE(wrapped) << dir;
        EXPECT_EQ(s->speed(), 5);
        EXPECT_EQ(s->direction(), dir);
    }
    f.back();
    f.to_table();
    EXPECT_EQ(f.g().count(obj::Spider), 5);
    EXPECT_EQ(f.g().count(obj::Ghosts), 1);
}

// A spider sets off in any direction of the whole circle, at any speed from
// 2 to 6 points a step, none more likely than another: over many spiders
// every degree and every half point of speed is met about as often.
TEST(Creatures, SpidersSetOffAnyWayAtAnySpeed) {
    GameFixture f("[prefs]\ntheme=2\n", 5);
    f.to_table();
    constexpr int kSpiders = 36000;
    std::vector<int> degrees(360), speeds(8);
    for (int i = 0; i < kSpiders; ++i) {
        rt::Instance* s = f.g().create(obj::Spider, 480, 320);
        ASSERT_GE(s->direction(), 0);
        ASSERT_LT(s->direction(), 360);
        ASSERT_GE(s->speed(), 2);
        ASSERT_LT(s->speed(), 6);
        ++degrees[static_cast<std::size_t>(s->direction())];
        ++speeds[static_cast<std::size_t>((s->speed() - 2) * 2)];
        ASSERT_EQ(s->animation(), 0.2);
        s->destroy();
    }
    // 100 a degree and 4500 a half point: a share 5 standard deviations off
    // is none this seed makes, and a degree taken twice or never is.
    for (int d = 0; d < 360; ++d) {
        EXPECT_GT(degrees[static_cast<std::size_t>(d)], 50) << "degree " << d;
        EXPECT_LT(degrees[static_cast<std::size_t>(d)], 150) << "degree " << d;
    }
    for (int v = 0; v < 8; ++v) {
        EXPECT_GT(speeds[static_cast<std::size_t>(v)], 4150) << "speed " << 2 + v / 2.0;
        EXPECT_LT(speeds[static_cast<std::size_t>(v)], 4850) << "speed " << 2 + v / 2.0;
    }
}

TEST(Creatures, BonusFlashHidesWhileAGameRunsAndThereIsOneCrown) {
    GameFixture f;
    f.to_table();
    EXPECT_EQ(f.g().first(obj::BonusFlash)->visible, true);
    EXPECT_EQ(f.g().first(obj::BonusFlash)->animation(), 0.1);  // a slow flash
    f.mark({1, 2});
    for (int game = 0; game < 3; ++game) {
        f.press(obj::StartRoll);
        while (f.s().ispicking == 1) {
            EXPECT_FALSE(f.g().first(obj::BonusFlash)->visible);
            f.step();
        }
        f.step();
        EXPECT_TRUE(f.g().first(obj::BonusFlash)->visible);
        EXPECT_EQ(f.g().first(obj::BonusFlash)->animation(), 0.1);
        EXPECT_EQ(f.g().count(obj::Crown), 1);
    }
}

}  // namespace
}  // namespace keno::test
