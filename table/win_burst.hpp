#pragma once
// The celebration of a winning game: sparks flying out from the middle of the
// board, more of them and further for a bigger win and a second ring for a
// jackpot, with the egg multiplier shown big (WinMultiplier) when x4 or x8
// paid. It lasts at most two seconds, covers none of the table's figures,
// takes no touch, and goes at once at the next START, bet press, quick pick
// or erase, or when the table is left. A lost game has none.
#include "core/game_object.hpp"

namespace keno {

struct BurstSize {
    int sparks = 0;      // in the outer ring
    double reach = 0;    // px from the centre
    int steps = 0;       // how long it lasts
    bool inner = false;  // a second ring, for a jackpot
};

// The size of the celebration of a win paying `per_coin` coins per coin bet
// (egg multiplier included); `jackpot` when the win played WinJackpot.
BurstSize burst_size(int per_coin, bool jackpot);

// Starts the celebration of the game just won; the settlement calls it.
void celebrate(Keno& g, int per_coin, bool jackpot, int egg1);

// Whether the table has moved on from the game celebrated.
bool celebration_over(Keno& g);

inline constexpr double kBurstX = 615, kBurstY = 317;  // the middle of the board
inline constexpr int kLongestBurst = 120;              // two seconds

class WinBurst final : public GameObject {
public:
    void start(const BurstSize& size) { size_ = size; }
    void step() override;
    void draw() override;

private:
    BurstSize size_;
    int age_ = 0;
};

class WinMultiplier final : public GameObject {
public:
    void create() override { show_frame(0); }
    void step() override;

private:
    int age_ = 0;
};

}  // namespace keno
