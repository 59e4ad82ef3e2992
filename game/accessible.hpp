#pragma once
// The room in words, for a player who cannot see it: the screen, what has
// the keyboard's focus with its state ("spot 23, marked"), the balance and
// the bet. The browser keeps a hidden but accessible copy of it beside the
// canvas (runtime/web/a11y.js).
#include <string>

#include "core/keno.hpp"

namespace keno {

struct Mirror {
    std::string room;     // "Keno table"
    std::string focus;    // "" when nothing has the focus
    std::string balance;  // "Credit $12.50" or "Credit 1250 coins"
    std::string bet;      // "Bet 3 coins" on the table, "" elsewhere
    bool operator==(const Mirror&) const = default;
};

Mirror mirror(Keno& g);
// The name and state of one instance, as the focus reads it.
std::string spoken_name(Keno& g, const rt::Instance& in);

}  // namespace keno
