#pragma once
// The arrows of the own games list: OwnGamesLess shows the page before (the
// later games), OwnGamesMore the page after; an arrow with no page to go to
// is disabled, and both are hidden while the page shows the draws.
#include "core/game_object.hpp"

namespace keno {

class OwnGamesArrow : public GameObject {
public:
    explicit OwnGamesArrow(int by) : by_(by) { pressable = true; }
    void create() override { step(); }
    void step() override;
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

}  // namespace keno
