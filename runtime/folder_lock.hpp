#pragma once
// One launch per save folder, so that two never write over each other: what
// the programs make of a folder's lock. Each directory storage (posix/,
// win32/) has a lock() that holds the folder, finds it busy, or fails.
#include <string>

namespace rt {

struct FolderLock {
    bool refused = false;  // another launch holds the folder: do not start
    std::string message;   // why, or what went wrong while the game goes on; empty when held
};

// Locks the folder `dir` of a directory storage.
template <class DirectoryStorage>
FolderLock lock_save_folder(DirectoryStorage& storage, const std::string& dir) {
    switch (storage.lock()) {
        case DirectoryStorage::Lock::Held: return {};
        case DirectoryStorage::Lock::Busy:
            return {true, "the save folder " + dir + " is in use by another launch of the game"};
        case DirectoryStorage::Lock::Failed:
            return {false, "cannot lock the save folder " + dir + ": " + storage.reason()};
    }
    return {};
}

}  // namespace rt
