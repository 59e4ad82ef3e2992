#pragma once
// The result of a game, shown over the board. A win: sparks flying out over
// the lower block of the board, and the amount won counting up big on a plaque
// over the upper block; the celebration grows by tiers with the win (a small
// win a small ring and a plain plaque, a big one more rings and rays, a
// jackpot the most of all and its own banner), with the egg multiplier shown
// big (WinMultiplier) over the lower block when x4 or x8 paid. A loss: a
// "no win" stamp over the upper block. The plaques move aside, within the
// board, so that none covers a marked spot or a hit. Each lasts at most two seconds,
// stays clear of the prompt line and of the table's figures, takes no touch,
// and goes at once at the next START, bet press, quick pick or erase, or when
// the table is left.
#include "core/game_object.hpp"

namespace keno {

struct BurstSize {
    int tier = 0;        // 0 a small win .. 3 a jackpot
    int sparks = 0;      // in the outer ring
    double reach = 0;    // px from the centre, across the board
    int steps = 0;       // how long it lasts
    int rings = 1;       // rings of sparks, one inside another
    bool inner = false;  // more than one ring
};

// How far the solid part of a plaque reaches from its middle.
struct Extent {
    double left, top, right, bottom;
};
struct Point {
    double x, y;
};
Extent amount_extent(int tier);  // the amount's plaque by tier
Extent multiplier_extent();
Extent no_win_extent();
// How many of the player's marked spots and hits a plaque of `e` at `at` covers.
int spots_covered(const State& s, const Extent& e, Point at);
// Where a plaque of `e` covers the fewest marked spots and hits, within one
// of the board's two blocks, nearest `home`, and clear of `other` at
// `other_at` when given.
Point clear_place(const State& s, const Extent& e, Point home, const Extent* other = nullptr, Point other_at = {});

// The size of the celebration of a win paying `per_coin` coins per coin bet
// (egg multiplier included); `jackpot` when the win played WinJackpot.
BurstSize burst_size(int per_coin, bool jackpot);

// Starts the celebration of the game just won (`paid` coins); the settlement
// calls it.
void celebrate(Keno& g, int per_coin, bool jackpot, int egg1, int paid);

// Shows that the game just settled was lost; the settlement calls it.
void show_loss(Keno& g);

// Whether the table has moved on from the game celebrated.
bool celebration_over(Keno& g);

inline constexpr double kBurstX = 615;       // the middle of the board
inline constexpr double kAmountY = 205;      // the middle of the upper block
inline constexpr double kMultiplierY = 440;  // the middle of the lower block
inline constexpr int kLongestBurst = 120;    // two seconds

// The amount shown after `age` steps of counting up to `paid` over `steps`.
int counted_amount(int paid, int age, int steps);

class WinBurst final : public GameObject {
public:
    void start(const BurstSize& size) { size_ = size; }
    void step() override;
    bool steady() const override { return false; }
    void draw() override;

private:
    BurstSize size_;
    int age_ = 0;
};

class WinMultiplier final : public GameObject {
public:
    void create() override { show_frame(0); }
    void step() override;
    bool steady() const override { return false; }

private:
    int age_ = 0;
};

// The amount won, counting up on its plaque (frame: the tier).
class WinAmount final : public GameObject {
public:
    void create() override { show_frame(0); }
    void start(int paid, int tier);
    void step() override;
    bool steady() const override { return false; }
    void draw() override;

private:
    int paid_ = 0, count_steps_ = 1, age_ = 0;
};

// The stamp of a lost game (frame: the theme's look).
class NoWin final : public GameObject {
public:
    void create() override { show_frame(0); }
    void step() override;
    bool steady() const override { return false; }
    void draw() override;

private:
    int age_ = 0;
};

}  // namespace keno
