#pragma once
// A whole number written as the whole of a text: digits with an optional
// minus sign, nothing before or after, in range of the type; else nothing.
#include <charconv>
#include <optional>
#include <string_view>
#include <system_error>

namespace rt {

template <class T>
std::optional<T> whole_number(std::string_view s) {
    T v{};
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
    return v;
}

}  // namespace rt
