#pragma once
// The player's own games on the history page: the kept games ten to a page,
// the latest first, with the net result of all of them; a touch on a row
// (OwnGameRow) shows that game's board. It draws only while the page shows
// the own games.
#include <cstddef>

#include "core/game_object.hpp"

namespace keno {

class OwnGamesList final : public GameObject {
public:
    static constexpr int kRows = 10;
    static constexpr double kFirstRowY = 122, kRowPitch = 36;

    void create() override;
    void draw() override;

    int page() const { return page_; }
    int pages();
    void turn(int by);
    // The game shown on row r (0 the top) of the page; null when the row is empty.
    const OwnGame* game_on_row(int r);

private:
    int page_ = 0;
};

// The page's list; null outside the history page.
OwnGamesList* own_games_list(Keno& g);

}  // namespace keno
