#pragma once
// Opens the maker's web site in the browser.
#include "core/game_object.hpp"

namespace keno {

class Website final : public GameObject {
public:
    Website() { pressable = true; }
    void press() override;
};

}  // namespace keno
