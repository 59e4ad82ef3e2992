#include "screens/de1.hpp"

#include "assets/sounds.hpp"

namespace keno {
namespace {

constexpr int kCycle[] = {1, 5, 10, 25, 50};

}  // namespace

void De1::step() {
    for (int i = 0; i < 5; ++i)
        if (state().denom == kCycle[i]) show_frame(i);
}

void De1::press() {
    State& s = state();
    play(snd::MenuSelect);
    for (int i = 0; i < 5; ++i) {
        if (s.denom == kCycle[i]) {
            s.denom = kCycle[(i + 1) % 5];
            store({Key::denom});
            return;
        }
    }
}

}  // namespace keno
