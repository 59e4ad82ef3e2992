/*
 * Keeps each distinct warning text once, in order of arrival; a quiet run still records it without
 * printing.
 */
#include "runtime/headless/headless_platform.hpp"

#include <algorithm>
#include <iostream>

namespace rt {

void HeadlessPlatform::warn(std::string_view message) {
    if (std::find(warnings.begin(), warnings.end(), message) != warnings.end()) return;
    warnings.emplace_back(message);
    if (!quiet_) std::cerr << program_ << ": " << message << '\n';
}

}  // namespace rt
