#pragma once
// An INI file kept in the game's storage: opened (read once), read key by key
// as numbers with a default, written key by key as numbers, and flushed or
// closed, which replaces the whole file at once.
//
// Every line the game does not use is kept byte for byte: other sections and
// keys, comments, blank lines, even lines that are not key=value at all, a
// UTF-8 byte-order mark at the start, and each line's own end (LF, CR LF or a
// lone CR). A write changes only the value of its own key line, or adds the
// key at the end of its section, or adds the section at the end of the file;
// an added line ends like the line before it. Section and key names match
// without regard to case; the first of several equal keys counts. A flush
// that fails keeps the changes, and the next flush tries again with
// everything. A file that exists but cannot be read, or is larger than
// kMaxBytes, is never written over; nor is a file written that would be
// larger than kMaxBytes, since it could not be read back (the old file stays).
//
// The file's text is held once; only its section and key lines get an entry
// of a few bytes each, so a file costs a small multiple of its size.
#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/storage.hpp"

namespace rt {

class IniFile {
public:
    // No file of the game comes anywhere near this; a larger one is not read
    // at all, and none is written.
    static constexpr std::size_t kMaxBytes = Storage::kMaxFileBytes;

    IniFile(Storage& storage, std::string name);
    IniFile(const IniFile&) = delete;
    IniFile& operator=(const IniFile&) = delete;

    // A value that is missing, not a number, NaN or infinite reads as `def`.
    double read(std::string_view section, std::string_view key, double def) const;
    // Whether the key is there with a number.
    bool has(std::string_view section, std::string_view key) const;
    // Whether a line of the key is there, whatever its value.
    bool present(std::string_view section, std::string_view key) const { return find(section, key) != nullptr; }
    void write(std::string_view section, std::string_view key, double value);
    // Writes the file if anything changed since the last flush. False when
    // the storage refused the write, or the file could not be read at open.
    bool flush();
    bool close() { return flush(); }
    // False when the file exists but could not be read, or was too large.
    bool readable() const { return readable_; }
    bool too_large() const { return too_large_; }
    // Why the last flush failed, or the file could not be read.
    std::string reason() const;

    // Forgets the file as read: the next flush writes a new file holding only
    // what was written since (for a file the game cannot make sense of).
    void start_afresh();
    // The first section other than `section` in which `key` stands, and the
    // key's value there; false when there is none or it is not a number.
    bool find_elsewhere(std::string_view section, std::string_view key, std::string& where, double& value) const;

    // The document as it would be written.
    std::string text() const;

private:
    enum class Kind : std::uint8_t { Blank, Section, Key };
    struct Line {
        std::uint32_t begin = 0;    // where the line starts in src_ (added lines: where they go)
        std::uint32_t length = 0;   // the line's bytes in src_, without its end
        std::uint32_t section = 0;  // index into sections_
        std::int32_t own = -1;      // index into owned_ when rewritten or added
        std::uint8_t eol = 0;       // bytes of the line's end in src_
        Kind kind = Kind::Blank;
        bool added = false;
    };
    void parse();
    std::string_view text_of(const Line& l) const;
    const Line* find(std::string_view section, std::string_view key) const;
    std::uint32_t section_end(std::size_t sec) const;
    std::string_view eol_before(std::size_t at) const;
    void insert(Line line, std::string text);

    Storage& storage_;
    std::string name_;
    std::string bom_;                         // a UTF-8 byte-order mark the file started with
    std::string src_;                         // the file as read, after the mark
    std::vector<Line> lines_;                 // section and key lines, and added lines, in file order
    std::vector<std::string_view> sections_;  // names by index; 0 is the part before any header
    std::deque<std::string> owned_;           // texts of rewritten and added lines (stable addresses)
    bool readable_ = true;
    bool too_large_ = false;
    bool write_too_large_ = false;  // the last flush was refused for its size
    bool dirty_ = false;
};

// Shortest decimal text that reads back as the same double, in plain digits;
// whole numbers carry no decimal point.
std::string exact_number_text(double v);
// Parses a whole decimal number text; false for junk, NaN or infinity.
bool parse_number(std::string_view text, double& out);

}  // namespace rt
