// The steps the world calls quiet are slept through by the desktop and run
// later, all at once: none of them may change the picture or start a sound.
// Checked on every screen and box of both themes, at rest and through whole
// games with their draws, eggs, sparks, creatures and autoplay.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "assets/manifest.hpp"
#include "tests/game_fixture.hpp"

namespace keno::test {
namespace {

constexpr int kMost = 60;  // the longest rest the desktop asks for

// The first command in which two frames differ, for the message.
std::string first_difference(const rt::Frame& a, const rt::Frame& b) {
    const rt::Manifest m = manifest();
    for (std::size_t i = 0; i < std::max(a.cmds.size(), b.cmds.size()); ++i) {
        if (i < a.cmds.size() && i < b.cmds.size() && a.cmds[i] == b.cmds[i]) continue;
        const rt::DrawCmd& c = i < b.cmds.size() ? b.cmds[i] : a.cmds[i];
        if (c.kind == rt::DrawCmd::Kind::Text) return "text \"" + c.text + "\"";
        if (c.kind == rt::DrawCmd::Kind::Sprite && c.sprite >= 0)
            return "sprite " + std::string(m[static_cast<std::size_t>(c.sprite)].name);
        return "command " + std::to_string(i);
    }
    return "the background";
}

// Runs `steps` steps and, before each, asks how many steps ahead are quiet;
// every one of those must leave the frame as it is and start no sound.
// Returns how many of the steps were quiet.
int watch(GameFixture& f, int steps) {
    int quiet_total = 0;
    f.sounds();
    for (int done = 0; done < steps && !f.g().ended();) {
        const int quiet = f.g().quiet_steps(kMost);
        EXPECT_GE(quiet, 0);
        EXPECT_LE(quiet, kMost);
        const rt::Frame before = f.g().frame();
        for (int i = 0; i < quiet; ++i) {
            f.step();
            if (!(f.g().frame() == before)) {
                ADD_FAILURE() << "a quiet step changed the picture: step " << f.g().steps() << ", " << i + 1 << " of "
                              << quiet << " quiet steps, " << first_difference(before, f.g().frame());
                return quiet_total;
            }
            const std::vector<std::string> heard = f.sounds();
            if (!heard.empty()) {
                ADD_FAILURE() << "a quiet step started " << heard.front() << ": step " << f.g().steps();
                return quiet_total;
            }
        }
        quiet_total += quiet;
        done += quiet;
        f.step();  // the step that may change something
        f.sounds();
        ++done;
    }
    return quiet_total;
}

// A game from START to the end of its settlement, watched.
void watched_game(GameFixture& f) {
    f.press(obj::StartRoll);
    ASSERT_EQ(f.s().ispicking, 1);
    for (int i = 0; i < 40 && f.s().ispicking == 1; ++i) watch(f, 50);
    EXPECT_EQ(f.s().ispicking, 0);
}

TEST(QuietSteps, NoneChangesThePictureOrStartsASoundOnAnyScreen) {
    for (const char* theme : {"theme=1\n", "theme=2\n"})
        for (const Screen& sc : every_screen()) {
            SCOPED_TRACE(std::string(sc.name) + ", " + theme);
            GameFixture f(std::string("[prefs]\n") + theme + sc.save);
            sc.reach(f);
            watch(f, 400);
        }
}

TEST(QuietSteps, NoneChangesThePictureOrStartsASoundThroughGames) {
    for (const char* theme : {"theme=1\n", "theme=2\n"})
        for (int speed : {1, 2, 3}) {
            SCOPED_TRACE(std::string(theme) + "speed " + std::to_string(speed));
            GameFixture f(std::string("[prefs]\n") + theme + "firstlaunch=1\nspeedpick=" + std::to_string(speed) +
                          "\n");
            f.to_table();
            f.mark({1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, 2);
            watch(f, 100);
            // Several games, so that creatures, eggs that crack and wins come by.
            for (int game = 0; game < 6; ++game) {
                watched_game(f);
                watch(f, 200);
            }
            f.press(obj::QuickPick);
            watch(f, 300);
            f.press(obj::Erase);
            watch(f, 100);
            // Autoplay of five games, watched to its end.
            f.mark({11, 12, 13});
            f.press(obj::AutoPlay);
            f.press(obj::AutoGo);
            for (int i = 0; i < 100 && f.s().ispicking == 1; ++i) watch(f, 100);
            watch(f, 3000);
        }
}

// What lets the desktop rest: the untouched Classic table changes only a
// few times a second (the bonus flash, START's glow), so most of its steps
// are quiet, in long runs.
TEST(QuietSteps, TheIdleClassicTableRestsMostOfTheTime) {
    GameFixture f("[prefs]\ntheme=1\nfirstlaunch=1\n");
    f.to_table();
    f.step(10);
    const int steps = 600;
    const int quiet = watch(f, steps);
    EXPECT_GE(quiet, steps * 3 / 4);
}

// The spiders of Nightmoor move every step: no step of its table is quiet.
TEST(QuietSteps, AMovingCreatureLeavesNoStepQuiet) {
    GameFixture f("[prefs]\ntheme=2\nfirstlaunch=1\n");
    f.to_table();
    f.step();
    EXPECT_EQ(f.g().quiet_steps(kMost), 0);
}

// Input waiting for the next step, or a room change, leaves no step quiet,
// whatever the screen; the end of a step that took a press neither.
TEST(QuietSteps, PendingInputLeavesNoStepQuiet) {
    GameFixture f("[prefs]\ntheme=1\nfirstlaunch=1\n");
    auto until_quiet = [&] { return f.until([&] { return f.g().quiet_steps(kMost) > 0; }, 60); };
    f.to_table();
    ASSERT_TRUE(until_quiet());
    f.g().touch(1, 1);
    EXPECT_EQ(f.g().quiet_steps(kMost), 0);
    f.step();
    EXPECT_EQ(f.g().quiet_steps(kMost), 0);  // the press was delivered in it
    ASSERT_TRUE(until_quiet());
    f.g().key(rt::Key::Tab);
    EXPECT_EQ(f.g().quiet_steps(kMost), 0);
    ASSERT_TRUE(until_quiet());
    f.g().back();
    EXPECT_EQ(f.g().quiet_steps(kMost), 0);
    f.step();
    EXPECT_EQ(f.g().room_name(), "GameStart");
    EXPECT_EQ(f.g().quiet_steps(kMost), 0);  // the title's first step is yet to come
    EXPECT_TRUE(until_quiet());
}

}  // namespace
}  // namespace keno::test
