/*
 * Keeps files in one folder on Windows, replacing each as a whole. write() fills a new temporary
 * file beside the target and moves it over the target only once its bytes are written and the file
 * is closed. lock() holds a lock on a file in the folder until the object goes, and on getting it
 * clears away leftover temporary files, so it belongs before any writing. Failures put their words
 * in reason_; a busy lock or a missing file leaves it as it was.
 */
#include "runtime/win32/dir_storage.hpp"

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <filesystem>
#include <system_error>

#include "runtime/utf8_path.hpp"

namespace rt {
namespace {

// A temporary file is named after its file: "savedata.ini.tmp-" and eight
// letters or digits.
constexpr std::string_view kTempMark = ".tmp-";
constexpr std::size_t kTempLetters = 8;
constexpr std::string_view kLetters = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";

bool is_temp_name(std::string_view name) {
    // The last mark counts, and something must stand before it. For example
    // savedata.ini.tmp-a1B2c3D4 passes, while savedata.ini.tmp-a1B2 has only four characters after
    // the mark and does not.
    const std::size_t mark = name.rfind(kTempMark);
    if (mark == std::string_view::npos || mark == 0) return false;
    const std::string_view tail = name.substr(mark + kTempMark.size());
    return tail.size() == kTempLetters && tail.find_first_not_of(kLetters) == std::string_view::npos;
}

std::wstring wide(std::string_view utf8) {
    if (utf8.empty()) return {};
    // The first call only counts the characters needed, the second fills them in. An empty text
    // has returned above, since Windows treats a length of 0 as an error.
    const int n = ::MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
    std::wstring out(static_cast<std::size_t>(n), L'\0');
    ::MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), out.data(), n);
    return out;
}

std::string narrow(std::wstring_view w) {
    if (w.empty()) return {};
    const int n = ::WideCharToMultiByte(CP_UTF8, 0, w.data(), static_cast<int>(w.size()), nullptr, 0, nullptr, nullptr);
    std::string out(static_cast<std::size_t>(n), '\0');
    ::WideCharToMultiByte(CP_UTF8, 0, w.data(), static_cast<int>(w.size()), out.data(), n, nullptr, nullptr);
    return out;
}

bool is_dir(const std::wstring& path) {
    const DWORD a = ::GetFileAttributesW(path.c_str());
    // The failure value has every bit set, the directory bit too, so it is ruled out before the
    // bit is tested.
    return a != INVALID_FILE_ATTRIBUTES && (a & FILE_ATTRIBUTE_DIRECTORY);
}

bool exists(const std::wstring& path) { return ::GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

// The system's words for an error: for the errors a save folder meets, the
// same words as on the other desktops; else Windows' own message.
std::string system_reason(DWORD e) {
    switch (e) {
        case ERROR_ACCESS_DENIED: return "Permission denied";
        case ERROR_FILE_NOT_FOUND:
        case ERROR_PATH_NOT_FOUND: return "No such file or directory";
        case ERROR_DISK_FULL:
        case ERROR_HANDLE_DISK_FULL: return "No space left on device";
        case ERROR_WRITE_PROTECT: return "Read-only file system";
        case ERROR_FILENAME_EXCED_RANGE: return "File name too long";
        default: break;
    }
    wchar_t* text = nullptr;
    // With FORMAT_MESSAGE_ALLOCATE_BUFFER the call makes the buffer and puts its address in text,
    // hence the cast and the LocalFree below.
    const DWORD n =
        ::FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                         nullptr, e, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    std::wstring w = n && text ? std::wstring(text, n) : L"";
    if (text) ::LocalFree(text);
    while (!w.empty() && (w.back() == L'\r' || w.back() == L'\n' || w.back() == L'.' || w.back() == L' ')) w.pop_back();
    return w.empty() ? "error " + std::to_string(e) : narrow(w);
}

// A path that cannot be reached because the folder is a file reads as on
// the other desktops.
std::string reason_in(DWORD e, const std::string& dir) {
    if ((e == ERROR_PATH_NOT_FOUND || e == ERROR_DIRECTORY) && exists(wide(dir)) && !is_dir(wide(dir)))
        return "Not a directory";
    return system_reason(e);
}

// The writer used when none is given. Pieces of at most 1 MiB fit a DWORD however long the data
// is: 2.5 MiB goes as 1, 1 and 0.5. A short write goes on from where it stopped, and on false the
// last error is left for write() to read.
bool write_all(void* file, std::string_view data) {
    std::size_t done = 0;
    while (done < data.size()) {
        const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(data.size() - done, 1u << 20));
        DWORD n = 0;
        if (!::WriteFile(static_cast<HANDLE>(file), data.data() + done, chunk, &n, nullptr)) return false;
        done += n;
    }
    return true;
}

