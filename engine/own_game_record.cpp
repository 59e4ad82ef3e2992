#include "engine/own_game_record.hpp"

#include "core/object_ids.hpp"
#include "table/board.hpp"

namespace keno {

std::optional<OwnGame> own_game_on_table(Keno& g) {
    // The eggs stand on their spots until the next START: each one's spot is
    // the one whose egg place it stands on.
    std::array<int, 3> eggs{};
    std::size_t found = 0;
    g.for_each(obj::Egg, [&](rt::Instance& egg) {
        for (int k = 1; k <= 80 && found < eggs.size(); ++k)
            if (egg_x(k) == egg.x && cell_y(k) == egg.y) {
                eggs[found++] = k;
                break;
            }
    });
    if (found != eggs.size()) return std::nullopt;
    return own_game_of(g.s, eggs, g.platform().local_time());
}

}  // namespace keno
