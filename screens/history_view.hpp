#pragma once
// MY GAMES on the draw history page: switches the page between the draws of
// the kept games and the player's own games; its frame names the view that
// a press leads to.
#include "core/game_object.hpp"

namespace keno {

class HistoryView final : public GameObject {
public:
    HistoryView() { pressable = true; }
    void create() override { show_frame(0); }
    void press() override;

    bool own = false;  // the own games are shown
};

// Whether the history page shows the player's own games.
bool own_games_shown(Keno& g);

}  // namespace keno
