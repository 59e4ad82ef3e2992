#pragma once
// The marker of a settled game, left at the room's origin until the next
// START, quick pick or erase.
#include "core/game_object.hpp"

namespace keno {

class Crown final : public GameObject {
public:
    void create() override;
};

}  // namespace keno
