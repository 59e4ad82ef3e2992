/*
 * Ends the board on a press; this button is destroyed with it.
 */
#include "screens/own_game_close.hpp"

#include "assets/sounds.hpp"
#include "screens/own_game_board.hpp"

namespace keno {

void OwnGameClose::press() {
    play(snd::MenuSelect);
    close_own_game_board(world());
}

}  // namespace keno
