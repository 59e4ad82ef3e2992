#include "table/controller_game.hpp"

#include <algorithm>
#include <string>

#include "assets/manifest.hpp"
#include "core/money.hpp"
#include "core/pay_table.hpp"
#include "core/text.hpp"
#include "core/theme.hpp"
#include "core/words_draw.hpp"

namespace keno {

void ControllerGame::room_start() {
    Keno& g = game();
    State& s = g.s;
    // 1. The theme's look.
    const Theme& theme = theme_of(s);
    g.show_background(theme.background);
    g.for_each(obj::PayoutBox, [&theme](rt::Instance& box) {
        const Look look = theme.payout_box;
        box.set_sprite(look.sprite);
        box.set_animation(look.animation);
    });
    if (theme.haunted) {
        g.create(obj::Ghosts, 40, 440);
        for (int i = 0; i < 5; ++i) {
            const double x = 50 + rnd().real(860);
            const double y = 50 + rnd().real(540);
            g.create(obj::Spider, x, y);
        }
    }
    // 2. The board, the draw record, the tube and the eggs.
    for (int k = 1; k <= 80; ++k) s.n[k] = s.hitball[k] = s.e[k] = 0;
    for (int i = 1; i <= 20; ++i) s.z[i] = 0;
    // 3, 4. The coin and the balance in coins.
    s.denom2 = coin_dollars(s.denom);
    s.credits = balance_in_coins(s);
    // 5. The figures of a visit.
    s.ispicking = s.numberspicked = s.runthru = s.same = s.shuffleup = 0;
    s.session = 0;
    s.marked = s.eggs = s.e1 = s.e2 = s.leftside = s.falldown = s.egg1 = 0;
}

void ControllerGame::draw() {
    namespace L = table_layout;
    rt::World& e = world();
    const State& s = state();
    const rt::Color rule = colour::kRule;

    // 1. The rules between the cells, and 2. the labels: both are painted in
    // the table's background pictures at exactly these places. The rules are
    // recorded as shown by the picture; the labels are drawn over it as well,
    // so that a creature passing over the panels never hides them.
    static constexpr double kRowBands[8][2] = {{110, 150}, {160, 200}, {210, 250}, {260, 299},
                                               {345, 385}, {395, 435}, {445, 485}, {495, 534}};
    for (int m = 0; m <= 8; ++m)
        for (const auto& band : kRowBands) e.draw_rect_in_picture(354 + 65 * m, band[0], 356 + 65 * m, band[1], rule);
    static constexpr double kUnder[6][2] = {{149, 151}, {199, 201}, {249, 251}, {384, 386}, {434, 436}, {484, 486}};
    for (const auto& bar : kUnder)
        for (int m = 0; m <= 9; ++m) e.draw_rect_in_picture(300 + 65 * m, bar[0], 354 + 65 * m, bar[1], rule);

    const rt::Color lab = colour::kLabel, fig = colour::kFigure;
    // Each label as wide as its figure leaves it.
    const std::string credit = s.showcredits == 1 ? num_text(s.credits) : money_text(s.credit);
    const auto room_left = [](double label_x, double figure_x, const std::string& figure) {
        return figure_x - text_width(font::Figure, figure) - label_x - 6;
    };
    draw_fit(e, L::kBetLabelX, L::kBarLabelY, font::Label, lab, rt::Align::Left, words(W::table_bet),
             room_left(L::kBetLabelX, L::kBetFigureX, num_text(s.bet)));
    draw_fit(e, L::kPaidLabelX, L::kBarLabelY, font::Label, lab, rt::Align::Left, words(W::table_paid),
             room_left(L::kPaidLabelX, L::kPaidFigureX, num_text(s.paid)));
    draw_fit(e, L::kCreditLabelX, L::kBarLabelY, font::Label, lab, rt::Align::Left, words(W::table_credit),
             room_left(L::kCreditLabelX, L::kCreditFigureX, credit));
    draw_fit(e, L::kLeftLabelX, L::kMarkedY, font::Label, lab, rt::Align::Left, words(W::table_marked),
             room_left(L::kLeftLabelX, L::kLeftFigureX, num_text(s.numberspicked)));
    draw_fit(e, L::kLeftLabelX, L::kHitY, font::Label, lab, rt::Align::Left, words(W::table_hit),
             room_left(L::kLeftLabelX, L::kLeftFigureX, num_text(s.hit)));

    // 3. Figures.
    e.draw_text(L::kBetFigureX, L::kBarFigureY, font::Figure, fig, rt::Align::Right, num_text(s.bet));
    e.draw_text(L::kPaidFigureX, L::kBarFigureY, font::Figure, fig, rt::Align::Right, num_text(s.paid));
    e.draw_text(L::kCreditFigureX, L::kBarFigureY, font::Figure, fig, rt::Align::Right, credit);
    // The balance's unit under it, and that a touch on it switches.
    draw_fit(e, L::kCreditFigureX, L::kCreditUnitY, font::Label, colour::kUnit, rt::Align::Right,
             words(s.showcredits == 1 ? W::table_unit_coins : W::table_unit_dollars), L::kCreditFigureX - 300);
    e.draw_text(L::kLeftFigureX, L::kMarkedY - 5, font::Figure, fig, rt::Align::Right, num_text(s.numberspicked));
    e.draw_text(L::kLeftFigureX, L::kHitY - 5, font::Figure, fig, rt::Align::Right, num_text(s.hit));
    e.draw_text(L::kLeftCentreX, L::kDenomY, font::Denom, colour::kHighlight, rt::Align::Center, cents_text(s.denom));

    // 4. The prompt.
    if (s.ispicking == 0)
        draw_fit(e, L::kPromptX, L::kPromptY, font::Figure, colour::kHighlight, rt::Align::Center,
                 words(s.session == 0 ? W::table_prompt_first : W::table_prompt_next), 640);

    // 5. The pay board. The game's own English headers at its sides, each
    // in its half. A translation sets both headers in the one face in which
    // they fit side by side (smaller where they must be), centred on the line
    // of the full face, and keeps clear of the corner lights of a box that
    // has them.
    const double corner = game().lang == Lang::En ? 0.0 : static_cast<double>(theme_of(s).pay_corner);
    if (game().lang == Lang::En) {
        draw_fit(e, L::kPayX, L::kPayHeaderY, font::Figure, lab, rt::Align::Left, words(W::pay_hits),
                 (L::kPayRightX - L::kPayX) / 2 - 4);
        draw_fit(e, L::kPayRightX, L::kPayHeaderY, font::Figure, lab, rt::Align::Right, words(W::pay_win),
                 (L::kPayRightX - L::kPayX) / 2 - 4);
    } else {
        const double left = std::max(L::kPayX, L::kPayBoxX + corner);
        const double right = std::min(L::kPayRightX, L::kPayBoxX + L::kPayBoxWidth - corner);
        const std::string hits(words(W::pay_hits)), win(words(W::pay_win));
        const rt::FontId f = fit_font(font::Figure, hits + "   " + win, right - left);
        const double y = L::kPayHeaderY + (line_height(font::Figure) - line_height(f)) / 2;
        e.draw_text(left, y, f, lab, rt::Align::Left, hits);
        e.draw_text(right, y, f, lab, rt::Align::Right, win);
    }
    if (s.numberspicked >= 2 && s.numberspicked <= 10) {
        const PayRow& row = pay_row(s.numberspicked);
        double y = L::kPayFirstLineY;
        for (int h = row.threshold; h <= s.numberspicked; ++h, y += L::kPayPitch) {
            e.draw_text(L::kPayX + 12, y, font::Figure, fig, rt::Align::Left, num_text(h));
            e.draw_text(L::kPayRightX - 6, y, font::Figure, fig, rt::Align::Right,
                        num_text(static_cast<double>(s.bet) * row.pays[h]));
        }
    }

    // 6. The bonus caption.
    if (s.egg1 > 1)
        e.draw_text(L::kLeftCentreX, L::kBonusY, font::Figure, colour::kHighlight, rt::Align::Center,
                    words(W::table_bonus, {num_text(s.egg1)}));
}

}  // namespace keno
