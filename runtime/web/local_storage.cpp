#include "runtime/web/local_storage.hpp"

#include <emscripten.h>

#include <cstdlib>
#include <string>

// Returns the item's length and its bytes in a buffer from malloc; -1 when
// there is no such item, -2 when the storage cannot be read, -3 when the
// item is larger than Storage::kMaxFileBytes.
EM_JS(int, kw_storage_read, (const char* name, int name_len, char** out),
      { return KenoWeb.storageRead(UTF8ToString(name, name_len), out); });
EM_JS(int, kw_storage_write, (const char* name, int name_len, const char* data, int len),
      { return KenoWeb.storageWrite(UTF8ToString(name, name_len), data, len); });

namespace rt::web {

Storage::Read LocalStorage::read(std::string_view name, std::string& out) {
    char* buf = nullptr;
    const int n = kw_storage_read(name.data(), static_cast<int>(name.size()), &buf);
    if (n == -1) return Read::Missing;
    if (n == -3) {
        reason_ = rt::too_large_text();
        return Read::Failed;
    }
    if (n < 0) {
        reason_ = "the browser's storage cannot be read";
        return Read::Failed;
    }
    out.assign(buf ? buf : "", static_cast<std::size_t>(n));
    std::free(buf);
    return Read::Ok;
}

bool LocalStorage::write(std::string_view name, std::string_view data) {
    switch (kw_storage_write(name.data(), static_cast<int>(name.size()), data.data(), static_cast<int>(data.size()))) {
        case 1: return true;
        case 2: reason_ = "another tab saved it since this one read it, and it is left as that tab wrote it"; break;
        default: reason_ = "the browser's storage is full or refused it"; break;
    }
    return false;
}

}  // namespace rt::web
