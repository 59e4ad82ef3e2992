#pragma once
// The draw history: the twenty numbers of each of the last 100 settled
// games, oldest first. It lives in its own file, history.ini, beside the save
// file and never in it, and is written as a whole once per settlement.
//
// The file reads
//     [history]
//     game1=12,5,80,...   (twenty different numbers 1 to 80, in draw order)
//     game2=...
// with the games numbered from 1 without a gap. A line
//     last=57
// may stand before the games: the number of the last change (a settled game
// or a clearing, see core/journal.hpp) the file holds; a file without it
// reads as before, holding no numbered change. A line that is not of this
// form is damaged and drops only itself: every game line that reads well is
// kept, in file order, and the file as it was is kept aside once
// (rt::keep_aside) before the next write drops the damaged lines. A file that
// cannot be read at all is never written over: the history of this launch is
// then kept in memory only.
#include <array>
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/kept_file.hpp"
#include "runtime/platform.hpp"
#include "runtime/storage.hpp"

namespace keno {

inline constexpr std::string_view kHistoryFile = "history.ini";

using Draw = std::array<int, 20>;

class DrawHistory {
public:
    static constexpr std::size_t kKept = 100;

    // Adds a game; the oldest goes once more than kKept are kept.
    void add(const Draw& draw);
    void clear() { games_.clear(); }
    const std::deque<Draw>& games() const { return games_; }
    // The number of the last change it holds; 0 when none is known.
    long long last_change() const { return last_change_; }
    void set_last_change(long long change) { last_change_ = change; }
    bool empty() const { return games_.empty(); }

    // How often each number 1 to 80 was drawn in the kept games (slot 0 unused).
    std::array<int, 81> counts() const;
    // The `n` numbers drawn most often, and least often; equal counts in
    // the order of the numbers.
    std::vector<int> most_drawn(std::size_t n) const;
    std::vector<int> least_drawn(std::size_t n) const;

    std::string text() const;
    // Every game line that reads well, in file order; `damaged` counts the
    // other lines (blank lines and comments aside). More than kKept games
    // keep the last.
    static DrawHistory read(std::string_view text, std::size_t& damaged);
    // Nothing when any line is damaged.
    static std::optional<DrawHistory> parse(std::string_view text);

private:
    std::deque<Draw> games_;
    long long last_change_ = 0;
};

// "12,5,80,...": a draw as the files write it, and back (nothing unless it
// holds twenty different numbers from 1 to 80).
std::string draw_text(const Draw& draw);
std::optional<Draw> parse_draw(std::string_view list);

// A draw record z[1..20] as a draw; nothing unless it holds twenty different
// numbers from 1 to 80.
std::optional<Draw> draw_of(const int (&z)[21]);

// The history and its file, with the rules of a kept file.
class HistoryFile {
public:
    HistoryFile(rt::Storage& storage, rt::Platform& platform);

    // Read at first use.
    const DrawHistory& history() { return file_.list(); }
    // Adds a settled game's draw and writes the file.
    void record(const Draw& draw);
    // Empties the history and writes the file.
    void clear();
    // The same, as change number `change`, which the file then holds: a
    // settled game adds its draw when it has one.
    void record(const std::optional<Draw>& draw, long long change);
    void clear(long long change);

private:
    KeptFile<DrawHistory> file_;
};

}  // namespace keno
