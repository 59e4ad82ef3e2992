#pragma once
// An INI file kept in the game's storage: opened (read once), read key by key
// as numbers with a default, written key by key as numbers, and flushed or
// closed, which replaces the whole file at once.
//
// Every line the game does not use is kept byte for byte: other sections and
// keys, comments, blank lines, even lines that are not key=value at all. A
// write changes only the value of its own key line, or adds the key at the
// end of its section, or adds the section at the end of the file. Section
// and key names match without regard to case; the first of several equal
// keys counts. A flush that fails keeps the changes, and the next flush
// tries again with everything. A file that exists but cannot be read is
// never written over.
#include <string>
#include <string_view>
#include <vector>

#include "runtime/storage.hpp"

namespace rt {

class IniFile {
public:
    IniFile(Storage& storage, std::string name);
    IniFile(const IniFile&) = delete;
    IniFile& operator=(const IniFile&) = delete;

    // A value that is missing, not a number, NaN or infinite reads as `def`.
    double read(std::string_view section, std::string_view key, double def) const;
    void write(std::string_view section, std::string_view key, double value);
    // Writes the file if anything changed since the last flush. False when
    // the storage refused the write, or the file could not be read at open.
    bool flush();
    bool close() { return flush(); }
    bool readable() const { return readable_; }

    // The document as it would be written.
    std::string text() const;

private:
    struct Line {
        std::string text;
        enum class Kind { Other, Section, Key } kind = Kind::Other;
        std::string name;         // section name (Section) or key (Key)
        std::string value;        // Key only
        std::size_t section = 0;  // index of the section it belongs to
    };
    void parse(std::string_view text);
    const Line* find(std::string_view section, std::string_view key) const;

    Storage& storage_;
    std::string name_;
    std::vector<Line> lines_;
    std::vector<std::string> sections_;  // names by index; 0 is the part before any header
    bool readable_ = true;
    bool dirty_ = false;
};

// Shortest decimal text that reads back as the same double, in plain digits;
// whole numbers carry no decimal point.
std::string exact_number_text(double v);
// Parses a whole decimal number text; false for junk, NaN or infinity.
bool parse_number(std::string_view text, double& out);

}  // namespace rt
