#include "table/board.hpp"

#include "core/object_ids.hpp"

namespace keno {

void place_marker(Keno& g, int k) { g.create(obj::Wheel, marker_x(k), cell_y(k)); }

// Setting runthru to 1 ends this state even while the Crown remains.
bool just_after_game(Keno& g) { return g.count(obj::Crown) > 0 && g.s.runthru == 0; }

}  // namespace keno
