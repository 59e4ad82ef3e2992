/*
 * Writes down a change before it is made, so that one cut short halfway can be completed at the
 * next start. settle() and clear() take a number from next(), write the change to the journal,
 * then update the other files in a fixed order. finish() reads the journal back and uses the
 * number held by the history and games files to tell which of them still lack the change. It has
 * to run before the first settle() or clear(), since the journal holds a single change and a new
 * one replaces it.
 */
#include "core/journal.hpp"

#include <algorithm>
#include <limits>

#include "core/kept_file.hpp"
#include "runtime/ini.hpp"
#include "runtime/whole_number.hpp"

namespace keno {
namespace {

constexpr std::string_view kWhat = "journal file";

const SaveKey* key_named(std::string_view name) {
    for (const SaveKey& k : keys())
        if (k.name == name) return &k;
    return nullptr;
}

bool figure(std::string_view text, double& out) {
    text = trim_blanks(text);
    // The game writes plain digits only; a figure NaN or infinite is damage.
    return !text.empty() && rt::parse_number(text, out);
}

}  // namespace

std::string Change::text() const {
    // Values are written exactly because finish() compares the earlier one with the save file by
    // ==; a rounded figure would no longer match and the book would be passed over.
    std::string out = "[journal]\nchange=" + std::to_string(number) + "\nkind=" + (clearing ? "clear" : "game") + "\n";
    for (const Value& v : book)
        out += std::string(key_info(v.key).name) + "=" + rt::exact_number_text(v.before) + "," +
               rt::exact_number_text(v.after) + "\n";
    if (draw) out += "draw=" + draw_text(*draw) + "\n";
    if (own) out += "own=" + own_game_text(*own) + "\n";
    return out;
}

std::optional<Change> Change::parse(std::string_view text) {
    Change c;
    bool kind = false;
    const std::size_t damaged = read_entries(text, "journal", [&](std::string_view key, std::string_view value) {
        if (key == "change") {
            const std::optional<long long> n = rt::whole_number<long long>(trim_blanks(value));
            // The number starts at 0 and no line can set it to 0, so 0 also means that no change
            // line has been read; a second one is refused.
            if (c.number != 0 || !n || *n <= 0) return false;
            c.number = *n;
            return true;
        }
        if (key == "kind") {
            value = trim_blanks(value);
            if (kind || (value != "game" && value != "clear")) return false;
            kind = true;
            c.clearing = value == "clear";
            return true;
        }
        if (key == "draw") {
            if (c.draw) return false;
            c.draw = parse_draw(value);
            return c.draw.has_value();
        }
        if (key == "own") {
            if (c.own) return false;
            c.own = parse_own_game(value);
            return c.own.has_value();
        }
        const SaveKey* k = key_named(key);
        // What is left is a save key with its values before and after: "100,95" splits at the
        // comma into before 100 and after 95. An unknown key, or one already in the book, damages
        // the line.
        const std::size_t comma = value.find(',');
        Value v{};
        if (!k || comma == std::string_view::npos || !figure(value.substr(0, comma), v.before) ||
            !figure(value.substr(comma + 1), v.after))
            return false;
        v.key = k->key;
        if (std::any_of(c.book.begin(), c.book.end(), [&](const Value& o) { return o.key == v.key; })) return false;
        c.book.push_back(v);
        return true;
    });
    // One damaged line discards the whole change, unlike the history, which drops just that line:
    // half a change applied would leave the files disagreeing.
    if (damaged != 0 || c.number == 0 || !kind) return std::nullopt;
    // A clearing carries nothing but its number, so a book, draw or own game beside it contradicts
    // the kind.
    if (c.clearing && (!c.book.empty() || c.draw || c.own)) return std::nullopt;
    return c;
}

Journal::Journal(rt::Storage& storage, rt::Platform& platform, SaveFile& save, HistoryFile& history, GamesFile& games)
    : storage_(storage), platform_(platform), save_(save), history_(history), games_(games) {}

void Journal::finish(State& s) {
    std::string text;
    const std::string where = storage_.where(kJournalFile);
    switch (storage_.read(kJournalFile, text)) {
        case rt::Storage::Read::Missing: return;
        case rt::Storage::Read::Failed:
            // This makes write() do nothing for the rest of the run, so the journal that could not
            // be read stays as it is.
            writable_ = false;
            platform_.warn(rt::file_message("cannot read", kWhat, where, storage_.reason(),
                                            "the other files are read as they stand"));
            return;
        case rt::Storage::Read::Ok: break;
    }
    const std::optional<Change> c = Change::parse(text);
    if (!c) {
        // The next change writes a new journal over it: keep it first.
        const std::string aside = rt::keep_aside(storage_, kJournalFile, text);
        if (aside.empty()) {
            writable_ = false;
            platform_.warn(rt::file_message("cannot keep a copy of", "damaged " + std::string(kWhat), where,
                                            storage_.reason(), "the other files are read as they stand"));
        } else {
            platform_.warn("the " + std::string(kWhat) + " " + where + " is damaged: kept it as " +
                           storage_.where(aside) + " and read the other files as they stand");
        }
        return;
    }
    // next() counts on from this, so it is set even when the files turn out to need nothing.
    recorded_ = c->number;
    // A file that took the change holds its number; one that holds the one
    // before has yet to take it. Any other number (a file the player
    // replaced, a write that failed in an earlier launch) is left alone.
    const long long before = c->number - 1;
    const bool history_behind = history_.history().last_change() == before;
    const bool games_behind = games_.games().last_change() == before;
    if (!history_behind && !games_behind) return;
    if (!c->clearing) {
        // The book first, as the settlement wrote it: only a save file that
        // still holds every value from before the game takes it.
        const bool untouched = std::all_of(c->book.begin(), c->book.end(), [&](const Change::Value& v) {
            return key_info(v.key).value(s) == v.before;
        });
        // all_of is also true of an empty book, hence the second test. With 100 before and 95
        // after, a save at 100 becomes 95, while one already at 95 is left alone, so the change is
        // not applied twice.
        if (untouched && !c->book.empty()) {
            std::vector<Key> keys;
            for (const Change::Value& v : c->book) {
                const Field f = key_info(v.key).field(s);
                if (f.real) *f.real = v.after;
                keys.push_back(v.key);
            }
            save_.store(s, keys);
        }
    }
    // Each file is brought up separately, because the interruption may have come between the two
    // writes.
    if (history_behind) c->clearing ? history_.clear(c->number) : history_.record(c->draw, c->number);
    if (games_behind) c->clearing ? games_.clear(c->number) : games_.record(c->own, c->number);
}

long long Journal::next() {
    // Worked out once, at the first change, when last_ is still negative. Taking the highest of
    // the three keeps a new number above what any of them holds: 58, 60 and 58 lead to 61.
    if (last_ < 0) last_ = std::max({recorded_, history_.history().last_change(), games_.games().last_change()});
    // A number written by hand at the end of the range stays there.
    if (last_ < std::numeric_limits<long long>::max()) ++last_;
    return last_;
}

void Journal::write(const Change& c) {
    if (!writable_) return;
    const bool ok = storage_.write(kJournalFile, c.text());
    // The warning comes at the first failure of a run of them; a write that succeeds sets failing_
    // back, so a later failure is reported again.
    if (!ok && !failing_)
        platform_.warn(rt::file_message("cannot write", kWhat, storage_.where(kJournalFile), storage_.reason(),
                                        "playing on, and a change cut short is not finished at the next start"));
    failing_ = !ok;
    if (ok) recorded_ = c.number;
}

void Journal::settle(const State& before, const State& s, std::span<const Key> book, const std::optional<Draw>& draw,
                     const std::optional<OwnGame>& own) {
    Change c;
    c.number = next();
    // The caller passes the state from before the game as well, since s already holds the new
    // values by now.
    for (Key k : book) c.book.push_back({k, key_info(k).value(before), key_info(k).value(s)});
    c.draw = draw;
    c.own = own;
    // The journal must come before the three files: once one of them has changed, this record is
    // what lets finish() complete the rest. If writing it fails, the files are still updated, just
    // without that protection.
    write(c);
    save_.store(s, book);
    // Both files get the number even when there is no draw or own game to add, so that neither
    // looks behind at the next start.
    history_.record(draw, c.number);
    games_.record(own, c.number);
}

void Journal::clear() {
    Change c;
    c.number = next();
    c.clearing = true;
    write(c);
    // The save file is not touched here, which is why a clearing has no book.
    history_.clear(c.number);
    games_.clear(c.number);
}

}  // namespace keno
