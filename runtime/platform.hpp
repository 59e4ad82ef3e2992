#pragma once
// What the running device offers besides drawing and sound.
#include <ctime>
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
    // The local date and time as seconds since 1970-01-01 00:00 counted as
    // if the local time were UTC, so it reads as the player's own clock.
    virtual long long local_time() const {
        const std::time_t now = std::time(nullptr);
        const std::tm* t = std::localtime(&now);
        if (t == nullptr) return static_cast<long long>(now);
        return days_from_civil(t->tm_year + 1900, t->tm_mon + 1, t->tm_mday) * 86400LL + t->tm_hour * 3600LL +
               t->tm_min * 60LL + t->tm_sec;
    }

    // Days from 1970-01-01 to a date of the proleptic Gregorian calendar.
    static constexpr long long days_from_civil(long long y, unsigned m, unsigned d) {
        y -= m <= 2;
        const long long era = (y >= 0 ? y : y - 399) / 400;
        const unsigned yoe = static_cast<unsigned>(y - era * 400);
        const unsigned doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
        const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
        return era * 146097 + static_cast<long long>(doe) - 719468;
    }
};

}  // namespace rt
