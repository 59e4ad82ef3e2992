#include "screens/own_game_row.hpp"

#include "assets/sounds.hpp"
#include "screens/history_view.hpp"
#include "screens/own_game_board.hpp"
#include "screens/own_games_list.hpp"

namespace keno {

const OwnGame* OwnGameRow::shown() {
    Keno& g = game();
    OwnGamesList* list = own_games_list(g);
    return list != nullptr && own_games_shown(g) ? list->game_on_row(row) : nullptr;
}

// Hidden, so that neither a touch nor the keyboard's focus finds it, while
// no game stands on it.
void OwnGameRow::step() { visible = shown() != nullptr; }

void OwnGameRow::draw() {
    if (shown()) draw_self();
}

void OwnGameRow::press() {
    const OwnGame* og = shown();
    if (!og || !visible) return;
    play(snd::MenuSelect);
    auto* board = static_cast<OwnGameBoard*>(world().create(obj::OwnGameBoard, 0, 0));
    board->game = *og;
}

}  // namespace keno
