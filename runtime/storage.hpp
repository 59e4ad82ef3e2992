#pragma once
// Where the game keeps its files. A backend supplies the place; the game
// reads and writes whole files by name.
#include <optional>
#include <string>
#include <string_view>

namespace rt {

class Storage {
public:
    virtual ~Storage() = default;
    // The file's contents, or nothing when it is missing or unreadable.
    virtual std::optional<std::string> read(std::string_view name) = 0;
    // Replaces the file as a whole: afterwards it holds either the old or
    // the new contents, never a part. False when the write failed.
    virtual bool write(std::string_view name, std::string_view data) = 0;
};

}  // namespace rt
