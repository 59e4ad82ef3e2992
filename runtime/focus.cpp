/*
 * Orders instances by the centres of their boxes and picks the next one to focus from that order.
 * reading_order sorts by height, cuts the list into rows and sorts each row across. move_focus
 * then steps through the list, or hands an arrow to on_grid when the focused instance has a number
 * above zero.
 */
#include "runtime/focus.hpp"

#include <algorithm>
#include <cmath>

namespace rt {
namespace {

struct Centre {
    double x, y;
};
Centre centre(const Instance& in) {
    const Instance::Box b = in.box();
    return {(b.left + b.right) / 2, (b.top + b.bottom) / 2};
}

// The nearest member of from's family in a direction, or null.
Instance* on_grid(const std::vector<Instance*>& order, Instance& from, FocusMove move) {
    const Centre f = centre(from);
    Instance* best = nullptr;
    double best_score = 0;
    for (Instance* c : order) {
        if (c == &from || c->family() != from.family()) continue;
        const Centre p = centre(*c);
        double along = 0, across = 0;
        switch (move) {
            case FocusMove::Right: along = p.x - f.x, across = p.y - f.y; break;
            case FocusMove::Left: along = f.x - p.x, across = p.y - f.y; break;
            case FocusMove::Down: along = p.y - f.y, across = p.x - f.x; break;
            case FocusMove::Up: along = f.y - p.y, across = p.x - f.x; break;
            default: return nullptr;
        }
        across = std::fabs(across);
        // Keeps only members at least one pixel ahead and less than 45 degrees off the direction:
        // going Right, an offset of (30, 20) counts, (30, 30) does not.
        if (along < 1 || across >= along) continue;
        // Sideways distance costs double: (40, 0) scores 40 and beats (30, 10) with 50. On a tie
        // the earlier in order stays.
        const double score = along + 2 * across;
        if (!best || score < best_score) best = c, best_score = score;
    }
    return best;
}

}  // namespace

std::vector<Instance*> reading_order(std::vector<Instance*> all) {
    std::stable_sort(all.begin(), all.end(),
                     [](const Instance* a, const Instance* b) { return centre(*a).y < centre(*b).y; });
    auto row_start = all.begin();
    while (row_start != all.end()) {
        // The row is measured from its first centre, not from the previous one, so rows cannot
        // chain: centres at 0, 25 and 50 give a row of two, then a new row.
        const double top = centre(**row_start).y;
        auto row_end = row_start;
        while (row_end != all.end() && centre(**row_end).y - top <= kRowSpan) ++row_end;
        std::stable_sort(row_start, row_end,
                         [](const Instance* a, const Instance* b) { return centre(*a).x < centre(*b).x; });
        row_start = row_end;
    }
    return all;
}

Instance* move_focus(const std::vector<Instance*>& order, Instance* from, FocusMove move) {
    if (order.empty()) return nullptr;
    const auto at = from ? std::find(order.begin(), order.end(), from) : order.end();
    // Also reached when from is no longer in order; a backward move then enters at the end.
    if (at == order.end())
        return move == FocusMove::Previous || move == FocusMove::Up || move == FocusMove::Left ? order.back()
                                                                                               : order.front();
    if (from->number() > 0 && move != FocusMove::Next && move != FocusMove::Previous) {
        Instance* next = on_grid(order, *from, move);
        return next ? next : from;
    }
    const std::size_t i = static_cast<std::size_t>(at - order.begin()), n = order.size();
    const bool forward = move == FocusMove::Next || move == FocusMove::Right || move == FocusMove::Down;
    // Adding n - 1 steps back without the unsigned index going below zero: with n = 5, index 0
    // goes to 4.
    return order[forward ? (i + 1) % n : (i + n - 1) % n];
}

}  // namespace rt
