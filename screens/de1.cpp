/*
 * Shows the current coin as its place in kCoins; a press stores the next one, wrapping after the
 * last.
 */
#include "screens/de1.hpp"

#include <iterator>

#include "assets/sounds.hpp"
#include "core/money.hpp"

namespace keno {
void De1::step() {
    for (std::size_t i = 0; i < std::size(kCoins); ++i)
        if (state().denom == kCoins[i]) show_frame(static_cast<int>(i));
}

void De1::press() {
    State& s = state();
    play(snd::MenuSelect);
    for (std::size_t i = 0; i < std::size(kCoins); ++i) {
        if (s.denom == kCoins[i]) {
            s.denom = kCoins[(i + 1) % std::size(kCoins)];
            store({Key::denom});
            // Without this return, the next pass would match the new coin and advance again.
            return;
        }
    }
}

}  // namespace keno
