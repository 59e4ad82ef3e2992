#include "runtime/posix/dir_storage.hpp"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <system_error>
#include <vector>

namespace rt {
namespace {

// A temporary file is named after its file: "savedata.ini.tmp-" and eight
// letters or digits.
constexpr std::string_view kTempMark = ".tmp-";
constexpr std::size_t kTempLetters = 8;
constexpr std::string_view kLetters = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";

bool is_temp_name(std::string_view name) {
    const std::size_t mark = name.rfind(kTempMark);
    if (mark == std::string_view::npos || mark == 0) return false;
    const std::string_view tail = name.substr(mark + kTempMark.size());
    return tail.size() == kTempLetters && tail.find_first_not_of(kLetters) == std::string_view::npos;
}

std::string system_reason(int e) { return std::generic_category().message(e); }

bool write_all(int fd, std::string_view data) {
    std::size_t done = 0;
    while (done < data.size()) {
        const ssize_t n = ::write(fd, data.data() + done, data.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    return true;
}

class Fd {
public:
    explicit Fd(int fd) : fd_(fd) {}
    ~Fd() {
        if (fd_ >= 0) ::close(fd_);
    }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    int get() const { return fd_; }

private:
    int fd_;
};

// The file a path stands for: symbolic links are followed to their target,
// wherever it is, so that a write replaces the target and the link stays.
bool follow_links(std::string& p, std::string& why) {
    for (int hops = 0; hops < 40; ++hops) {
        struct stat st {};
        if (::lstat(p.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return true;
        std::error_code ec;
        std::filesystem::path target = std::filesystem::read_symlink(p, ec);
        if (ec) {
            why = ec.message();
            return false;
        }
        if (target.is_relative()) target = std::filesystem::path(p).parent_path() / target;
        p = target.lexically_normal().string();
    }
    why = system_reason(ELOOP);
    return false;
}

}  // namespace

DirectoryStorage::DirectoryStorage(std::string dir, Writer writer)
    : dir_(std::move(dir)), writer_(writer ? std::move(writer) : Writer(write_all)) {}

DirectoryStorage::~DirectoryStorage() {
    if (lock_fd_ >= 0) ::close(lock_fd_);
}

std::string DirectoryStorage::path(std::string_view name) const {
    return (std::filesystem::path(dir_) / std::string(name)).string();
}

bool DirectoryStorage::fail(const std::string& why) {
    reason_ = why;
    return false;
}

DirectoryStorage::Lock DirectoryStorage::lock() {
    if (lock_fd_ >= 0) return Lock::Held;
    std::error_code ec;
    std::filesystem::create_directories(dir_, ec);
    const int fd = ::open(dir_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        reason_ = system_reason(errno);
        return Lock::Failed;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int e = errno;
        ::close(fd);
        if (e == EWOULDBLOCK) return Lock::Busy;
        reason_ = system_reason(e);
        return Lock::Failed;
    }
    lock_fd_ = fd;
    had_lock_ = true;
    // Holding the lock, no other launch is writing here: a temporary file of
    // ours is what a launch left when it was killed in the middle of a write.
    // Only regular files of this user with our names go.
    if (DIR* d = ::opendir(dir_.c_str())) {
        while (const dirent* e = ::readdir(d)) {
            if (!is_temp_name(e->d_name)) continue;
            struct stat st {};
            if (::fstatat(fd, e->d_name, &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(st.st_mode) &&
                st.st_uid == ::geteuid())
                ::unlinkat(fd, e->d_name, 0);
        }
        ::closedir(d);
    }
    return Lock::Held;
}

Storage::Read DirectoryStorage::read(std::string_view name, std::string& out) {
    const std::string p = path(name);
    // Never waits: a FIFO or a device there opens at once and is refused.
    const Fd fd(::open(p.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY));
    if (fd.get() < 0) {
        if (errno == ENOENT || errno == ENOTDIR) return Read::Missing;
        reason_ = system_reason(errno);
        return Read::Failed;
    }
    struct stat st {};
    if (::fstat(fd.get(), &st) != 0) {
        reason_ = system_reason(errno);
        return Read::Failed;
    }
    if (S_ISDIR(st.st_mode)) {
        reason_ = system_reason(EISDIR);
        return Read::Failed;
    }
    if (!S_ISREG(st.st_mode)) {
        reason_ = "not a regular file";
        return Read::Failed;
    }
    const std::string too_large = "larger than " + std::to_string(kMaxFileBytes >> 20) + " MB";
    if (static_cast<unsigned long long>(st.st_size) > kMaxFileBytes) {
        reason_ = too_large;
        return Read::Failed;
    }
    std::string data(static_cast<std::size_t>(st.st_size), '\0');
    std::size_t done = 0;
    for (;;) {
        if (done == data.size()) {
            if (data.size() > kMaxFileBytes) {  // it grew while being read
                reason_ = too_large;
                return Read::Failed;
            }
            data.resize(data.size() + 4096);
        }
        const ssize_t n = ::read(fd.get(), data.data() + done, data.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            reason_ = system_reason(errno);
            return Read::Failed;
        }
        if (n == 0) break;
        done += static_cast<std::size_t>(n);
    }
    data.resize(done);
    out = std::move(data);
    return Read::Ok;
}

// A folder removed while the game runs is made again before a write and,
// when this launch held the lock, locked again, so that a second launch
// cannot take the new folder for a free one. If another launch got there
// first, this one writes no more.
bool DirectoryStorage::hold_folder() {
    if (lost_) return fail("another launch of the game took the save folder after it was removed");
    if (!had_lock_) {
        std::error_code ec;
        std::filesystem::create_directories(dir_, ec);
        return true;
    }
    struct stat held {
    }, now{};
    if (lock_fd_ >= 0 && ::fstat(lock_fd_, &held) == 0 && ::stat(dir_.c_str(), &now) == 0 &&
        held.st_dev == now.st_dev && held.st_ino == now.st_ino)
        return true;
    if (lock_fd_ >= 0) ::close(lock_fd_);
    lock_fd_ = -1;
    switch (lock()) {
        case Lock::Held: return true;
        case Lock::Busy: lost_ = true; return hold_folder();
        case Lock::Failed: break;
    }
    return false;
}

bool DirectoryStorage::write(std::string_view name, std::string_view data) {
    if (!hold_folder()) return false;
    std::string final_path = path(name), why;
    if (!follow_links(final_path, why)) return fail(why);
    const std::string folder = std::filesystem::path(final_path).parent_path().string();
    // A new file that nobody else has: created here, exclusively, and not
    // through whatever link or FIFO may stand at some name.
    std::string tmp;
    int fd = -1;
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        tmp = final_path + std::string(kTempMark);
        for (std::size_t i = 0; i < kTempLetters; ++i) tmp += kLetters[names_() % kLetters.size()];
        fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
        if (fd < 0 && errno != EEXIST) break;
    }
    if (fd < 0) return fail(system_reason(errno));
    errno = 0;
    bool ok = writer_(fd, data);
    int e = ok ? 0 : errno;
    auto check = [&](bool done) {
        if (ok && !done) {
            ok = false;
            e = errno;
        }
    };
    if (durable_) check(::fsync(fd) == 0);
    check(::close(fd) == 0);
    if (ok) check(::rename(tmp.c_str(), final_path.c_str()) == 0);
    if (!ok) {
        ::unlink(tmp.c_str());  // ours: made above
        return fail(e ? system_reason(e) : "the write did not complete");
    }
    if (!durable_) return true;
    // Make the rename itself durable.
    const Fd dfd(::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dfd.get() >= 0) ::fsync(dfd.get());
    return true;
}

std::string make_temp_dir(const char* prefix) {
    std::string base = (std::filesystem::temp_directory_path() / (std::string(prefix) + "XXXXXX")).string();
    if (::mkdtemp(base.data()) == nullptr) return {};
    return base;
}

}  // namespace rt

namespace rt {

bool make_save_folder(const std::string& dir, std::string& problem) {
    std::error_code ec;
    struct stat st {};
    if (::stat(dir.c_str(), &st) == 0 && !S_ISDIR(st.st_mode)) {
        problem = "the save folder " + dir + " is a file, not a folder";
        return false;
    }
    std::filesystem::create_directories(dir, ec);
    if (!ec && !std::filesystem::is_directory(dir, ec)) ec = std::make_error_code(std::errc::not_a_directory);
    if (!ec) return true;
    problem = "cannot make the save folder " + dir + ": " + ec.message();
    return false;
}

void close_on_exec_all() {
    // The descriptors that are open, as the system lists them; every one
    // below the limit when it does not.
    std::vector<int> fds;
    if (DIR* d = ::opendir("/proc/self/fd")) {
        const int own = ::dirfd(d);
        while (const dirent* e = ::readdir(d)) {
            const int fd = std::atoi(e->d_name);
            if (fd > 2 && fd != own) fds.push_back(fd);
        }
        ::closedir(d);
    } else {
        const long max = ::sysconf(_SC_OPEN_MAX);
        for (int fd = 3; fd < (max > 0 && max < 65536 ? max : 1024); ++fd) fds.push_back(fd);
    }
    for (const int fd : fds) {
        const int flags = ::fcntl(fd, F_GETFD);
        if (flags >= 0 && !(flags & FD_CLOEXEC)) ::fcntl(fd, F_SETFD, flags | FD_CLOEXEC);
    }
}

}  // namespace rt
