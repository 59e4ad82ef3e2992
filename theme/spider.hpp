#pragma once
// A spider of the Nightmoor table: crawls in one random direction for good,
// wrapping around every edge of the room.
#include "core/game_object.hpp"

namespace keno {

class Spider final : public GameObject {
public:
    void create() override;
    void outside_room() override { wrap(true, true); }
    bool steady() const override { return false; }
};

}  // namespace keno
