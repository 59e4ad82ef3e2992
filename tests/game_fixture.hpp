#pragma once
// A headless game for the tests: its own save directory, fixed seed, and
// helpers to press, step and read what the game shows, plays and saves.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/keno.hpp"
#include "core/object_ids.hpp"
#include "runtime/headless/headless_platform.hpp"
#include "runtime/posix/dir_storage.hpp"

namespace keno::test {

class GameFixture {
public:
    // `save` is written to savedata.ini before the launch when not empty.
    explicit GameFixture(const std::string& save = "", std::uint64_t seed = 1, int platform = 0);
    ~GameFixture();

    Keno& g() { return *game_; }
    State& s() { return game_->s; }
    rt::HeadlessPlatform& platform() { return *platform_; }
    const std::string& dir() const { return dir_; }

    // A new launch on the same save directory.
    void relaunch(std::uint64_t seed = 1);
    // The storage dies after `writes` more writes of any file: every later
    // write is refused and nothing of it reaches the directory, as if the
    // program were killed there (the game itself plays on). A relaunch
    // brings the storage back.
    void die_after(int writes) { writes_left_ = writes; }
    // A relaunch whose storage dies after `writes` writes, start-up's own
    // included.
    void relaunch_dying_after(int writes, std::uint64_t seed = 1) { launch(seed, writes); }

    void step(int n = 1);
    void press(rt::ObjectId id);  // the first instance of the object, then one step
    void touch(double x, double y);
    void back();
    // Runs steps until the condition holds (at most `limit`); false if it never did.
    template <class F>
    bool until(F&& done, int limit = 100000) {
        for (int i = 0; i < limit; ++i) {
            step();
            if (done()) return true;
        }
        return false;
    }

    std::vector<std::string> sounds();  // started since the last call
    std::vector<std::string> playing();
    std::vector<std::string> texts();  // the latest frame's texts
    bool shows(const std::string& text);
    std::string file() const;              // savedata.ini as it is on disk
    int saves() const { return writes_; }  // how many times the file was written
    std::string history_file() const;      // history.ini as it is on disk, "" when there is none
    int history_saves() const { return history_writes_; }

    // Title -> statistics -> table.
    void to_table();
    // Marks the spots (with a bet of `bet`) on the table.
    void mark(std::initializer_list<int> spots, int bet = 1);
    // Presses START and runs the game to the end of its settlement.
    void play_game();

private:
    void launch(std::uint64_t seed, int writes_left = -1);
    std::string dir_;
    int platform_code_;
    int writes_ = 0;
    int history_writes_ = 0;
    int writes_left_ = -1;  // -1: no end
    // Counts the writes of each file on their way to the directory.
    class Counting final : public rt::Storage {
    public:
        Counting(GameFixture& f, rt::Storage& inner) : f_(f), inner_(inner) {}
        Read read(std::string_view name, std::string& out) override { return inner_.read(name, out); }
        bool write(std::string_view name, std::string_view data) override;
        std::string where(std::string_view name) const override { return inner_.where(name); }
        std::string reason() const override { return inner_.reason(); }

    private:
        GameFixture& f_;
        rt::Storage& inner_;
    };
    std::unique_ptr<rt::DirectoryStorage> storage_;
    std::unique_ptr<Counting> counting_;
    std::unique_ptr<rt::HeadlessPlatform> platform_;
    std::unique_ptr<Keno> game_;
};

// Reads a key of an INI text; NaN when it is not there.
// Every screen and box a player meets, reached from a save of its own (the
// theme's line added by the caller): for the tests that go over all of them.
struct Screen {
    const char* name;
    const char* save;  // the [prefs] lines after the theme's, and the rest
    void (*reach)(GameFixture&);
};
const std::vector<Screen>& every_screen();

double ini_value(const std::string& text, const std::string& section, const std::string& key);
bool ini_has(const std::string& text, const std::string& section, const std::string& key);

}  // namespace keno::test
