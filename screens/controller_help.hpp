#pragma once
// The help screen: the rules and what this version offers, on one page.
#include "core/game_object.hpp"

namespace keno {

class ControllerHelp final : public ScreenController {
public:
    void draw() override;
};

}  // namespace keno
