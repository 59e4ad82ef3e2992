/*
 * Works out where the focus goes from the centres of the instances' boxes and their families. A
 * list put in order by reading_order is reduced by tab_stops to one stop per family; move_focus
 * then either searches the grid inside a group or steps round those stops. Nothing is remembered
 * between calls, so the caller passes in both the current focus and the last one in a group.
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
        // A candidate must lie at least one unit ahead and further ahead than aside, which keeps
        // the search within 45 degrees of the direction.
        if (along < 1 || across >= along) continue;
        // Sideways distance counts double, so a straight line is preferred: 60 ahead and 0 aside
        // scores 60, while 50 ahead and 30 aside scores 110. On a tie the earlier in reading order
        // stays.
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
        // The span is measured from the row's first centre, so a slanting row cannot grow without
        // end: of centres at 100, 125 and 135, the third starts a new row.
        const double top = centre(**row_start).y;
        auto row_end = row_start;
        while (row_end != all.end() && centre(**row_end).y - top <= kRowSpan) ++row_end;
        std::stable_sort(row_start, row_end,
                         [](const Instance* a, const Instance* b) { return centre(*a).x < centre(*b).x; });
        row_start = row_end;
    }
    return all;
}

namespace {

// Whether `in` is one of a group: two or more of `order` of its family.
bool in_group(const std::vector<Instance*>& order, const Instance& in) {
    int n = 0;
    for (const Instance* c : order) n += c->family() == in.family();
    return n > 1;
}

}  // namespace

std::vector<Instance*> tab_stops(const std::vector<Instance*>& order) {
    std::vector<Instance*> stops;
    for (Instance* in : order) {
        const bool seen =
            std::any_of(stops.begin(), stops.end(), [&](const Instance* s) { return s->family() == in->family(); });
        if (!seen) stops.push_back(in);
    }
    return stops;
}

// A from that is not in order is treated as no focus. last_in_group must be null or a live
// instance, because its family is read before it is looked up in order.
Instance* move_focus(const std::vector<Instance*>& order, Instance* from, FocusMove move, Instance* last_in_group) {
    if (order.empty()) return nullptr;
    const bool back = move == FocusMove::Previous || move == FocusMove::Up || move == FocusMove::Left;
    const bool tab = move == FocusMove::Next || move == FocusMove::Previous;
    const auto at = from ? std::find(order.begin(), order.end(), from) : order.end();
    // Entering a group lands on the member that had the focus last, or on its first.
    auto enter = [&](Instance* stop) {
        if (last_in_group && last_in_group != stop && last_in_group->family() == stop->family() &&
            std::find(order.begin(), order.end(), last_in_group) != order.end())
            return last_in_group;
        return stop;
    };
    const std::vector<Instance*> stops = tab_stops(order);
    if (at == order.end()) return enter(back ? stops.back() : stops.front());
    if (!tab && in_group(order, *from)) {
        Instance* next = on_grid(order, *from, move);
        // With no member in that direction the focus stays put rather than leaving the group.
        return next ? next : from;
    }
    // The stop of from's group, then the next or the one before it, round.
    std::size_t i = 0;
    while (i < stops.size() && stops[i]->family() != from->family()) ++i;
    const std::size_t n = stops.size();
    // Adding n before subtracting keeps the unsigned index from wrapping below zero: with 5 stops,
    // going back from 0 gives 4.
    return enter(stops[back ? (i + n - 1) % n : (i + 1) % n]);
}

}  // namespace rt
