#include "table/win_burst.hpp"

#include <algorithm>
#include <cmath>

#include "assets/art_words.hpp"
#include "assets/manifest.hpp"
#include "core/text.hpp"
#include "core/theme.hpp"
#include "table/board.hpp"

namespace keno {
namespace {

constexpr double kPi = 3.14159265358979323846;
// The lower block of the board, where every spark's middle stays (a spark is
// 36 px): clear of the prompt line above it and of the figures below it.
constexpr double kHalfWidth = 300, kHalfHeight = 80;
// A jackpot's fireworks to the sides, and how far across each reaches.
constexpr double kSideBurst = 170, kSideReach = 130;

// What each plaque covers around its middle, its glow, rays, banner and
// shadow included: the amount's by tier (a big win's and a jackpot's reach
// the edges of their picture), the multiplier's and the loss stamp's.
constexpr Extent kAmountExtent[] = {{132, 67, 132, 60}, {172, 73, 172, 67}, {230, 75, 230, 75}, {230, 75, 230, 75}};
constexpr Extent kMultiplierExtent{100, 50, 100, 50};
constexpr Extent kNoWinExtent{160, 55, 160, 55};  // tilted

// The board's two blocks of spots, above and below the prompt line.
constexpr double kBoardLeft = 290, kBoardRight = 940;
constexpr double kBlocks[2][2] = {{100, 300}, {335, 535}};

bool overlaps(const Extent& e, Point at, double l, double t, double r, double b) {
    return at.x - e.left < r && l < at.x + e.right && at.y - e.top < b && t < at.y + e.bottom;
}

}  // namespace

int spots_covered(const State& s, const Extent& e, Point at) {
    int n = 0;
    for (int k = 1; k <= 80; ++k) {
        const int state = s.n[static_cast<std::size_t>(k)];
        if (state != 1 && state != 2) continue;
        if (overlaps(e, at, cell_x(k), cell_y(k), cell_x(k) + 64, cell_y(k) + 49)) ++n;
    }
    return n;
}

Point clear_place(const State& s, const Extent& e, Point home, const Extent* other, Point other_at) {
    // The cells that count (marked spots and hits), taken once: a game marks
    // at most ten of the eighty.
    struct Cell {
        double l, t, r, b;
    };
    Cell cells[80];
    int marked = 0;
    for (int k = 1; k <= 80; ++k) {
        const int state = s.n[static_cast<std::size_t>(k)];
        if (state == 1 || state == 2) cells[marked++] = {cell_x(k), cell_y(k), cell_x(k) + 64, cell_y(k) + 49};
    }
    Point best = home;
    double best_score = 1e18;
    for (const auto& block : kBlocks) {
        const double y_lo = block[0] + e.top, y_hi = block[1] - e.bottom;
        for (double y = y_lo; y <= y_hi + 0.5; y += 5)
            for (double x = kBoardLeft + e.left; x <= kBoardRight - e.right + 0.5; x += 5) {
                // The distance is at least the larger of its two legs, and
                // the score at least the distance: a place no nearer than the
                // best found is passed over unmeasured.
                const double leg = std::max(std::abs(x - home.x), std::abs(y - home.y));
                if (leg >= best_score) continue;
                const Point at{x, y};
                int covered = 0;
                for (int i = 0; i < marked; ++i)
                    if (overlaps(e, at, cells[i].l, cells[i].t, cells[i].r, cells[i].b)) ++covered;
                double score = 1e6 * covered;
                if (other && overlaps(e, at, other_at.x - other->left, other_at.y - other->top,
                                      other_at.x + other->right, other_at.y + other->bottom))
                    score += 1e5;
                if (score + leg >= best_score) continue;
                score += std::hypot(x - home.x, y - home.y);
                if (score < best_score) best_score = score, best = at;
            }
    }
    return best;
}

BurstSize burst_size(int per_coin, bool jackpot) {
    BurstSize b;
    b.tier = jackpot ? 3 : per_coin >= 100 ? 2 : per_coin >= 10 ? 1 : 0;
    // From 0 for a win that returns the stake to 1 for a thousand times it.
    const double grow = std::clamp(std::log10(std::max(per_coin, 1)) / 3.0, 0.0, 1.0);
    b.sparks = 6 + static_cast<int>(std::lround(16 * grow));
    b.reach = 60 + 160 * grow;
    b.steps = 60 + static_cast<int>(std::lround(40 * grow));
    b.rings = b.tier >= 2 ? 2 : 1;
    if (jackpot) {
        b.sparks += 8;
        b.reach = 280;
        b.steps = kLongestBurst;
        b.rings = 3;
    }
    b.inner = b.rings > 1;
    return b;
}

int counted_amount(int paid, int age, int steps) {
    if (age >= steps || paid <= 0) return paid;
    const double t = static_cast<double>(age) / steps;
    const double eased = 1 - (1 - t) * (1 - t) * (1 - t);  // fast, then settling on the amount
    return std::clamp(static_cast<int>(std::floor(paid * eased)), 1, paid);
}

// The plaques stand where they cover none of the player's marked spots and
// hits, as near their usual places as that allows (the fewest, should every
// place cover one), so the game's result stays readable under them.
void celebrate(Keno& g, int per_coin, bool jackpot, int egg1, int paid) {
    const BurstSize size = burst_size(per_coin, jackpot);
    static_cast<WinBurst*>(g.create(obj::WinBurst, kBurstX, kMultiplierY))->start(size);
    const Extent& amount = kAmountExtent[std::clamp(size.tier, 0, 3)];
    const Point at = clear_place(g.s, amount, {kBurstX, kAmountY});
    static_cast<WinAmount*>(g.create(obj::WinAmount, at.x, at.y))->start(paid, size.tier);
    if (egg1 == 4 || egg1 == 8) {
        const Point m = clear_place(g.s, kMultiplierExtent, {kBurstX, kMultiplierY}, &amount, at);
        g.create(obj::WinMultiplier, m.x, m.y)->show_frame(egg1 == 4 ? 0 : 1);
    }
}

void show_loss(Keno& g) {
    const Point at = clear_place(g.s, kNoWinExtent, {kBurstX, kAmountY});
    g.create(obj::NoWin, at.x, at.y)->show_frame(theme_of(g.s).loss_frame);
}

Extent amount_extent(int tier) { return kAmountExtent[std::clamp(tier, 0, 3)]; }
Extent multiplier_extent() { return kMultiplierExtent; }
Extent no_win_extent() { return kNoWinExtent; }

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
    // One firework: rings of sparks (a `share` of the burst's count) out from
    // (cx, y), `delay` steps after the celebration began, each spark within
    // `max_rx` of it across.
    auto burst = [&](double cx, int delay, double reach, double max_rx, double share) {
        if (age_ < delay) return;
        const double t = std::min(1.0, (age_ - delay) / std::max(1.0, life - delay));
        // Out fast, then slow; the sparks dim over their last frames.
        const double out = 1 - (1 - std::min(t * 1.6, 1.0)) * (1 - std::min(t * 1.6, 1.0));
        const int frame = std::min(3, static_cast<int>(t * 4));
        for (int r = 0; r < size_.rings; ++r) {
            const double scale = 1.0 - 0.3 * r;
            const int count = std::max(4, static_cast<int>(size_.sparks * scale * share));
            // Wider than high: the board is.
            const double rx = std::min(reach * scale * 1.5, max_rx), ry = std::min(reach * scale * 0.5, kHalfHeight);
            for (int i = 0; i < count; ++i) {
                const double a = 2 * kPi * i / count + r * kPi / size_.sparks + 0.6 * t;
                e.draw_sprite(spr::sWinSpark, frame, cx + rx * out * std::cos(a), y + ry * out * std::sin(a));
            }
        }
    };
    burst(x, 0, size_.reach, kHalfWidth, 1.0);
    // A jackpot goes on with a firework to each side.
    if (size_.tier == 3) {
        burst(x - kSideBurst, 18, size_.reach * 0.6, kSideReach, 0.4);
        burst(x + kSideBurst, 36, size_.reach * 0.6, kSideReach, 0.4);
    }
}

void WinMultiplier::step() {
    if (++age_ >= kLongestBurst || celebration_over(game())) destroy();
}

void WinAmount::start(int paid, int tier) {
    paid_ = paid;
    show_frame(tier);
    // A small win counts up in a third of a second, a jackpot in one and a half.
    count_steps_ = 20 + 23 * tier;
}

void WinAmount::step() {
    if (++age_ >= kLongestBurst || celebration_over(game())) destroy();
}

void WinAmount::draw() {
    rt::World& e = world();
    draw_with_word(e, game().lang, sprite(), frame(), x, y);
    const bool big = frame() >= 2;
    e.draw_text(x, y + (big ? -50 : -40), big ? font::WinBig : font::WinSmall, colour::kWinAmount, rt::Align::Center,
                num_text(counted_amount(paid_, age_, count_steps_)));
}

void NoWin::step() {
    if (++age_ >= kLongestBurst || celebration_over(game())) destroy();
}

void NoWin::draw() { draw_with_word(world(), game().lang, sprite(), frame(), x, y); }

}  // namespace keno
