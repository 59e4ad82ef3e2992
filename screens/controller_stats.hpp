#pragma once
// The statistics screen: the starting gift on the first visit, the balance
// and the whole statistics book, and the back key.
#include "core/game_object.hpp"

namespace keno {

class ControllerStats final : public ScreenController {
public:
    void room_start() override;
    void draw() override;
};

// A share of a total as a percentage; 0 when the part is 0 (or the total is).
double share_percent(double part, double total);

}  // namespace keno