// Closes the file on every way out of read(). It cannot be copied, as two owners would close one
// handle twice. CreateFileW reports failure as INVALID_HANDLE_VALUE and not as null, so ok() tests
// for that.
class Handle {
public:
    explicit Handle(HANDLE h) : h_(h) {}
    ~Handle() {
        if (ok()) ::CloseHandle(h_);
    }
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;
    HANDLE get() const { return h_; }
    bool ok() const { return h_ != INVALID_HANDLE_VALUE; }

private:
    HANDLE h_;
};

// The error is dropped here: without the folder, the file opened next by lock() or write() fails
// and gives the reason.
void make_dirs(const std::string& dir) {
    std::error_code ec;
    std::filesystem::create_directories(std::filesystem::path(wide(dir)), ec);
}

}  // namespace

// A writer passed in should set the last error when it fails, or write() can only say that it did
// not complete.
DirectoryStorage::DirectoryStorage(std::string dir, Writer writer)
    : dir_(std::move(dir)), writer_(writer ? std::move(writer) : Writer(write_all)) {}

DirectoryStorage::~DirectoryStorage() {
    // Closing the handle gives up the lock, which lets another launch in.
    if (lock_) ::CloseHandle(static_cast<HANDLE>(lock_));
}

std::string DirectoryStorage::path(std::string_view name) const {
    if (dir_.empty()) return std::string(name);
    const char last = dir_.back();
    if (last == '/' || last == '\\') return dir_ + std::string(name);
    // Follows the folder's own style: a/b gets a slash, while a folder with a backslash, or with
    // no separator at all, gets a backslash.
    const char sep = dir_.find('\\') == std::string::npos && dir_.find('/') != std::string::npos ? '/' : '\\';
    return dir_ + sep + std::string(name);
}

bool DirectoryStorage::fail(const std::string& why) {
    reason_ = why;
    return false;
}

DirectoryStorage::Lock DirectoryStorage::lock() {
    // A second handle would be refused by this object's own lock, so a repeated call stops here.
    if (lock_) return Lock::Held;
    make_dirs(dir_);
    // A lock on the folder itself is not kept by every Windows file system;
    // a lock on a file in it is.
    HANDLE h = ::CreateFileW(wide(path(kLockFile)).c_str(), GENERIC_READ | GENERIC_WRITE,
                             FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_ALWAYS,
                             FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) {
        reason_ = reason_in(::GetLastError(), dir_);
        return Lock::Failed;
    }
    OVERLAPPED at{};
    // Locks one byte at offset 0, which works on an empty file too. Without
    // LOCKFILE_FAIL_IMMEDIATELY the call would wait for the other holder and not return Busy.
    if (!::LockFileEx(h, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0, &at)) {
        const DWORD e = ::GetLastError();
        ::CloseHandle(h);
        if (e == ERROR_LOCK_VIOLATION || e == ERROR_SHARING_VIOLATION) return Lock::Busy;
        reason_ = system_reason(e);
        return Lock::Failed;
    }
    lock_ = h;
    // Holding the lock, no other launch is writing here: a temporary file of
    // ours is what a launch left when it was killed in the middle of a write.
    // Only plain files with our names go (no folders, no links).
    WIN32_FIND_DATAW found;
    // An empty name gives the folder with its separator, ready for both the pattern and the names
    // found.
    const std::wstring folder = wide(path(""));
    HANDLE find = ::FindFirstFileW((folder + L"*").c_str(), &found);
    if (find != INVALID_HANDLE_VALUE) {
        do {
            if (found.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT)) continue;
            if (is_temp_name(narrow(found.cFileName))) ::DeleteFileW((folder + found.cFileName).c_str());
        } while (::FindNextFileW(find, &found));
        ::FindClose(find);
    }
    return Lock::Held;
}

