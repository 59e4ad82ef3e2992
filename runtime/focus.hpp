#pragma once
// The keyboard's focus: which of the objects a touch can press the keys
// move over, and in what order. Pure rules on instances' boxes; the world
// keeps the focused instance and draws its ring (world.hpp).
//
// Reading order: the instances by rows, top to bottom (an instance whose
// centre lies within kRowSpan below the first centre of a row joins that
// row), each row left to right. Tab and Shift+Tab step through it, wrapping
// round; so do the arrows, Right and Down forward, Left and Up back, except
// on a family of like objects (the spots of a board): there an arrow moves
// to the nearest member in its direction, as on a grid, and stays at the
// edge.
#include <vector>

#include "runtime/instance.hpp"

namespace rt {

inline constexpr double kRowSpan = 30;

enum class FocusMove { Next, Previous, Up, Down, Left, Right };

// `all` in reading order.
std::vector<Instance*> reading_order(std::vector<Instance*> all);

// Where the focus goes from `from` (null: nothing has focus) among `order`
// (reading order, as reading_order() gives it); null when `order` is empty.
Instance* move_focus(const std::vector<Instance*>& order, Instance* from, FocusMove move);

}  // namespace rt
