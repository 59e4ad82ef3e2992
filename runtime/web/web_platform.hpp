#pragma once
// The browser as the platform: addresses open in a new tab, the platform
// code comes from the browser (Android devices 4, iPhone and iPad 3, anything
// else none), warnings go to the console once each. Every address opened is
// also kept, for the test hook.
#include <set>
#include <string>
#include <vector>

#include "runtime/platform.hpp"

namespace rt::web {

class WebPlatform final : public Platform {
public:
    // `code` below 0: the browser's own; `open_tabs` false keeps the
    // addresses without opening them.
    WebPlatform(int code, bool open_tabs);
    void open_url(std::string_view address) override;
    int code() const override { return code_; }
    void warn(std::string_view message) override;

    std::vector<std::string> opened;

private:
    int code_;
    bool open_tabs_;
    std::set<std::string> said_;
};

}  // namespace rt::web
