#pragma once
// The draw history page: the 80 numbers as a board coloured by how often each
// was drawn in the kept games, hot to cold, with the count on each; the ten
// most and least drawn numbers; and the last five draws. The back key leads
// to the help screen.
#include "core/game_object.hpp"

namespace keno {

class ControllerHistory final : public GameObject {
public:
    void step() override;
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

}  // namespace keno
