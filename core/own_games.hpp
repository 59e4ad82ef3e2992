#pragma once
// The player's own games: the last 100 settled games with their time, coin,
// bet, marks, draw, eggs, hits and payout, oldest first. They live in their
// own file, games.ini, beside the save file and the draw history, written as
// a whole once per settlement.
//
// The file reads
//     [games]
//     game1=time=1767225600;coin=25;bet=3;marks=1,2,3;draw=12,5,...;eggs=30,31,32;hits=2;paid=0
//     game2=...
// one game a line, numbered from 1; a line "last=57" before them holds the
// number of the last change (a settled game or a clearing, see
// core/journal.hpp) the file holds, and a file without it reads as before. A line that is not of this form is
// damaged and skipped; the good lines are kept, and the next settlement or
// clearing writes the file anew without it. A file without its section reads
// as no games. A file that cannot be read at all is never written over: the
// games of this launch are then kept in memory only.
#include <array>
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "assets/words.hpp"
#include "core/history.hpp"
#include "core/kept_file.hpp"
#include "core/state.hpp"
#include "runtime/platform.hpp"
#include "runtime/storage.hpp"

namespace keno {

inline constexpr std::string_view kGamesFile = "games.ini";

struct OwnGame {
    long long time = 0;         // local time in seconds since 1970, negative before (rt::Platform::local_time)
    int coin = 0;               // the coin in cents
    int bet = 0;                // coins staked
    std::vector<int> marks;     // the marked spots, 2 to 10, rising
    Draw draw{};                // the twenty numbers, in draw order
    std::array<int, 3> eggs{};  // the spots of the three eggs
    int hits = 0;
    int paid = 0;  // coins won

    // Eggs whose number was drawn.
    int cracked() const;
    // The game's result in dollars: paid less the stake.
    double net() const;
    bool operator==(const OwnGame&) const = default;
};

// "time=...;coin=...;...;paid=0": a game as games.ini writes it after
// "gameN=", and back (nothing unless the record is whole).
std::string own_game_text(const OwnGame& game);
std::optional<OwnGame> parse_own_game(std::string_view text);

// The settled game on the table as a record; nothing unless it is whole
// (2 to 10 marks, twenty different numbers, three eggs on unmarked spots).
std::optional<OwnGame> own_game_of(const State& s, const std::array<int, 3>& eggs, long long time);

class OwnGames {
public:
    static constexpr std::size_t kKept = 100;

    void add(OwnGame game);
    void clear() {
        games_.clear();
        texts_.clear();
    }
    const std::deque<OwnGame>& games() const { return games_; }
    bool empty() const { return games_.empty(); }
    // The number of the last change it holds; 0 when none is known.
    long long last_change() const { return last_change_; }
    void set_last_change(long long change) { last_change_ = change; }
    // The net result of all the kept games, in dollars.
    double net() const;

    std::string text() const;
    // Damaged lines are skipped and counted in `damaged`.
    static OwnGames parse(std::string_view text, int* damaged = nullptr);

private:
    std::deque<OwnGame> games_;
    std::deque<std::string> texts_;  // own_game_text of each, made once
    long long last_change_ = 0;
};

// The games and their file, with the rules of a kept file.
class GamesFile {
public:
    GamesFile(rt::Storage& storage, rt::Platform& platform);

    // Read at first use.
    const OwnGames& games() { return file_.list(); }
    // Adds a settled game and writes the file.
    void record(OwnGame game);
    // Forgets every game and writes the file.
    void clear();
    // The same, as change number `change`, which the file then holds: a
    // settled game adds its record when it has one.
    void record(const std::optional<OwnGame>& game, long long change);
    void clear(long long change);

private:
    KeptFile<OwnGames> file_;
};

// "24 DEC 21:05" for a local time of local_time(), whatever its year.
std::string game_time_text(long long time, Lang l = Lang::En);

}  // namespace keno
