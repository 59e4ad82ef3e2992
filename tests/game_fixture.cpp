/*
 * Runs the real game without a display for the tests, on a temporary directory that lasts as long
 * as the fixture. A launch stacks the directory storage, a counting wrapper over it and a headless
 * platform, then starts the game on top of them with a fixed seed. The input helpers hand the game
 * one action and run a step, so their effect can be read as soon as they return. Results are read
 * back from the latest frame, the sound clock, the game's state or the saved INI files. The table
 * of screens at the end replays such presses to reach each listed screen from its own save.
 */
#include "tests/game_fixture.hpp"

#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "game/game_def.hpp"
#include "runtime/ini.hpp"

namespace keno::test {
namespace {

// The save directory of a test: in memory-backed /dev/shm where the machine
// has it, as the long runs write thousands of times and a rename on a disk
// waits for the disk; the system's temporary directory otherwise.
std::string fixture_dir() {
    std::error_code ec;
    // The error code keeps a missing directory from throwing, and the access check covers one that
    // exists but can't be written or entered.
    if (std::filesystem::is_directory("/dev/shm", ec) && ::access("/dev/shm", W_OK | X_OK) == 0) {
        // mkdtemp writes the unique name over the six X's, so it needs this writable string and
        // not a literal. If it fails, control falls through to the temporary directory below.
        std::string dir = "/dev/shm/keno-test-XXXXXX";
        if (::mkdtemp(dir.data()) != nullptr) return dir;
    }
    return rt::make_temp_dir("keno-test-");
}

}  // namespace

GameFixture::GameFixture(const std::string& save, std::uint64_t seed, int platform)
    : dir_(fixture_dir()), platform_code_(platform) {
    // The stream is a temporary, closed at the end of this statement, so the save is complete on
    // disk before the launch reads it.
    if (!save.empty()) std::ofstream(dir_ + "/savedata.ini") << save;
    launch(seed);
}

GameFixture::~GameFixture() {
    // The game goes first, while the storage and platform it refers to still exist and before its
    // directory is deleted.
    game_.reset();
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
}

// Serves the first launch and every relaunch. The write counters are not reset here, so they run
// on across launches of one fixture.
void GameFixture::launch(std::uint64_t seed, int writes_left) {
    // The old game holds references to the wrapper and platform replaced below, so it has to be
    // gone before them.
    game_.reset();
    // Set before the start, so that writes made while starting up use up the allowance too.
    writes_left_ = writes_left;
    storage_ = std::make_unique<rt::DirectoryStorage>(dir_);
    storage_->set_durable(false);
    counting_ = std::make_unique<Counting>(*this, *storage_);
    platform_ = std::make_unique<rt::HeadlessPlatform>(platform_code_, /*quiet=*/true);
    game_ = std::make_unique<Keno>(game_def(), rt::Services{*counting_, *platform_, nullptr});
    // The seed has to be fixed before the start, or numbers drawn during start-up would differ
    // between runs.
    game_->random().fix_seed(seed);
    game_->start();
}

// Leaving out the write limit sets it back to -1, which lifts one set by an earlier die_after.
void GameFixture::relaunch(std::uint64_t seed) { launch(seed); }

void GameFixture::step(int n) {
    for (int i = 0; i < n; ++i) game_->step();
}

void GameFixture::press(rt::ObjectId id) {
    rt::Instance* in = game_->first_any(id);
    if (!in) {
        // ADD_FAILURE marks the test as failed but lets it go on, and the step below keeps the
        // step count the same as for a press that worked.
        ADD_FAILURE() << "no instance of " << game_->def().objects[id].name << " in " << game_->room_name();
        step();
        return;
    }
    game_->press(*in);
    step();
}

void GameFixture::touch(double x, double y) {
    game_->touch(x, y);
    step();
}

void GameFixture::back() {
    game_->back();
    step();
}

// Taking the names also empties the list, so a test calls this once and drops the result to hear
// only what comes after.
std::vector<std::string> GameFixture::sounds() {
    std::vector<std::string> out;
    for (rt::SoundId id : game_->sound_clock().take_started()) out.emplace_back(game_->def().sounds[id].name);
    return out;
}

std::vector<std::string> GameFixture::playing() {
    std::vector<std::string> out;
    for (rt::SoundId id : game_->sound_clock().playing_now(game_->steps()))
        out.emplace_back(game_->def().sounds[id].name);
    return out;
}

std::vector<std::string> GameFixture::texts() {
    std::vector<std::string> out;
    for (const rt::DrawCmd& c : game_->frame().cmds)
        if (c.kind == rt::DrawCmd::Kind::Text) out.push_back(c.text);
    return out;
}

// The whole text must match: looking for "10" does not find "100".
bool GameFixture::shows(const std::string& text) {
    for (const std::string& t : texts())
        if (t == text) return true;
    return false;
}

bool GameFixture::Counting::write(std::string_view name, std::string_view data) {
    // With 2 writes left, two go through and the third is refused before it is counted. The value
    // -1 passes both checks and never runs down.
    if (f_.writes_left_ == 0) return false;
    if (f_.writes_left_ > 0) --f_.writes_left_;
    if (name == "savedata.ini") ++f_.writes_;
    if (name == "history.ini") ++f_.history_writes_;
    return inner_.write(name, data);
}

namespace {

// A file that can't be opened gives an empty string, not an error.
std::string read_text(const std::string& path) {
    std::ifstream in(path);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

}  // namespace

std::string GameFixture::file() const { return read_text(dir_ + "/savedata.ini"); }
std::string GameFixture::history_file() const { return read_text(dir_ + "/history.ini"); }

void GameFixture::to_table() {
    press(obj::Play);
    press(obj::Go);
    EXPECT_EQ(game_->room_name(), "ClassicRoom");
}

// The bet is only ever raised: one already at or above the wanted amount stays. Every press also
// takes a step of the game.
void GameFixture::mark(std::initializer_list<int> spots, int bet) {
    while (s().bet < bet) press(obj::BetOne);
    for (int k : spots) press(obj::normal(k));
}

void GameFixture::play_game() {
    press(obj::StartRoll);
    EXPECT_EQ(s().ispicking, 1);
    // Waits for the settlement, which comes a step after gameover is set. The slowest speed needs
    // about 5 + 21 * 45 = 950 steps, so 2000 leaves room for repeated numbers.
    EXPECT_TRUE(until([&] { return s().ispicking == 0; }, 2000));
}

namespace {

// Finds the first line with exactly this key in the section, without trimming spaces, so "ball1"
// does not match "ball10". `found` tells a key with an empty value from one that is absent.
std::string find_value(const std::string& text, const std::string& section, const std::string& key, bool& found) {
    std::istringstream in(text);
    std::string line, current;
    found = false;
    while (std::getline(in, line)) {
        if (!line.empty() && line.front() == '[') {
            current = line.substr(1, line.find(']') - 1);
            continue;
        }
        const auto eq = line.find('=');
        if (current == section && eq != std::string::npos && line.substr(0, eq) == key) {
            found = true;
            return line.substr(eq + 1);
        }
    }
    return {};
}

}  // namespace

// NaN equals nothing, itself included, so an EXPECT_EQ on a missing or non-numeric value fails
// instead of passing as 0.
double ini_value(const std::string& text, const std::string& section, const std::string& key) {
    bool found = false;
    const std::string v = find_value(text, section, key, found);
    double out = 0;
    if (!found || !rt::parse_number(v, out)) return std::nan("");
    return out;
}

bool ini_has(const std::string& text, const std::string& section, const std::string& key) {
    bool found = false;
    find_value(text, section, key, found);
    return found;
}

namespace {

// It opens with no section header because these lines continue a [prefs] section that the caller
// has begun.
constexpr const char* kPlayed = "firstlaunch=1\nspeedpick=3\n[fakemoney]\ncredit=100\n";

// The spots are marked once and serve both games. It ends on the draw history, from where the
// other history screens are one or two presses away.
void two_games_then_history(GameFixture& f) {
    f.to_table();
    f.mark({1, 2});
    f.play_game();
    f.play_game();
    f.press(obj::HomeButton);
    f.press(obj::Info);
    f.press(obj::HistoryButton);
}

}  // namespace

// Built on the first call and kept, so the reference stays valid. The lambdas capture nothing,
// which lets them convert to the plain function pointer in Screen.
const std::vector<Screen>& every_screen() {
    static const std::vector<Screen> screens = {
        {"title", "firstlaunch=1\n", [](GameFixture& f) { f.step(); }},
        {"welcome box", "", [](GameFixture& f) { f.press(obj::Play); }},
        {"statistics", "firstlaunch=1\n", [](GameFixture& f) { f.press(obj::Play); }},
        {"help", "firstlaunch=1\n", [](GameFixture& f) { f.press(obj::Info); }},
        {"odds", "firstlaunch=1\n",
         [](GameFixture& f) {
             f.press(obj::Info);
             f.press(obj::OddsButton);
         }},
        {"draw history", kPlayed, two_games_then_history},
        {"my games", kPlayed,
         [](GameFixture& f) {
             two_games_then_history(f);
             f.press(obj::HistoryView);
         }},
        {"one of my games", kPlayed,
         [](GameFixture& f) {
             two_games_then_history(f);
             f.press(obj::HistoryView);
             f.press(obj::OwnGameRow);
         }},
        {"clear box", kPlayed,
         [](GameFixture& f) {
             two_games_then_history(f);
             f.press(obj::HistoryClear);
         }},
        {"table", kPlayed,
         [](GameFixture& f) {
             f.to_table();
             f.mark({1, 2});
         }},
        {"table after a game", kPlayed,
         [](GameFixture& f) {
             f.to_table();
             f.mark({1, 2, 3, 4, 5});
             f.play_game();
         }},
        {"autoplay box", kPlayed,
         [](GameFixture& f) {
             f.to_table();
             f.mark({1, 2});
             f.press(obj::AutoPlay);
         }},
        {"rating prompt", "firstlaunch=4\n", [](GameFixture& f) { f.step(30); }},
    };
    return screens;
}

}  // namespace keno::test
