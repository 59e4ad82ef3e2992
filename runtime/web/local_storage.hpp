#pragma once
// Storage in the browser's local storage: each file is one item under its
// name, holding the file's bytes as text (UTF-8 read as such; any other byte
// kept too, see storage.js), set as a whole in one call. A storage that is full
// or refused makes the write fail, and so does an item that another tab
// wrote since this one read it, which is never written over; one that cannot
// be read at all reads as Failed, so it is never written over either. The
// page shows a line while writes fail.
#include <string>

#include "runtime/storage.hpp"

namespace rt::web {

class LocalStorage final : public Storage {
public:
    Read read(std::string_view name, std::string& out) override;
    bool write(std::string_view name, std::string_view data) override;
    std::string where(std::string_view name) const override { return "local storage item " + std::string(name); }
    std::string reason() const override { return reason_; }

private:
    std::string reason_;
};

}  // namespace rt::web
