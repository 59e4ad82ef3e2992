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
    // The largest file read, and so the largest one written (IniFile refuses
    // to grow a file past it). A save file is about 1 KB and the draw history
    // under 8 KB; a megabyte leaves room for any hand-added lines and still
    // reads in milliseconds.
    static constexpr std::size_t kMaxFileBytes = 1u << 20;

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

// "larger than 1 MB"
inline std::string too_large_text() { return "larger than " + std::to_string(Storage::kMaxFileBytes >> 20) + " MB"; }

// A file the game cannot make sense of is kept beside it under a new name
// ("savedata.ini.damaged", then "savedata.ini.damaged-2", ...) before the game
// writes a fresh one; a copy that is already there with the same bytes is
// used again, so a file is kept aside once. The name given, or "" when the
// copy could not be written (storage.reason() says why).
inline std::string keep_aside(Storage& storage, std::string_view name, std::string_view data) {
    for (int n = 1; n < 100; ++n) {
        std::string aside(name);
        aside += ".damaged";
        if (n > 1) aside += '-' + std::to_string(n);
        std::string there;
        switch (storage.read(aside, there)) {
            case Storage::Read::Ok:
                if (there == data) return aside;
                continue;
            case Storage::Read::Failed: continue;
            case Storage::Read::Missing: return storage.write(aside, data) ? aside : std::string();
        }
    }
    return {};
}

// The game's one-line messages about its files, in one form:
// "cannot read the save file PATH: REASON; THEN".
inline std::string file_message(std::string_view doing, std::string_view what, std::string_view where,
                                std::string_view why, std::string_view then) {
    std::string m = std::string(doing) + " the " + std::string(what) + " " + std::string(where);
    if (!why.empty()) m += ": " + std::string(why);
    if (!then.empty()) m += "; " + std::string(then);
    return m;
}

}  // namespace rt
