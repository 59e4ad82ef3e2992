#pragma once
// The board of one of the player's own games, over the history page: its
// marks, the drawn numbers, the hits and the eggs as the game ended, with
// its figures. RETURN (OwnGameClose) or the back key closes it.
#include "core/game_object.hpp"
#include "core/own_games.hpp"

namespace keno {

class OwnGameBoard final : public GameObject {
public:
    void create() override;
    void step() override;
    void draw() override;

    OwnGame game;  // the game shown
};

// Closes the board and wakes the page under it.
void close_own_game_board(rt::World& e);

}  // namespace keno
