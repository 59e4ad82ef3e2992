#pragma once
// Where spot k, its marker and its egg stand, and the rules of the table that
// several controls share.
#include "core/keno.hpp"

namespace keno {

// Column 1..10 and row 1..8 of spot k.
constexpr int spot_column(int k) { return (k - 1) % 10 + 1; }
constexpr int spot_row(int k) { return (k - 1) / 10 + 1; }
// Rows are 50 px apart within a block; the lower block starts 85 px below row 4.
constexpr double row_y(int row) { return row <= 4 ? 100 + 50 * (row - 1) : 335 + 50 * (row - 5); }
constexpr double cell_x(int k) { return 290 + 65 * (spot_column(k) - 1); }
constexpr double cell_y(int k) { return row_y(spot_row(k)); }
constexpr double marker_x(int k) { return cell_x(k) + 7; }
constexpr double egg_x(int k) { return 310 + 65 * (spot_column(k) - 1); }

// Marks spot k with a marker at its marker position.
void place_marker(Keno& g, int k);

// Just after a game: the last game's Crown is on the table and no bet button
// has been pressed since.
bool just_after_game(Keno& g);

}  // namespace keno
