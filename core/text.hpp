#pragma once
// How every screen turns a number into text: plain digits, a leading minus
// sign when negative, no grouping; a whole number without a decimal point,
// any other number with exactly two digits after the point, rounded half
// away from zero on its decimal value (100.125 shows as 100.13).
#include <string>

namespace keno {

std::string num_text(double v);
std::string money_text(double dollars);  // "$12.50", "$-12"
std::string cents_text(double cents);    // "25¢"
std::string percent_text(double pct);    // "50%"

}  // namespace keno
