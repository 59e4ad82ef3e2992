#include "runtime/posix/dir_storage.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace rt {
namespace {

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

}  // namespace

DirectoryStorage::DirectoryStorage(std::string dir, Writer writer)
    : dir_(std::move(dir)), writer_(writer ? std::move(writer) : Writer(write_all)) {}

std::string DirectoryStorage::path(std::string_view name) const {
    return (std::filesystem::path(dir_) / std::string(name)).string();
}

Storage::Read DirectoryStorage::read(std::string_view name, std::string& out) {
    const std::string p = path(name);
    std::error_code ec;
    const auto status = std::filesystem::status(p, ec);
    if (status.type() == std::filesystem::file_type::not_found) return Read::Missing;
    if (ec || status.type() != std::filesystem::file_type::regular) return Read::Failed;
    std::ifstream in(p, std::ios::binary);
    if (!in) return Read::Failed;
    std::ostringstream ss;
    ss << in.rdbuf();
    if (in.bad()) return Read::Failed;
    out = ss.str();
    return Read::Ok;
}

bool DirectoryStorage::write(std::string_view name, std::string_view data) {
    std::error_code ec;
    std::filesystem::create_directories(dir_, ec);
    const std::string final_path = path(name);
    const std::string tmp = final_path + ".tmp";
    const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    bool ok = writer_(fd, data);
    if (durable_) ok = ::fsync(fd) == 0 && ok;
    ok = ::close(fd) == 0 && ok;
    if (ok) ok = ::rename(tmp.c_str(), final_path.c_str()) == 0;
    if (!ok) {
        ::unlink(tmp.c_str());
        return false;
    }
    if (!durable_) return true;
    // Make the rename itself durable.
    const int dfd = ::open(dir_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd >= 0) {
        ::fsync(dfd);
        ::close(dfd);
    }
    return true;
}

std::string make_temp_dir(const char* prefix) {
    std::string base = (std::filesystem::temp_directory_path() / (std::string(prefix) + "XXXXXX")).string();
    if (::mkdtemp(base.data()) == nullptr) return {};
    return base;
}

}  // namespace rt
