#pragma once
// Files kept in one directory. A write goes to a new temporary file in the
// same directory (a unique name, created exclusively, never through a link),
// is flushed to disk and renamed over the old file, and the directory is
// flushed, so a crash, a kill or a full disk in the middle leaves the old file
// or the new one. A file that is a symbolic link is written through it: the
// temporary file goes beside the link's target, which it replaces, and the
// link stays as it is (a save kept in a synced folder keeps being saved there).
//
// One launch of the game at a time: lock() takes a lock on the directory that
// the system drops when the process ends, however it ends. A directory
// removed while the game runs is made and locked again at the next write.
#include <functional>
#include <random>
#include <string>

#include "runtime/storage.hpp"

namespace rt {

class DirectoryStorage final : public Storage {
public:
    // Writes `data` to an open file; false on failure. Replaceable so that a
    // test can make a write fail half way.
    using Writer = std::function<bool(int fd, std::string_view data)>;

    explicit DirectoryStorage(std::string dir, Writer writer = {});
    ~DirectoryStorage() override;
    DirectoryStorage(const DirectoryStorage&) = delete;
    DirectoryStorage& operator=(const DirectoryStorage&) = delete;

    // Held: this object holds the directory (made if missing) until it is
    // destroyed, and temporary files an earlier launch left behind are gone.
    // Busy: another holder has it. Failed: no lock can be taken there (see
    // reason()); the files can still be tried.
    enum class Lock { Held, Busy, Failed };
    Lock lock();

    // Without flushing to disk a write is still atomic but does not survive
    // a power cut: for a throwaway directory, and tests that write thousands
    // of times.
    void set_durable(bool durable) { durable_ = durable; }
    bool durable() const { return durable_; }
    Read read(std::string_view name, std::string& out) override;
    bool write(std::string_view name, std::string_view data) override;
    std::string where(std::string_view name) const override { return path(name); }
    std::string reason() const override { return reason_; }
    const std::string& dir() const { return dir_; }

private:
    std::string path(std::string_view name) const;
    bool fail(const std::string& why);
    bool hold_folder();
    std::string dir_;
    Writer writer_;
    bool durable_ = true;
    int lock_fd_ = -1;
    bool had_lock_ = false;
    bool lost_ = false;                              // the folder was removed and another launch locked it anew
    std::mt19937_64 names_{std::random_device{}()};  // for temporary file names
    std::string reason_;
};

// Makes a fresh empty directory under the system's temporary directory.
std::string make_temp_dir(const char* prefix);

// Makes the save folder a program was given, with its parents; false with a
// one-line `problem` when it cannot be made or is not a folder.
bool make_save_folder(const std::string& dir, std::string& problem);

// Marks every open file descriptor above standard error close-on-exec, so
// that a program started from here (the browser) inherits none of them.
void close_on_exec_all();

}  // namespace rt
