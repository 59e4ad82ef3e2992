#pragma once
#include "core/game_object.hpp"

namespace keno {

// The draw history page: the 80 numbers as a board coloured by how often each
// was drawn in the kept games, hot to cold, with the count on each; the ten
// most and least drawn numbers; and the last five draws. The back key leads
// to the help screen.
class ControllerHistory final : public GameObject {
public:
    void step() override;
    bool steady() const override { return true; }
    void draw() override;
};

// Draws the page from the game's history (its controller does; the box that
// asks before clearing draws it behind itself).
void draw_history_page(Keno& g);

// The colour of a cell at heat t, from 0 (coldest) to 1 (hottest): dark blue
// through red and orange to pale yellow, growing lighter all the way, so the
// order still reads in greyscale.
rt::Color heat_colour(double t);
// Perceived lightness of a colour, 0 to 255.
double lightness(rt::Color c);

// MY GAMES on the draw history page: switches the page between the draws of
// the kept games and the player's own games; its frame names the view that
// a press leads to.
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