Storage::Read DirectoryStorage::read(std::string_view name, std::string& out) {
    const std::wstring p = wide(path(name));
    const Handle file(::CreateFileW(p.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                    nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file.ok()) {
        // Taken before is_dir(), whose own call can change the last error.
        const DWORD e = ::GetLastError();
        if (is_dir(p)) {  // a folder does not open as a file
            reason_ = "Is a directory";
            return Read::Failed;
        }
        // No folder yet means no file yet, so both count as Missing and not as Failed.
        if (e == ERROR_FILE_NOT_FOUND || e == ERROR_PATH_NOT_FOUND || e == ERROR_DIRECTORY) return Read::Missing;
        reason_ = system_reason(e);
        return Read::Failed;
    }
    if (::GetFileType(file.get()) != FILE_TYPE_DISK) {
        reason_ = "not a regular file";
        return Read::Failed;
    }
    LARGE_INTEGER size{};
    if (!::GetFileSizeEx(file.get(), &size)) {
        reason_ = system_reason(::GetLastError());
        return Read::Failed;
    }
    const std::string too_large = "larger than " + std::to_string(kMaxFileBytes >> 20) + " MB";
    if (static_cast<unsigned long long>(size.QuadPart) > kMaxFileBytes) {
        reason_ = too_large;
        return Read::Failed;
    }
    std::string data(static_cast<std::size_t>(size.QuadPart), '\0');
    std::size_t done = 0;
    // Reads until nothing more comes, as the size may change meanwhile. A file of 10 bytes fills
    // data, which grows to 4106; the next read gives 0 and data is cut back to 10.
    for (;;) {
        if (done == data.size()) {
            if (data.size() > kMaxFileBytes) {  // it grew while being read
                reason_ = too_large;
                return Read::Failed;
            }
            data.resize(data.size() + 4096);
        }
        DWORD n = 0;
        if (!::ReadFile(file.get(), data.data() + done, static_cast<DWORD>(data.size() - done), &n, nullptr)) {
            reason_ = system_reason(::GetLastError());
            return Read::Failed;
        }
        if (n == 0) break;
        done += n;
    }
    data.resize(done);
    // Set only here, so a failed read leaves the caller's text as it was.
    out = std::move(data);
    return Read::Ok;
}

bool DirectoryStorage::write(std::string_view name, std::string_view data) {
    make_dirs(dir_);
    const std::string final_path = path(name);
    // A new file that nobody else has: created here, exclusively (an existing
    // name, a link included, is refused), shared with no one while written.
    std::string tmp;
    HANDLE file = INVALID_HANDLE_VALUE;
    DWORD e = 0;
    // A name already taken is tried again with new letters, up to 100 times; another error ends
    // the loop at once.
    for (int attempt = 0; attempt < 100 && file == INVALID_HANDLE_VALUE; ++attempt) {
        tmp = final_path + std::string(kTempMark);
        for (std::size_t i = 0; i < kTempLetters; ++i) tmp += kLetters[names_() % kLetters.size()];
        file = ::CreateFileW(wide(tmp).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                             FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
        e = ::GetLastError();
        if (file == INVALID_HANDLE_VALUE && e != ERROR_FILE_EXISTS && e != ERROR_ALREADY_EXISTS) break;
    }
    if (file == INVALID_HANDLE_VALUE) return fail(reason_in(e, dir_));
    ::SetLastError(0);
    // The last error was cleared above, so a writer that fails without setting one does not get a
    // stale reason.
    bool ok = writer_(file, data);
    e = ok ? 0 : ::GetLastError();
    // Keeps the first failure: later steps still run, closing included, but no longer change e.
    auto check = [&](bool done) {
        if (ok && !done) {
            ok = false;
            e = ::GetLastError();
        }
    };
    // Flushed before the move, or a power cut could leave the final name on bytes that never
    // reached the disk.
    if (durable_) check(::FlushFileBuffers(file) != 0);
    // Closed before the move, which the handle, shared with no one, would otherwise block.
    check(::CloseHandle(file) != 0);
    if (ok) {
        // Written through, the move is on disk when it returns (a folder
        // cannot be flushed on Windows). A reader that has the old file open
        // for a moment (a virus scanner, a backup) makes the move fail with
        // access denied: it is tried again a few times.
        const DWORD how = MOVEFILE_REPLACE_EXISTING | (durable_ ? MOVEFILE_WRITE_THROUGH : 0);
        const std::wstring from = wide(tmp), to = wide(final_path);
        for (int attempt = 0;; ++attempt) {
            if (::MoveFileExW(from.c_str(), to.c_str(), how)) break;
            const DWORD err = ::GetLastError();
            // Up to ten more tries, 20 ms apart, so about 200 ms in all. A folder at the target
            // also gives access denied, but waiting does not help there.
            if (attempt < 10 && (err == ERROR_ACCESS_DENIED || err == ERROR_SHARING_VIOLATION) && !is_dir(to)) {
                ::Sleep(20);
                continue;
            }
            ok = false;
            e = err;
            break;
        }
    }
    if (!ok) {
        ::DeleteFileW(wide(tmp).c_str());  // ours: made above
        if (e == ERROR_ACCESS_DENIED && is_dir(wide(final_path))) return fail("Is a directory");
        return fail(e ? reason_in(e, dir_) : "the write did not complete");
    }
    return true;
}

// Returns the new folder's path, or an empty string on failure. Making the folder is itself the
// test for a free name, so two processes cannot both get the same one.
std::string make_temp_dir(const char* prefix) {
    wchar_t base[MAX_PATH + 1];
    const DWORD n = ::GetTempPathW(MAX_PATH + 1, base);
    // If the buffer is too small the call returns the size it needs, which is above MAX_PATH.
    if (n == 0 || n > MAX_PATH) return {};
    std::mt19937_64 names{std::random_device{}()};
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string name = prefix;
        for (int i = 0; i < 6; ++i) name += kLetters[names() % kLetters.size()];
        const std::wstring dir = std::wstring(base, n) + wide(name);
        if (::CreateDirectoryW(dir.c_str(), nullptr)) return narrow(dir);
        if (::GetLastError() != ERROR_ALREADY_EXISTS) return {};
    }
    return {};
}

bool make_save_folder(const std::string& dir, std::string& problem) {
    const std::filesystem::path path = utf8_path(dir);
    std::error_code ec;
    // A file in the way is caught first, so that the message can say so plainly.
    if (std::filesystem::exists(path, ec) && !std::filesystem::is_directory(path, ec)) {
        problem = "the save folder " + dir + " is a file, not a folder";
        return false;
    }
    std::filesystem::create_directories(path, ec);
    // Looked at once more, so that true means a folder really is there, even if the call above
    // reported no error.
    if (!ec && !std::filesystem::is_directory(path, ec)) ec = std::make_error_code(std::errc::not_a_directory);
    if (!ec) return true;
    problem = "cannot make the save folder " + dir + ": " + ec.message();
    return false;
}

}  // namespace rt
