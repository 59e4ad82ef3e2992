// The save file's numbers: the portable reading and writing give exactly what
// the standard library's to_chars/from_chars give, where the library has them.
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <random>
#include <string>

#include "runtime/ini.hpp"

namespace {

#if defined(__cpp_lib_to_chars)

// Holds the runtime's number writer and reader against the standard library, bit for bit where
// both accept a text. std_text and std_parse are the reference side; the two expect_same helpers
// run both sides on one input and compare. Each test goes from chosen edge cases to random input
// from a generator with a fixed seed. The reading test also feeds the writer's output back in, so
// the pair is checked as a round trip. A failed ASSERT in a helper leaves just that helper, and
// the calling loop goes on with the next value.
std::string std_text(double v) {
    if (v == 0) return "0";
    char buf[512];
    auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed);
    return std::string(buf, r.ptr);
}

// What reading gave when it went through std::from_chars.
bool std_parse(std::string_view text, double& out) {
    // std::from_chars skips no white space, so blanks, tabs and carriage returns are cut from both
    // ends first: " 12.5 " reads as 12.5.
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t' || text.front() == '\r'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r')) text.remove_suffix(1);
    // std::from_chars refuses a leading plus, so one is taken off here. "+-1" therefore becomes
    // "-1" and reads as -1, and parse_number has to agree.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty()) return false;
    double v = 0;
    auto r = std::from_chars(text.data(), text.data() + text.size(), v);
    // The whole text must be used up: "12abc" stops after 12 and is refused, as is "1e", where the
    // number ends before the e. "1e400" fails as out of range, and "inf" and "nan", which
    // from_chars accepts, fail the finite test. On failure out keeps its old value.
    if (r.ec != std::errc() || r.ptr != text.data() + text.size() || !std::isfinite(v)) return false;
    out = v;
    return true;
}

// Hexfloat prints the failing value exactly, where the default six digits could hide which double
// it was.
void expect_same_text(double v) { ASSERT_EQ(rt::exact_number_text(v), std_text(v)) << std::hexfloat << v; }

void expect_same_parse(const std::string& text) {
    double a = -7, b = -7;
    const bool ok_a = rt::parse_number(text, a);
    const bool ok_b = std_parse(text, b);
    ASSERT_EQ(ok_a, ok_b) << '"' << text << '"';
    // The values are compared only when both sides accept the text; after a refusal there is no
    // number to compare.
    if (ok_a) {
        // Compares bytes because == would take -0 and 0 as equal, and a lost sign would go
        // unnoticed.
        ASSERT_EQ(std::memcmp(&a, &b, sizeof a), 0) << '"' << text << '"';
    }
}

TEST(SaveNumbers, WriteAsTheStandardLibraryDoes) {
    // Includes both signs of zero, the largest double, the smallest one above zero, and
    // 9007199254740993, which no double holds and which the compiler has already rounded to
    // 9007199254740992.
    for (double v : {0.1,
                     0.2,
                     0.3,
                     105.98,
                     99.99 + 0.01,
                     1e-7,
                     2e-5,
                     1.5,
                     -0.25,
                     100.0,
                     1e15,
                     1e16,
                     1e21,
                     1e22,
                     1e23,
                     123456789012345678.0,
                     9007199254740993.0,
                     1e300,
                     1.7976931348623157e308,
                     5e-324,
                     2.2250738585072014e-308,
                     0.30000000000000004,
                     -1e-300,
                     1.0 / 3.0,
                     -2.0 / 3.0,
                     4.35,
                     0.015,
                     -0.0,
                     0.0,
                     1234.5678,
                     17.5,
                     0.01 * 7})
        expect_same_text(v);

    // Money as the game makes it: sums and products of cents and coins.
    std::mt19937_64 gen(12);
    double credit = 100;
    for (int i = 0; i < 20000; ++i) {
        const double coin[] = {0.01, 0.05, 0.1, 0.25, 0.5};
        // One turn in three on average adds eight times the stake, the others take it away: 4
        // coins of 0.25 add 8 or cost 1. The sum is never rounded to cents, so the small binary
        // errors pile up as they would in a long game.
        credit += coin[gen() % 5] * static_cast<double>(gen() % 10 + 1) * (gen() % 3 == 0 ? 8 : -1);
        expect_same_text(credit);
    }
    // Any bit pattern that is a finite number, over every exponent.
    for (int i = 0; i < 50000; ++i) {
        const std::uint64_t bits = gen();
        double v;
        std::memcpy(&v, &bits, sizeof v);
        // Bit patterns for infinities and NaNs turn up as well and are passed over, as the
        // comparison is meant for finite numbers.
        if (std::isfinite(v)) expect_same_text(v);
    }
    // Whole numbers around where doubles stop holding every integer.
    for (int i = 0; i < 20000; ++i)
        expect_same_text(std::ldexp(static_cast<double>(gen() >> 11), static_cast<int>(gen() % 80)));
}

TEST(SaveNumbers, ReadAsTheStandardLibraryDoes) {
    // Accepted and refused forms stand side by side, as do neighbours at the limits: 2e-324 is
    // less than half the smallest double above zero, while 3e-324 is more than half and rounds up
    // to it.
    for (const char* t : {"0",
                          "-0",
                          "1",
                          "+1",
                          "105.98",
                          " 12.5 ",
                          "1.",
                          ".5",
                          "-.5",
                          "1e5",
                          "1E5",
                          "1e+5",
                          "1e-5",
                          "1e",
                          "1e+",
                          "0x10",
                          "1,5",
                          "1.5.2",
                          "--1",
                          "+-1",
                          "inf",
                          "-inf",
                          "infinity",
                          "nan",
                          "NaN(1)",
                          "1e400",
                          "-1e400",
                          "1e-400",
                          "0e-400",
                          "0.000e999",
                          "2e-324",
                          "3e-324",
                          "4.9e-324",
                          "2.2250738585072011e-308",
                          "1.7976931348623157e308",
                          "1.7976931348623159e308",
                          "0.1000000000000000055511151231257827021181583404541015625",
                          "abc",
                          "",
                          " ",
                          "12abc",
                          "1 2",
                          "\t7\r",
                          "00012",
                          "-00.00100"})
        expect_same_parse(t);

    std::mt19937_64 gen(34);
    // Every number the writer makes reads back as itself.
    for (int i = 0; i < 50000; ++i) {
        const std::uint64_t bits = gen();
        double v;
        std::memcpy(&v, &bits, sizeof v);
        if (!std::isfinite(v)) continue;
        const std::string t = rt::exact_number_text(v);
        expect_same_parse(t);
        double back = 0;
        // parse_number is also checked alone here, since agreement with the library would not show
        // that the text still holds the same number.
        ASSERT_TRUE(rt::parse_number(t, back));
        // Exact equality, with no tolerance. Minus zero is written as "0", so plain zero is what
        // comes back for it.
        ASSERT_EQ(back, v == 0 ? 0.0 : v);
    }
    // Texts of random digits, points, signs and exponents.
    const std::string alphabet = "0123456789.e-+E ";
    for (int i = 0; i < 50000; ++i) {
        std::string t;
        // Lengths run from 0 to 23, so the empty text comes up too.
        const int len = static_cast<int>(gen() % 24);
        // Positions 0, 3, 6 and so on draw from all 16 characters, the rest from the ten digits.
        // Signs, points and exponents thus have digits between them, and a fair share of the texts
        // are real numbers, not just refusals.
        for (int k = 0; k < len; ++k) t += alphabet[gen() % (k % 3 == 0 ? alphabet.size() : 10)];
        expect_same_parse(t);
    }
}

#endif

}  // namespace
