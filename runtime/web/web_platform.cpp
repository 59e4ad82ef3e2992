/*
 * Opens addresses and gives warnings through the page, keeping the addresses asked for and the
 * warnings already given.
 */
#include "runtime/web/web_platform.hpp"

#include <emscripten.h>

EM_JS(int, kw_platform_code, (), { return KenoWeb.platformCode(); });
EM_JS(void, kw_open_url, (const char* address, int len), { KenoWeb.openUrl(UTF8ToString(address, len)); });
EM_JS(void, kw_warn, (const char* message, int len), { KenoWeb.warn(UTF8ToString(message, len)); });

namespace rt::web {

WebPlatform::WebPlatform(int code, bool open_tabs)
    : code_(code >= 0 ? code : kw_platform_code()), open_tabs_(open_tabs) {}

void WebPlatform::open_url(std::string_view address) {
    opened.emplace_back(address);
    // The length goes along because a string_view need not end in a zero byte; the page reads just
    // that many bytes.
    if (open_tabs_) kw_open_url(address.data(), static_cast<int>(address.size()));
}

void WebPlatform::warn(std::string_view message) {
    if (said_.insert(std::string(message)).second) kw_warn(message.data(), static_cast<int>(message.size()));
}

}  // namespace rt::web
