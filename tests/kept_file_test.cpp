// The two kept files beside the save file, the draw history (history.ini)
// and the player's own games (games.ini), in every kind of trouble. Each
// case runs on both files.
//
// | the file                          | what the game does                                        |
// |-----------------------------------|-----------------------------------------------------------|
// | missing                           | nothing written until the first game; then the file       |
// | good                              | read; written whole at the next game                      |
// | damaged, its copy kept            | the file as it was kept aside once (.damaged), the file    |
// |                                   | itself untouched until the next game drops the bad lines  |
// | damaged again at the next launch  | the same copy used again: no .damaged-2                   |
// | damaged, an older other copy      | this one kept as .damaged-2, the older one left alone     |
// | damaged, no copy can be kept      | one line says so; never written over in this launch: the  |
// |                                   | games of the launch live in memory                        |
// | cannot be read                    | one line; never written over; games in memory             |
// | cannot be written                 | one line; the games in memory, play goes on               |
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "core/history.hpp"
#include "core/own_games.hpp"
#include "runtime/headless/headless_platform.hpp"
#include "runtime/memory_storage.hpp"

namespace keno::test {
namespace {

// Files in memory whose copies kept aside can be refused alone.
class Files final : public rt::Storage {
public:
    rt::MemoryStorage inner;
    bool refuse_aside = false, refuse = false, unreadable = false;
    Read read(std::string_view name, std::string& out) override {
        if (unreadable) return Read::Failed;
        return inner.read(name, out);
    }
    bool write(std::string_view name, std::string_view data) override {
        if (refuse || (refuse_aside && name.find(".damaged") != std::string_view::npos)) return false;
        return inner.write(name, data);
    }
    std::string& operator[](const std::string& name) { return inner.files[name]; }
    bool has(const std::string& name) const { return inner.files.count(name) != 0; }
};

Draw a_draw(int first) {
    Draw d{};
    for (int i = 0; i < 20; ++i) d[static_cast<std::size_t>(i)] = (first - 1 + 3 * i) % 80 + 1;
    return d;
}

OwnGame a_game(int paid) {
    OwnGame g;
    g.time = 1767225600;
    g.coin = 25;
    g.bet = 1;
    g.marks = {1, 2};
    for (int i = 0; i < 20; ++i) g.draw[static_cast<std::size_t>(i)] = 80 - i;
    g.draw[19] = 1;
    g.eggs = {79, 40, 41};
    g.hits = 1;
    g.paid = paid;
    return g;
}

// One of the two files, behind one face: open it on the files (a launch),
// count its games, record one.
struct Kind {
    const char* name;
    std::string good;     // a file of one game
    std::string damaged;  // a file of that game and one damaged line
    std::function<std::size_t(rt::Storage&, rt::Platform&, int record)> launch;
};

std::string history_of_one() {
    DrawHistory h;
    h.add(a_draw(1));
    return h.text();
}

std::string games_of_one() {
    OwnGames g;
    g.add(a_game(0));
    return g.text();
}

// A launch: opens the file, records `record` games, and says how many it holds.
std::size_t history_launch(rt::Storage& s, rt::Platform& p, int record) {
    HistoryFile h(s, p);
    for (int i = 0; i < record; ++i) h.record(a_draw(10 + i));
    return h.history().games().size();
}

std::size_t games_launch(rt::Storage& s, rt::Platform& p, int record) {
    GamesFile g(s, p);
    for (int i = 0; i < record; ++i) g.record(a_game(i));
    return g.games().games().size();
}

std::vector<Kind> kinds() {
    return {
        {"history.ini", history_of_one(), history_of_one() + "game2=1,2,3\n", history_launch},
        {"games.ini", games_of_one(), games_of_one() + "game2=broken\n", games_launch},
    };
}

TEST(KeptFiles, MissingAndGood) {
    for (const Kind& k : kinds()) {
        SCOPED_TRACE(k.name);
        Files f;
        rt::HeadlessPlatform p(0, true);
        EXPECT_EQ(k.launch(f, p, 0), 0u);
        EXPECT_FALSE(f.has(k.name));
        EXPECT_EQ(k.launch(f, p, 1), 1u);
        EXPECT_TRUE(f.has(k.name));
        f[k.name] = k.good;
        EXPECT_EQ(k.launch(f, p, 1), 2u);
        EXPECT_EQ(k.launch(f, p, 0), 2u);
        EXPECT_TRUE(p.warnings.empty());
    }
}

TEST(KeptFiles, ADamagedFileIsKeptAsideOnceAndItsGoodLinesStay) {
    for (const Kind& k : kinds()) {
        SCOPED_TRACE(k.name);
        Files f;
        f[k.name] = k.damaged;
        const std::string aside = std::string(k.name) + ".damaged";
        rt::HeadlessPlatform p(0, true);
        EXPECT_EQ(k.launch(f, p, 0), 1u);
        EXPECT_EQ(f[aside], k.damaged);
        EXPECT_EQ(f[k.name], k.damaged);  // untouched until the next game
        EXPECT_EQ(p.warnings.size(), 1u);
        // Launched again without a game: the same copy, no second one.
        for (int launch = 0; launch < 3; ++launch) EXPECT_EQ(k.launch(f, p, 0), 1u);
        EXPECT_FALSE(f.has(aside + "-2"));
        EXPECT_EQ(f[aside], k.damaged);
        // A game: the damaged line goes, the good one stays.
        EXPECT_EQ(k.launch(f, p, 1), 2u);
        EXPECT_EQ(f[k.name].find(k.name[0] == 'h' ? "1,2,3\n" : "broken"), std::string::npos);
        EXPECT_EQ(k.launch(f, p, 0), 2u);
        EXPECT_FALSE(f.has(aside + "-2"));
    }
}

TEST(KeptFiles, AnOlderOtherCopyIsLeftAlone) {
    for (const Kind& k : kinds()) {
        SCOPED_TRACE(k.name);
        Files f;
        const std::string aside = std::string(k.name) + ".damaged";
        f[k.name] = k.damaged;
        f[aside] = "an older copy\n";
        rt::HeadlessPlatform p(0, true);
        EXPECT_EQ(k.launch(f, p, 1), 2u);
        EXPECT_EQ(f[aside], "an older copy\n");
        EXPECT_EQ(f[aside + "-2"], k.damaged);
        EXPECT_FALSE(f.has(aside + "-3"));
    }
}

// Without its copy a damaged file is never written over: its lines, the
// damaged ones too, are there for whoever looks at it.
TEST(KeptFiles, ADamagedFileWithoutItsCopyIsNeverWrittenOver) {
    for (const Kind& k : kinds()) {
        SCOPED_TRACE(k.name);
        Files f;
        f.refuse_aside = true;
        f[k.name] = k.damaged;
        rt::HeadlessPlatform p(0, true);
        EXPECT_EQ(k.launch(f, p, 2), 3u);  // the games of the launch, in memory
        EXPECT_EQ(f[k.name], k.damaged);
        ASSERT_EQ(p.warnings.size(), 1u);
        EXPECT_EQ(p.warnings[0].rfind("cannot keep a copy of the damaged ", 0), 0u) << p.warnings[0];
        EXPECT_NE(p.warnings[0].find(k.name), std::string::npos) << p.warnings[0];
    }
}

TEST(KeptFiles, AFileThatCannotBeReadOrWritten) {
    for (const Kind& k : kinds()) {
        SCOPED_TRACE(k.name);
        {
            Files f;
            f[k.name] = k.good;
            f.unreadable = true;
            rt::HeadlessPlatform p(0, true);
            EXPECT_EQ(k.launch(f, p, 2), 2u);
            EXPECT_EQ(f.inner.writes, 0);
            EXPECT_EQ(p.warnings.size(), 1u);
            f.unreadable = false;
            EXPECT_EQ(f[k.name], k.good);
        }
        {
            Files f;
            f[k.name] = k.good;
            f.refuse = true;
            rt::HeadlessPlatform p(0, true);
            EXPECT_EQ(k.launch(f, p, 2), 3u);
            EXPECT_EQ(p.warnings.size(), 1u);
            EXPECT_EQ(f[k.name], k.good);
        }
    }
}

}  // namespace
}  // namespace keno::test
