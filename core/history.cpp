/*
 * Keeps the draws of past games, ranks the numbers by how often they came up, and converts the
 * whole to and from text. Loaded text passes through read(), which has parse_draw() check each
 * game line and hands the result to add(), so the limit on kept games holds for loaded and new
 * draws alike. HistoryFile gives read() to its KeptFile and makes its edits inside change(), so a
 * draw and its change number go into the same edit.
 */
#include "core/history.hpp"

#include <algorithm>
#include <numeric>
#include <optional>

#include "runtime/whole_number.hpp"

namespace keno {
namespace {

bool whole(std::string_view s, int& out) {
    const std::optional<int> v = rt::whole_number<int>(trim_blanks(s));
    if (v) out = *v;
    return v.has_value();
}

bool valid(const Draw& d) {
    // Slot 0 stays unused so that a number is its own index. The range test has to come first in
    // the condition below, because it keeps that index inside the 81 slots.
    std::array<bool, 81> seen{};
    for (int v : d) {
        if (v < 1 || v > 80 || seen[static_cast<std::size_t>(v)]) return false;
        seen[static_cast<std::size_t>(v)] = true;
    }
    return true;
}

}  // namespace

std::optional<Draw> parse_draw(std::string_view list) {
    Draw d{};
    std::size_t i = 0;
    while (true) {
        const std::size_t comma = list.find(',');
        // The count is tested before d[i] is touched, so a twenty-first entry, or a comma after
        // the twentieth, ends the parse instead of writing past the array.
        if (i == d.size() || !whole(list.substr(0, comma), d[i])) return std::nullopt;
        ++i;
        if (comma == std::string_view::npos) break;
        list.remove_prefix(comma + 1);
    }
    // A list of 19 numbers leaves the loop with i at 19 and a 0 in the last slot.
    if (i != d.size() || !valid(d)) return std::nullopt;
    return d;
}

std::string draw_text(const Draw& d) {
    std::string out;
    for (std::size_t i = 0; i < d.size(); ++i) {
        if (i) out += ',';
        out += std::to_string(d[i]);
    }
    return out;
}

void DrawHistory::add(const Draw& draw) {
    games_.push_back(draw);
    while (games_.size() > kKept) games_.pop_front();
}

std::array<int, 81> DrawHistory::counts() const {
    std::array<int, 81> c{};
    for (const Draw& d : games_)
        for (int v : d) c[static_cast<std::size_t>(v)] += 1;
    return c;
}

std::vector<int> DrawHistory::most_drawn(std::size_t n) const {
    const auto c = counts();
    std::vector<int> order(80);
    std::iota(order.begin(), order.end(), 1);
    // The order starts as 1 to 80 and the sort is stable, so ties stay ascending: with 12 and 40
    // drawn five times, 7 three times and the rest less, the result begins 12, 40, 7.
    std::stable_sort(order.begin(), order.end(),
                     [&](int a, int b) { return c[static_cast<std::size_t>(a)] > c[static_cast<std::size_t>(b)]; });
    order.resize(std::min(n, order.size()));
    return order;
}

std::vector<int> DrawHistory::least_drawn(std::size_t n) const {
    const auto c = counts();
    std::vector<int> order(80);
    std::iota(order.begin(), order.end(), 1);
    std::stable_sort(order.begin(), order.end(),
                     [&](int a, int b) { return c[static_cast<std::size_t>(a)] < c[static_cast<std::size_t>(b)]; });
    order.resize(std::min(n, order.size()));
    return order;
}

std::string DrawHistory::text() const {
    std::string out = "[history]\n";
    if (last_change_ > 0) out += "last=" + std::to_string(last_change_) + "\n";
    int g = 0;
    for (const Draw& d : games_) out += "game" + std::to_string(++g) + "=" + draw_text(d) + '\n';
    return out;
}

DrawHistory DrawHistory::read(std::string_view text, std::size_t& damaged) {
    // gameN=twenty numbers, under [history]; the games count in file order.
    DrawHistory h;
    bool have_last = false;
    damaged = read_entries(text, "history", [&](std::string_view key, std::string_view value) {
        if (key == "last") {
            const std::optional<long long> last = rt::whole_number<long long>(trim_blanks(value));
            // Zero is refused because it stands for no known change, which text() expresses by
            // leaving the line out.
            if (have_last || !last || *last <= 0) return false;
            have_last = true;
            h.last_change_ = *last;
            return true;
        }
        int number = 0;
        // The game's number must be positive but is not compared with earlier ones; the draw's
        // place comes from the order of the lines.
        if (!key.starts_with("game") || !whole(key.substr(4), number) || number <= 0) return false;
        const std::optional<Draw> d = parse_draw(value);
        if (d) h.add(*d);
        return d.has_value();
    });
    return h;
}

std::optional<DrawHistory> DrawHistory::parse(std::string_view text) {
    std::size_t damaged = 0;
    DrawHistory h = read(text, damaged);
    if (damaged) return std::nullopt;
    return h;
}

std::optional<Draw> draw_of(const int (&z)[21]) {
    Draw d{};
    // z[0] is no part of the draw, and z + 21 is the end of the array, one past z[20].
    std::copy(z + 1, z + 21, d.begin());
    if (!valid(d)) return std::nullopt;
    return d;
}

HistoryFile::HistoryFile(rt::Storage& storage, rt::Platform& platform)
    : file_(storage, platform,
            KeptFileWords{kHistoryFile, "history file", "the draws of this launch are kept in memory only",
                          "playing on with the history in memory"},
            &DrawHistory::read) {}

void HistoryFile::record(const Draw& draw) {
    file_.change([&](DrawHistory& h) { h.add(draw); });
}

void HistoryFile::clear() {
    file_.change([](DrawHistory& h) { h.clear(); });
}

void HistoryFile::record(const std::optional<Draw>& draw, long long change) {
    file_.change([&](DrawHistory& h) {
        // Without a draw the number still moves on; otherwise Journal::finish() would take this
        // file to be one change behind.
        if (draw) h.add(*draw);
        h.set_last_change(change);
    });
}

void HistoryFile::clear(long long change) {
    file_.change([&](DrawHistory& h) {
        h.clear();
        h.set_last_change(change);
    });
}

}  // namespace keno
