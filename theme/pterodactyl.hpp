#pragma once
// The flying creature of a game: crosses the top of the room leftwards and
// ends once wholly outside it.
#include "core/game_object.hpp"

namespace keno {

class Pterodactyl final : public GameObject {
public:
    void create() override;
    void outside_room() override { destroy(); }
    bool steady() const override { return false; }
};

}  // namespace keno
