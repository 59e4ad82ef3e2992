#pragma once
// An INI file kept in the game's storage: opened (read once), read key by key
// as numbers with a default, written key by key as numbers, and flushed or
// closed, which replaces the whole file at once. Sections and keys the game
// does not know are kept. A flush that fails keeps the changes, and the next
// flush tries again with everything.
#include <memory>
#include <string>
#include <string_view>

#include "runtime/storage.hpp"

namespace rt {

class IniFile {
public:
    IniFile(Storage& storage, std::string name);
    ~IniFile();
    IniFile(const IniFile&) = delete;
    IniFile& operator=(const IniFile&) = delete;

    // A value that is missing, not a number, NaN or infinite reads as `def`.
    double read(std::string_view section, std::string_view key, double def) const;
    void write(std::string_view section, std::string_view key, double value);
    // Writes the file if anything changed since the last flush. False when
    // the storage refused the write (the file then keeps its old contents).
    bool flush();
    bool close() { return flush(); }

private:
    struct Impl;
    Storage& storage_;
    std::string name_;
    std::unique_ptr<Impl> impl_;
    bool dirty_ = false;
};

// Shortest decimal text that reads back as the same double; whole numbers
// carry no decimal point.
std::string exact_number_text(double v);
// Parses a whole decimal number text; nothing for junk, NaN or infinity.
bool parse_number(std::string_view text, double& out);

}  // namespace rt
