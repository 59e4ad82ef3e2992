#pragma once
// The journal: the last change of the player's three files, a settled game or
// a clearing of the kept games, written whole in a file of its own,
// journal.ini, before any of the files it changes. A settlement changes the
// book in savedata.ini, the draw history and the player's own games one file
// after another; a kill between two of these writes leaves the journal, and
// the next start-up finishes the change from it, so that the book, the
// history and the own games always hold the same games.
//
// The changes are numbered from 1, and each list file holds the number of the
// last change it took (its "last=" line). The save file holds no number: the
// journal keeps each book key's value from before the settlement and after
// it, and the save file takes the values after only while it still holds
// every value from before. The file reads
//     [journal]
//     change=57
//     kind=game            (or kind=clear)
//     credit=98.5,101.5    (a book key: its value before, after)
//     ...
//     draw=12,5,80,...     (when the game has a draw)
//     own=time=...;...     (when it is a whole own game, as in games.ini)
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/history.hpp"
#include "core/own_games.hpp"
#include "core/save.hpp"
#include "core/state.hpp"
#include "runtime/platform.hpp"
#include "runtime/storage.hpp"

namespace keno {

inline constexpr std::string_view kJournalFile = "journal.ini";

// One change of the three files.
struct Change {
    struct Value {
        Key key;
        double before = 0, after = 0;
        bool operator==(const Value&) const = default;
    };
    long long number = 0;  // from 1
    bool clearing = false;
    std::vector<Value> book;  // a settlement's keys of the save file
    std::optional<Draw> draw;
    std::optional<OwnGame> own;

    std::string text() const;
    // Nothing when any line is damaged.
    static std::optional<Change> parse(std::string_view text);
    bool operator==(const Change&) const = default;
};

class Journal {
public:
    Journal(rt::Storage& storage, rt::Platform& platform, SaveFile& save, HistoryFile& history, GamesFile& games);

    // At start-up, once the save file is read into s: a change that a kill
    // cut short is finished in every file that has not taken it.
    void finish(State& s);
    // A settlement: the save file's keys `book` go from their values in
    // `before` to those in `s` (which it writes), the draw joins the history
    // and the game the own games.
    void settle(const State& before, const State& s, std::span<const Key> book, const std::optional<Draw>& draw,
                const std::optional<OwnGame>& own);
    // CLEAR: the history and the own games are emptied, both or neither.
    void clear();

private:
    long long next();
    void write(const Change& c);

    rt::Storage& storage_;
    rt::Platform& platform_;
    SaveFile& save_;
    HistoryFile& history_;
    GamesFile& games_;
    long long recorded_ = 0;  // the change the journal file holds
    long long last_ = -1;     // the number of the last change; -1 until known
    bool writable_ = true;    // false when the file could not be read
    bool failing_ = false;    // the last write failed (said once)
};

}  // namespace keno
