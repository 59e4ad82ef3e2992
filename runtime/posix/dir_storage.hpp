#pragma once
// Files kept in one directory. A write goes to a temporary file in the same
// directory, is flushed to disk and then renamed over the old file, so a
// crash or a full disk in the middle leaves the old file or the new one.
#include <functional>
#include <string>

#include "runtime/storage.hpp"

namespace rt {

class DirectoryStorage final : public Storage {
public:
    // Writes `data` to an open file; false on failure. Replaceable so that a
    // test can make a write fail half way.
    using Writer = std::function<bool(int fd, std::string_view data)>;

    explicit DirectoryStorage(std::string dir, Writer writer = {});
    // Without flushing to disk a write is still atomic but does not survive
    // a power cut; for tests that write thousands of times.
    void set_durable(bool durable) { durable_ = durable; }
    Read read(std::string_view name, std::string& out) override;
    bool write(std::string_view name, std::string_view data) override;
    const std::string& dir() const { return dir_; }

private:
    std::string path(std::string_view name) const;
    std::string dir_;
    Writer writer_;
    bool durable_ = true;
};

// Makes a fresh empty directory under the system's temporary directory.
std::string make_temp_dir(const char* prefix);

}  // namespace rt
