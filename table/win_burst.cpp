#include "table/win_burst.hpp"

#include <algorithm>
#include <cmath>

#include "assets/manifest.hpp"

namespace keno {
namespace {

constexpr double kPi = 3.14159265358979323846;

}  // namespace

BurstSize burst_size(int per_coin, bool jackpot) {
    // From 0 for a win that returns the stake to 1 for a thousand times it.
    const double grow = std::clamp(std::log10(std::max(per_coin, 1)) / 3.0, 0.0, 1.0);
    BurstSize b;
    b.sparks = 8 + static_cast<int>(std::lround(12 * grow));
    b.reach = 70 + 80 * grow;
    b.steps = 60 + static_cast<int>(std::lround(40 * grow));
    if (jackpot) {
        b.sparks += 6;
        b.reach = 170;
        b.steps = kLongestBurst;
        b.inner = true;
    }
    return b;
}

void celebrate(Keno& g, int per_coin, bool jackpot, int egg1) {
    const BurstSize size = burst_size(per_coin, jackpot);
    static_cast<WinBurst*>(g.create(obj::WinBurst, kBurstX, kBurstY))->start(size);
    if (egg1 == 4 || egg1 == 8) g.create(obj::WinMultiplier, kBurstX, kBurstY)->show_frame(egg1 == 4 ? 0 : 1);
}

bool celebration_over(Keno& g) {
    const State& s = g.s;
    return s.ispicking == 1 || s.gameover == 0 || g.count(obj::Crown) == 0;
}

void WinBurst::step() {
    if (++age_ >= size_.steps || celebration_over(game())) destroy();
}

void WinBurst::draw() {
    rt::World& e = world();
    const double life = std::max(size_.steps, 1);
    const double t = age_ / life;
    // Out fast, then slow; the sparks dim over their last frames.
    const double out = 1 - (1 - std::min(t * 1.6, 1.0)) * (1 - std::min(t * 1.6, 1.0));
    const int frame = std::min(3, static_cast<int>(t * 4));
    auto ring = [&](int count, double reach, double turn) {
        for (int i = 0; i < count; ++i) {
            const double a = 2 * kPi * i / count + turn + 0.6 * t;
            e.draw_sprite(spr::sWinSpark, frame, x + reach * out * std::cos(a), y + reach * out * std::sin(a));
        }
    };
    ring(size_.sparks, size_.reach, 0);
    if (size_.inner) ring(size_.sparks / 2, size_.reach * 0.55, kPi / size_.sparks);
}

void WinMultiplier::step() {
    if (++age_ >= kLongestBurst || celebration_over(game())) destroy();
}

}  // namespace keno
