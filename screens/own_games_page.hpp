#pragma once
// The own games part of the history page: the list of the player's own
// games ten to a page, its rows and arrows, and the board of one game.
#include <cstddef>

#include "core/game_object.hpp"
#include "core/own_games.hpp"

namespace keno {

// The player's own games on the history page: the kept games ten to a page,
// the latest first, with the net result of all of them; a touch on a row
// (OwnGameRow) shows that game's board. It draws only while the page shows
// the own games.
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

// A row of the own games list: a touch on it shows the board of the game on
// it (OwnGameBoard). It shows and takes presses only while the page shows
// the own games and a game stands on it.
class OwnGameRow final : public GameObject {
public:
    OwnGameRow() { pressable = true; }
    void create() override { visible = false; }
    void step() override;
    bool steady() const override { return true; }
    void draw() override;
    void press() override;

    int row = 0;  // 0 the top row of the page

private:
    const OwnGame* shown();
};

// The arrows of the own games list: OwnGamesLess shows the page before (the
// later games), OwnGamesMore the page after; an arrow with no page to go to
// is disabled, and both are hidden while the page shows the draws.
class OwnGamesArrow : public GameObject {
public:
    explicit OwnGamesArrow(int by) : by_(by) { pressable = true; }
    void create() override { step(); }
    void step() override;
    bool steady() const override { return true; }
    void press() override;

private:
    bool enabled();
    int by_;
};

class OwnGamesLess final : public OwnGamesArrow {
public:
    OwnGamesLess() : OwnGamesArrow(-1) {}
};
class OwnGamesMore final : public OwnGamesArrow {
public:
    OwnGamesMore() : OwnGamesArrow(1) {}
};

// The board of one of the player's own games, over the history page: its
// marks, the drawn numbers, the hits and the eggs as the game ended, with
// its figures. RETURN (OwnGameClose) or the back key closes it.
class OwnGameBoard final : public GameObject {
public:
    void create() override;
    void step() override;
    bool steady() const override { return true; }
    void draw() override;

    OwnGame game;  // the game shown
};

// Closes the board and wakes the page under it.
void close_own_game_board(rt::World& e);

// RETURN under the board of an own game: closes it.
class OwnGameClose final : public GameObject {
public:
    OwnGameClose() { pressable = true; }
    void press() override;
};

}  // namespace keno
