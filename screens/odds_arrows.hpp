#pragma once
// The arrows of the odds page: OddsLess shows one spot fewer, OddsMore one
// more, between 2 and 10; at the end of the range an arrow is disabled.
#include "core/game_object.hpp"

namespace keno {

class OddsArrow : public GameObject {
public:
    explicit OddsArrow(int by) : by_(by) { pressable = true; }
    void create() override { step(); }
    void step() override;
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
