#pragma once
// Files kept in one folder, on Windows. A write goes to a new temporary file
// in the same folder (a unique name, created exclusively, never through a
// link), is flushed to disk and moved over the old file with the move
// written through, so a crash, a kill or a full disk in the middle leaves the
// old file or the new one.
//
// One launch of the game at a time: lock() locks the file "keno.lock" in the
// folder, a lock the system drops when the process ends, however it ends.
// The lock file itself stays.
//
// Names and paths are UTF-8, as everywhere in the game; they are handed to
// Windows as UTF-16. A file's path joins the folder and the name with the
// folder's own separator ('/' when its path ends in one or uses only '/',
// else '\').
#include <functional>
#include <random>
#include <string>

#include "runtime/storage.hpp"

namespace rt {

class DirectoryStorage final : public Storage {
public:
    // Writes `data` to an open file (a Windows HANDLE); false on failure.
    // Replaceable so that a test can make a write fail half way.
    using Writer = std::function<bool(void* file, std::string_view data)>;

    explicit DirectoryStorage(std::string dir, Writer writer = {});
    ~DirectoryStorage() override;
    DirectoryStorage(const DirectoryStorage&) = delete;
    DirectoryStorage& operator=(const DirectoryStorage&) = delete;

    // Held: this object holds the folder (made if missing) until it is
    // destroyed, and temporary files an earlier launch left behind are gone.
    // Busy: another holder has it. Failed: no lock can be taken there (see
    // reason()); the files can still be tried.
    enum class Lock { Held, Busy, Failed };
    Lock lock();

    // Without flushing to disk a write is still atomic but does not survive
    // a power cut: for a throwaway folder, and tests that write thousands
    // of times.
    void set_durable(bool durable) { durable_ = durable; }
    bool durable() const { return durable_; }
    Read read(std::string_view name, std::string& out) override;
    bool write(std::string_view name, std::string_view data) override;
    std::string where(std::string_view name) const override { return path(name); }
    std::string reason() const override { return reason_; }
    const std::string& dir() const { return dir_; }

    // The name of the lock file in the folder.
    static constexpr const char* kLockFile = "keno.lock";

private:
    std::string path(std::string_view name) const;
    bool fail(const std::string& why);
    std::string dir_;
    Writer writer_;
    bool durable_ = true;
    void* lock_ = nullptr;                           // the lock file's HANDLE, while held
    std::mt19937_64 names_{std::random_device{}()};  // for temporary file names
    std::string reason_;
};

// Makes a fresh empty folder under the user's temporary folder; its path in
// UTF-8, or empty when none could be made.
std::string make_temp_dir(const char* prefix);

// Makes the save folder a program was given, with its parents; false with a
// one-line `problem` when it cannot be made or is not a folder.
bool make_save_folder(const std::string& dir, std::string& problem);

// Nothing to do on Windows: the game's files are opened without inheritable
// handles, and the browser is started through the shell, which passes none.
inline void close_on_exec_all() {}

}  // namespace rt
