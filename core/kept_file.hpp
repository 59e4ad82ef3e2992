#pragma once
// A list of settled games kept in a file of its own beside the save file (the
// draw history, the player's own games): read at first use, written whole
// after every change. Its rules for a file in trouble, one line of message
// each:
// - a file that cannot be read is never written over in this launch, and the
//   list lives in memory;
// - the lines that read well are kept; before the next write drops the
//   damaged ones, the file as it was is kept aside (keep_aside), and without
//   that copy the file is not written over;
// - a failed write leaves the list in memory, and the game plays on.
#include <cstddef>
#include <string>
#include <string_view>

#include "runtime/platform.hpp"
#include "runtime/storage.hpp"

namespace keno {

// A line or a part of one without the blanks around it (and a line's CR).
inline std::string_view trim_blanks(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
    return s;
}

// The text of a kept file: "key=value" lines under one [section], blank lines
// and ';' or '#' comments anywhere. As in the save file, a UTF-8 byte-order
// mark may open it and a line may end in LF, CR LF or a lone CR. Calls
// `entry(key, value)` for each such line, in file order, and returns how many
// lines are damaged: those outside the section, other sections, lines without
// '=', and the entries that `entry` refuses (returns false for).
template <class Entry>
std::size_t read_entries(std::string_view text, std::string_view section, Entry&& entry) {
    std::size_t damaged = 0;
    bool in_section = false;
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
    while (!text.empty()) {
        const std::size_t end = text.find_first_of("\r\n");
        const std::string_view line = trim_blanks(text.substr(0, end));
        std::size_t next = end == std::string_view::npos ? text.size() : end + 1;
        if (end != std::string_view::npos && text[end] == '\r' && next < text.size() && text[next] == '\n') ++next;
        text.remove_prefix(next);
        if (line.empty() || line.front() == ';' || line.front() == '#') continue;
        if (line.front() == '[') {
            in_section =
                line.size() == section.size() + 2 && line.substr(1, section.size()) == section && line.back() == ']';
            if (!in_section) ++damaged;
            continue;
        }
        const std::size_t eq = line.find('=');
        if (!in_section || eq == std::string_view::npos || !entry(trim_blanks(line.substr(0, eq)), line.substr(eq + 1)))
            ++damaged;
    }
    return damaged;
}

// What a kept file is called in its messages.
struct KeptFileWords {
    std::string_view name;        // its file name in the save folder
    std::string_view what;        // "history file"
    std::string_view in_memory;   // what follows when it cannot be read
    std::string_view playing_on;  // what follows when a write fails
};

// List: has games() (a container), text(), and is made by `Parse` from a
// file's text, counting its damaged lines.
template <class List>
class KeptFile {
public:
    using Parse = List (*)(std::string_view text, std::size_t& damaged);

    KeptFile(rt::Storage& storage, rt::Platform& platform, KeptFileWords words, Parse parse)
        : storage_(storage), platform_(platform), words_(words), parse_(parse) {}

    const List& list() {
        load();
        return list_;
    }

    // Changes the list (read first if need be) and writes the file.
    template <class Change>
    void change(Change&& f) {
        load();
        f(list_);
        write();
    }

private:
    void load() {
        if (loaded_) return;
        loaded_ = true;
        std::string text;
        const std::string where = storage_.where(words_.name);
        switch (storage_.read(words_.name, text)) {
            case rt::Storage::Read::Missing: return;
            case rt::Storage::Read::Failed:
                writable_ = false;
                platform_.warn(
                    rt::file_message("cannot read", words_.what, where, storage_.reason(), words_.in_memory));
                return;
            case rt::Storage::Read::Ok: break;
        }
        std::size_t damaged = 0;
        list_ = parse_(text, damaged);
        if (damaged == 0) return;
        const std::string aside = rt::keep_aside(storage_, words_.name, text);
        if (aside.empty()) {
            writable_ = false;
            platform_.warn(rt::file_message("cannot keep a copy of", "damaged " + std::string(words_.what), where,
                                            storage_.reason(), words_.in_memory));
            return;
        }
        const std::string lines = std::to_string(damaged) + (damaged == 1 ? " damaged line" : " damaged lines");
        platform_.warn("the " + std::string(words_.what) + " " + where + " has " + lines + ": kept it as " +
                       storage_.where(aside) + " and read the " + std::to_string(list_.games().size()) +
                       " games that read well");
    }

    void write() {
        if (!writable_) return;
        if (!storage_.write(words_.name, list_.text()))
            platform_.warn(rt::file_message("cannot write", words_.what, storage_.where(words_.name), storage_.reason(),
                                            words_.playing_on));
    }

    rt::Storage& storage_;
    rt::Platform& platform_;
    KeptFileWords words_;
    Parse parse_;
    List list_;
    bool loaded_ = false;
    bool writable_ = true;
};

}  // namespace keno
