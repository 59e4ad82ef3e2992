#pragma once
// Where the game keeps its files. A backend supplies the place; the game
// reads and writes whole files by name.
#include <cstddef>
#include <string>
#include <string_view>

namespace rt {

class Storage {
public:
    enum class Read { Ok, Missing, Failed };
    // No file of the game comes near this; a larger one is not read.
    static constexpr std::size_t kMaxFileBytes = 16u << 20;

    virtual ~Storage() = default;
    // Missing when there is no such file; Failed when there is one that could
    // not be read (it must then not be written over).
    virtual Read read(std::string_view name, std::string& out) = 0;
    // Replaces the file as a whole: afterwards it holds either the old or
    // the new contents, never a part. False when the write failed.
    virtual bool write(std::string_view name, std::string_view data) = 0;
    // Where the file is kept, for messages (a path, a key).
    virtual std::string where(std::string_view name) const { return std::string(name); }
    // Why the last read or write failed, in the system's words.
    virtual std::string reason() const { return "unknown reason"; }
};

}  // namespace rt
