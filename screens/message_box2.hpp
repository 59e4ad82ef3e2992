#pragma once
// The rating prompt: a modal box whose YES opens the store listing of the
// running platform and whose NO only closes it.
#include "core/game_object.hpp"

namespace keno {

class MessageBox2 final : public GameObject {
public:
    void create() override;
    void draw() override;
};

// Removes the box and both buttons and makes the room active again.
void close_rating_prompt(rt::World& e);

}  // namespace keno
