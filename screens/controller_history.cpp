/*
 * Paints the draw history page from the kept games and switches it to the player's own games. The
 * counts per number feed the board's colours, the rankings and the two split bars, while the last
 * five draws come from the game list itself. Which view is up is held in the button's flag: a
 * press flips it, and the controller reads it before drawing and leaves the page alone when the
 * own games are shown.
 */
#include "screens/controller_history.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "assets/manifest.hpp"
#include "assets/sounds.hpp"
#include "core/text.hpp"
#include "core/words_draw.hpp"

namespace keno {

namespace {

// Cells sit 52 by 33 apart and are painted 2 smaller each way. Number 80 falls in column 9, row 7,
// so its cell starts at x 516, y 333 and ends at x 566, clear of the side column at 604.
constexpr double kBoardX = 48, kBoardY = 102, kCellW = 52, kCellH = 33, kGap = 2;
constexpr double kSideX = 604, kSidePitch = 64, kSideWidth = 316;
constexpr double kDrawPitch = 20;  // between the lines of the last five draws

std::string row_text(const std::vector<int>& numbers) {
    std::string out;
    for (int v : numbers) {
        if (!out.empty()) out += " ";
        out += num_text(v);
    }
    return out;
}

}  // namespace

rt::Color heat_colour(double t) {
    struct Stop {
        double r, g, b;
    };
    static constexpr Stop kStops[] = {
        {24, 36, 96}, {104, 44, 130}, {196, 52, 52}, {238, 140, 36}, {255, 236, 150},
    };
    // With five stops there are four stretches between them, so t is scaled to run from 0 to 4.
    constexpr int kLast = static_cast<int>(std::size(kStops)) - 1;
    // A NaN would pass through the clamp and make the cast to int undefined, so anything not
    // finite becomes 0 first.
    t = std::clamp(std::isfinite(t) ? t : 0.0, 0.0, 1.0) * kLast;
    // At t = 1 the scaled value is 4, and the limit keeps i at 3 so that i + 1 stays inside the
    // table; f is then 1, which gives the last stop exactly. For t = 0.6 the scaled value is 2.4,
    // so i is 2, f is 0.4 and red is 196 + 42 * 0.4, rounded to 213.
    const int i = std::min(static_cast<int>(t), kLast - 1);
    const double f = t - i;
    const Stop a = kStops[i], b = kStops[i + 1];
    auto ch = [f](double x, double y) { return static_cast<std::uint8_t>(std::lround(x + (y - x) * f)); };
    return {ch(a.r, b.r), ch(a.g, b.g), ch(a.b, b.b), 255};
}

double lightness(rt::Color c) { return 0.299 * c.r + 0.587 * c.g + 0.114 * c.b; }

void ControllerHistory::step() {
    if (world().back_pressed()) world().goto_room(room::HelpRoom);
}

void ControllerHistory::draw() {
    if (own_games_shown(game())) return;  // the own games list draws that view
    draw_history_page(game());
}

void draw_history_page(Keno& g) {
    rt::World& e = g;
    const DrawHistory& h = g.history.history();
    const double mid = e.room_width() / 2.0;
    const rt::Color text = colour::kText, hi = colour::kHighlight, lab = colour::kLabel;
    const Lang l = g.lang;
    draw_fit(e, mid, 14, font::Title, hi, rt::Align::Center, word(l, W::hist_title), 620);
    const std::size_t games = h.games().size();
    draw_fit(e, mid, 64, font::Body, text, rt::Align::Center,
             games == 0
                 ? std::string(word(l, W::none_kept))
                 : word(l, games == 1 ? W::hist_sub_one : W::hist_sub_many, {num_text(static_cast<double>(games))}),
             920);

    // The board, hot to cold, with the count on each number.
    const auto counts = h.counts();
    // The counts are indexed by the number itself, so slot 0 stands for no number and is skipped;
    // counting it in could pull the minimum down.
    const auto [lo, top] = std::minmax_element(counts.begin() + 1, counts.end());
    for (int k = 1; k <= 80; ++k) {
        const int c = counts[static_cast<std::size_t>(k)];
        // Heat is relative to the span of counts on this board: with 10 as the lowest and 30 as
        // the highest, a count of 25 gives 0.75. When all counts are equal the span is zero, and
        // the test avoids dividing by it.
        const double t = *top > *lo ? static_cast<double>(c - *lo) / (*top - *lo) : 0;
        // No game kept: every number as cold as the legend's coldest.
        const rt::Color cell = heat_colour(games == 0 ? 0 : t);
        // Dark ink goes on light cells and white on dark ones. The orange stop has a lightness of
        // about 157 and gets dark ink, the red one about 95 and gets white.
        const rt::Color ink = lightness(cell) > 140 ? rt::Color{20, 16, 10, 255} : rt::Color{255, 255, 255, 255};
        const double x = kBoardX + kCellW * ((k - 1) % 10), y = kBoardY + kCellH * ((k - 1) / 10);
        e.draw_rect(x, y, x + kCellW - kGap, y + kCellH - kGap, cell);
        // The number big, its count small in the corner.
        e.draw_text(x + 4, y + 2, font::Number, ink, rt::Align::Left, num_text(k));
        e.draw_text(x + kCellW - kGap - 3, y + 14, font::Label, ink, rt::Align::Right, num_text(c));
    }
    // The scale under it.
    const double scale_y = kBoardY + kCellH * 8 + 6;
    draw_fit(e, kBoardX, scale_y, font::Label, lab, rt::Align::Left, word(l, W::hist_cold), 52);
    for (int i = 0; i < 5; ++i) {
        const double x = kBoardX + 56 + 74 * i;
        // Steps of a quarter land exactly on the five colour stops, so the legend shows them
        // unmixed.
        e.draw_rect(x, scale_y, x + 70, scale_y + 18, heat_colour(i / 4.0));
    }
    draw_fit(e, kBoardX + 56 + 74 * 5 + 4, scale_y, font::Label, lab, rt::Align::Left, word(l, W::hist_hot), 90);

    // The ten most and least drawn, each with its count.
    auto ranking = [&](double y, W title, const std::vector<int>& numbers) {
        draw_fit(e, kSideX, y, font::Label, lab, rt::Align::Left, word(l, title), kSideWidth);
        for (std::size_t i = 0; i < numbers.size(); ++i) {
            const int k = numbers[i];
            // Five entries to a row: the eighth, with i = 7, goes to column 2 of the second row,
            // at x 732.
            const double x = kSideX + kSidePitch * static_cast<double>(i % 5);
            const double ry = y + 26 + 26 * static_cast<double>(i / 5);
            e.draw_text(x, ry, font::Body, hi, rt::Align::Left,
                        num_text(k) + " (" + num_text(counts[static_cast<std::size_t>(k)]) + ")");
        }
    };
    // How the draws split between the board's halves and between odd and
    // even numbers, each as a bar.
    auto split = [&](double y, W title, std::string_view left, std::string_view right, auto is_left) {
        long long a = 0, all = 0;
        for (int k = 1; k <= 80; ++k) {
            all += counts[static_cast<std::size_t>(k)];
            if (is_left(k)) a += counts[static_cast<std::size_t>(k)];
        }
        // Without counts the bar is halved rather than divided by zero. If 90 of 200 drawn numbers
        // fall on the left, the share is 0.45 and the bar changes colour at x 746.2.
        const double share = all > 0 ? static_cast<double>(a) / static_cast<double>(all) : 0.5;
        const double pct = std::round(share * 100);
        draw_fit(e, kSideX, y, font::Label, lab, rt::Align::Left, word(l, title), kSideWidth);
        const double bar_y = y + 24, split_x = kSideX + kSideWidth * share;
        e.draw_rect(kSideX, bar_y, split_x, bar_y + 20, heat_colour(0.75));
        e.draw_rect(split_x, bar_y, kSideX + kSideWidth, bar_y + 20, heat_colour(0.25));
        e.draw_text(kSideX, bar_y + 24, font::Body, hi, rt::Align::Left, std::string(left) + " " + num_text(pct) + "%");
        // The right figure is taken from the rounded left one, so the two add up to 100; rounding
        // each separately could give 101.
        e.draw_text(kSideX + kSideWidth, bar_y + 24, font::Body, hi, rt::Align::Right,
                    std::string(right) + " " + num_text(100 - pct) + "%");
    };
    if (games > 0) {
        ranking(kBoardY, W::hist_most, h.most_drawn(10));
        ranking(kBoardY + 100, W::hist_least, h.least_drawn(10));
        split(kBoardY + 200, W::hist_halves, "1-40", "41-80", [](int k) { return k <= 40; });
        split(kBoardY + 290, W::hist_odd_even, word(l, W::hist_odd), word(l, W::hist_even),
              [](int k) { return k % 2 == 1; });
    } else {
        draw_fit_lines(e, kSideX + kSideWidth / 2, kBoardY + 110, 26, font::Body, hi,
                       {std::string(word(l, W::hist_empty_1)), std::string(word(l, W::hist_empty_2))}, kSideWidth);
    }

    // The last five draws, the latest first, each in the order of its numbers,
    // all five inside the panel of the page's picture, whose lower edge is at y 526.
    double y = scale_y + 26;
    draw_fit(e, kBoardX, y, font::Label, lab, rt::Align::Left, word(l, W::hist_last_five), 900);
    // The heading is at y 398, so the lines start at 418 and, 20 apart, the fifth starts at 498. A
    // larger pitch or a sixth line has to be checked against the panel's edge.
    y += 20;
    const auto& all = h.games();
    for (std::size_t i = 0; i < 5 && i < all.size(); ++i) {
        // The newest game is at the end of the list. The test of i against the size keeps this
        // unsigned subtraction from wrapping when fewer than five games are kept.
        const Draw& d = all[all.size() - 1 - i];
        // Sorting is done on a copy, since the history is read through a const reference and keeps
        // its own order.
        std::vector<int> sorted(d.begin(), d.end());
        std::sort(sorted.begin(), sorted.end());
        e.draw_text(kBoardX, y, font::Body, text, rt::Align::Left, row_text(sorted));
        y += kDrawPitch;
    }
}

bool own_games_shown(Keno& g) {
    const auto* v = static_cast<const HistoryView*>(g.first_any(obj::HistoryView));
    // Where no such button exists, the answer is false and the draws are shown.
    return v != nullptr && v->own;
}

void HistoryView::press() {
    play(snd::MenuSelect);
    own = !own;
    show_frame(own ? 1 : 0);
}

}  // namespace keno
