#pragma once
// The keyboard's focus: which of the objects a touch can press the keys
// move over, and in what order. Pure rules on instances' boxes; the world
// keeps the focused instance and draws its ring (world.hpp).
//
// Reading order: the instances by rows, top to bottom (an instance whose
// centre lies within kRowSpan below the first centre of a row joins that
// row), each row left to right.
//
// Groups: two or more focusable instances of one family (the spots of a
// board, the rows of a list) are one group. Tab and Shift+Tab step through
// the tab stops, wrapping round: each instance on its own, and each group
// once, where its first member stands in reading order, so a room goes
// round in a few presses however many spots it has. Tab into a group lands
// on the member that had the focus last (its first, the first time). Within
// a group the arrows move to the nearest member in their direction, as on a
// grid, and stay at its edge; elsewhere they step like Tab (Right and Down)
// and Shift+Tab (Left and Up).
#include <vector>

#include "runtime/instance.hpp"

namespace rt {

inline constexpr double kRowSpan = 30;

enum class FocusMove { Next, Previous, Up, Down, Left, Right };

// `all` in reading order.
std::vector<Instance*> reading_order(std::vector<Instance*> all);

// The tab stops of `order` (reading order): each group by its first member.
std::vector<Instance*> tab_stops(const std::vector<Instance*>& order);

// Where the focus goes from `from` (null: nothing has focus) among `order`
// (reading order, as reading_order() gives it); null when `order` is empty.
// `last_in_group` is the member of a group that had the focus last, if any.
Instance* move_focus(const std::vector<Instance*>& order, Instance* from, FocusMove move,
                     Instance* last_in_group = nullptr);

}  // namespace rt
