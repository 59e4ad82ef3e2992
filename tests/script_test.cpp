// keno-script's commands: what a script prints, and the one error format,
// "keno-script: line L: why" on standard error with exit status 2, after
// which no further line runs.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>

#include "app/script/commands.hpp"
#include "app/script/driver.hpp"
#include "runtime/posix/dir_storage.hpp"
#include "tests/game_fixture.hpp"

namespace keno::test {
namespace {

// Each row runs a whole script in a new game and compares everything it printed, so a row covers
// both the message and the point where the script stopped. In "get bet", "press Nobody", "get bet"
// the output is a single "bet=0": the first line's answer stays and the third line never runs.
TEST(ScriptCommands, ErrorsNameTheLineAndStopTheScript) {
    struct Case {
        const char* script;
        // Exact text, newlines included; what the lines before a failing one printed still belongs
        // here.
        const char* out;
        const char* err;
        int status;
    };
    const Case cases[] = {
        {"get bet\nroom\n", "bet=0\nroom GameStart\n", "", 0},
        {"bogus\nget bet\n", "", "keno-script: line 1: unknown command: bogus\n", 2},
        {"get bet\npress Nobody\nget bet\n", "bet=0\n", "keno-script: line 2: unknown object: Nobody\n", 2},
        {"get nosuchthing\n", "", "keno-script: line 1: unknown global: nosuchthing\n", 2},
        {"# a comment\n\nstep -1\n", "", "keno-script: line 3: bad step count: -1\n", 2},
        {"step x\n", "", "keno-script: line 1: bad step count: x\n", 2},
        {"step 0\nget bet\n", "bet=0\n", "", 0},
        {"step 1\nget bet\n", "bet=0\n", "", 0},
        {"touch 1\n", "", "keno-script: line 1: wrong number of arguments to touch\n", 2},
        {"until bet\n", "", "keno-script: line 1: until needs GLOBAL=VALUE\n", 2},
        {"until bet=1 3\n", "", "keno-script: line 1: bet did not become 1 within 3 steps\n", 2},
        {"get\n", "", "keno-script: line 1: get needs a global\n", 2},
        {"rig 2000000\n", "", "keno-script: line 1: bad rig value: 2000000\n", 2},
        {"frame Erase\n", "", "keno-script: line 1: no active instance of Erase\n", 2},
        {"count Nobody\n", "", "keno-script: line 1: unknown object: Nobody\n", 2},
        {"visible Erase\n", "", "keno-script: line 1: no active instance of Erase\n", 2},
        {"back\nstatus\nstep\n", "status ended\n", "keno-script: line 3: the program has ended\n", 2},
        {"shot x.png\n", "", "keno-script: line 1: shot needs the window build\n", 2},
        // The scale is checked first: a bad one is refused even without a window build.
        {"shot x.png 0\n", "", "keno-script: line 1: bad shot scale: 0\n", 2},
        {"shot x.png -1\n", "", "keno-script: line 1: bad shot scale: -1\n", 2},
        {"shot x.png 5\n", "", "keno-script: line 1: bad shot scale: 5\n", 2},
        {"shot x.png 1\n", "", "keno-script: line 1: shot needs the window build\n", 2},
        {"shot x.png 4\n", "", "keno-script: line 1: shot needs the window build\n", 2},
        {"rig 1000000\nrig -1000000\nget bet\n", "bet=0\n", "", 0},
        {"rig -1000001\n", "", "keno-script: line 1: bad rig value: -1000001\n", 2},
        {"key a\nkey z\nkey 0\nget bet\n", "bet=0\n", "", 0},
        {"key _\n", "", "keno-script: line 1: unknown key: _\n", 2},
        {"key {\n", "", "keno-script: line 1: unknown key: {\n", 2},
        {"key A\n", "", "keno-script: line 1: unknown key: A\n", 2},
        {"key ab\n", "", "keno-script: line 1: unknown key: ab\n", 2},
    };
    for (const Case& c : cases) {
        // A new game for each row, as some scripts end the program or rig it, which must not carry
        // over into the next row.
        GameFixture f;
        std::string out, err;
        EXPECT_EQ(run_commands(f.g(), f.platform().opened, c.script, out, err, nullptr), c.status) << c.script;
        EXPECT_EQ(out, c.out) << c.script;
        EXPECT_EQ(err, c.err) << c.script;
    }
}

// Without a save folder the launch's files live in memory: the game plays
// and saves as ever, and nothing reaches the disk.
TEST(ScriptLaunch, WithoutASaveFolderTheFilesStayInMemory) {
    const std::string tmp = rt::make_temp_dir("keno-script-test-");
    // Checked before TMPDIR is changed, since a failed ASSERT returns at once and would skip the
    // restoring below.
    ASSERT_FALSE(tmp.empty());
    const char* old = std::getenv("TMPDIR");
    // A copy, because setenv may invalidate the text getenv returned; afterwards the old pointer
    // only tells whether the variable was set at all, so that an unset one is not put back as an
    // empty one.
    const std::string kept = old ? old : "";
    ::setenv("TMPDIR", tmp.c_str(), 1);
    // Play leads to the statistics, where a fresh book gets its credit of 100 and firstlaunch
    // becomes 1; Go leads on to the table with its SpeedPick button. One get with two globals
    // prints two lines.
    std::istringstream in("press Play\nget credit firstlaunch\npress Go\npress SpeedPick\nget speedpick\n");
    std::ostringstream out, err;
    const int status = run_script(in, out, err, ScriptOptions{}, nullptr);
    if (old)
        ::setenv("TMPDIR", kept.c_str(), 1);
    else
        ::unsetenv("TMPDIR");
    EXPECT_EQ(status, 0) << err.str();
    EXPECT_EQ(out.str(), "credit=100\nfirstlaunch=1\nspeedpick=2\n");
    EXPECT_EQ(err.str(), "");
    // TMPDIR pointed here during the run, so a temporary file or folder left behind by the launch
    // would show up.
    EXPECT_TRUE(std::filesystem::is_empty(tmp));
    std::filesystem::remove_all(tmp);
}

}  // namespace
}  // namespace keno::test
