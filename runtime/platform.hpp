#pragma once
// What the running device offers besides drawing and sound.
#include <string_view>

namespace rt {

class Platform {
public:
    virtual ~Platform() = default;
    virtual void open_url(std::string_view address) = 0;
    // 3 iOS, 4 Android, 7 Windows Phone, 9 Windows 8; anything else: none.
    virtual int code() const = 0;
    // A problem the player never sees but a maintainer should (desktop only).
    virtual void warn(std::string_view message) = 0;
};

}  // namespace rt
