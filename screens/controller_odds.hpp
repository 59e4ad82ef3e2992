#pragma once
#include "core/game_object.hpp"
#include "core/odds.hpp"

namespace keno {

// The odds page: for one spot count (2 to 10, opening on 10) the chance of
// every hit count, its pay per coin bet, the whole return without and with
// the eggs and the chance of any win, all worked out from the game's pay
// table and egg rule when the page is shown. The back key leads to the help
// screen.
class ControllerOdds final : public GameObject {
public:
    static constexpr int kFewest = 2, kMost = 10;
    // The middle of the table, where the spot count stands between its arrows.
    static constexpr double kTableMid = 345;

    void create() override { show(kMost); }
    void step() override;
    bool steady() const override { return true; }
    void draw() override;

    int spots() const { return odds_.spots; }
    // Shows another spot count, kept within 2 to 10.
    void show(int spots);

private:
    Odds odds_;
};

// The arrows of the odds page: OddsLess shows one spot fewer, OddsMore one
// more, between 2 and 10; at the end of the range an arrow is disabled.
class OddsArrow : public GameObject {
public:
    explicit OddsArrow(int by) : by_(by) { pressable = true; }
    void create() override { step(); }
    void step() override;
    bool steady() const override { return true; }
    void press() override;

private:
    bool enabled() const;
    int by_;
};

class OddsLess final : public OddsArrow {
public:
    OddsLess() : OddsArrow(-1) {}
};
class OddsMore final : public OddsArrow {
public:
    OddsMore() : OddsArrow(1) {}
};

}  // namespace keno
