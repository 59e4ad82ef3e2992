#include "screens/controller_stats.hpp"

#include <string>

#include "assets/manifest.hpp"
#include "core/text.hpp"
#include "core/theme.hpp"
#include "core/words_draw.hpp"

namespace keno {

double share_percent(double part, double total) {
    if (part == 0 || total == 0) return 0;
    // Whole counts times 100 are exact, so the division is the only rounding:
    // the result is the real nearest the share, whose shortest decimal form is
    // the share itself when it has a few digits (23 of 160 is 14.375, which
    // then shows as 14.38). Dividing first would round twice, to 14.37499...
    return part * 100 / total;
}

void ControllerStats::room_start() {
    Keno& g = game();
    State& s = g.s;
    g.show_background(theme_of(s).background);
    if (s.firstlaunch == 0) {
        s.firstlaunch = 1;
        // The gift never replaces a balance or a book that the save file
        // holds (a file whose counter was lost): only the counting starts.
        if (g.save.held_play()) {
            store({Key::firstlaunch});
            return;
        }
        s.credit = 100;
        store({Key::credit, Key::firstlaunch});
        g.create(obj::MessageBox, g.room_width() / 2.0, g.room_height() / 2.0 + 20);
    }
}

void ControllerStats::draw() {
    rt::World& e = world();
    const State& s = state();
    const double mid = e.room_width() / 2.0;
    const rt::Color text = colour::kText, hi = colour::kHighlight;
    // The middle column: the art's middle panel (x 338 to 622), less a
    // margin on each side.
    constexpr double kMiddleWidth = 264;
    draw_fit(e, mid, 14, font::Title, hi, rt::Align::Center, words(W::stats_title), 620);

    draw_fit(e, 480, 92, font::Body, text, rt::Align::Center, words(W::stats_credit), kMiddleWidth);
    e.draw_text(480, 116, font::Title, hi, rt::Align::Center, money_text(s.credit));
    draw_fit(e, 480, 196, font::Body, text, rt::Align::Center, words(W::stats_bonus_winnings), kMiddleWidth);
    e.draw_text(480, 220, font::Title, hi, rt::Align::Center, money_text(s.bonuscredits));

    const double games = s.wins + s.losses;
    // Under them, how many games the book holds and how they went.
    e.draw_rect(360, 282, 600, 284, rt::Color{232, 193, 90, 110});
    draw_fit(e, 480, 298, font::Body, text, rt::Align::Center, words(W::stats_games_played), kMiddleWidth);
    e.draw_text(480, 322, font::Title, hi, rt::Align::Center, num_text(games));
    draw_fit(e, 480, 378, font::Body, text, rt::Align::Center,
             games == 0 ? std::string(words(W::stats_empty))
                        : words(W::stats_won_lost, {num_text(s.wins), num_text(s.losses)}),
             kMiddleWidth);
    double ten_hits = 0;
    for (int h = 4; h <= 10; ++h) ten_hits += s.ball10h[h];
    const double ball10losses = s.ball10games - ten_hits;

    struct Row {
        std::string left_label, left_figure, right_figure, right_label;
    };
    std::vector<Row> rows = {
        {std::string(words(W::stats_win_loss)), money_text(s.overall), percent_text(share_percent(s.bonuswins, games)),
         std::string(words(W::stats_bonus_percent))},
        {std::string(words(W::stats_win_percent)), percent_text(share_percent(s.wins, games)), num_text(s.bonuslosses),
         std::string(words(W::stats_bonus_losses))},
        {std::string(words(W::stats_best_jackpot)), money_text(s.bestwin), num_text(s.bonus4),
         std::string(words(W::stats_bonus_4x))},
        {std::string(words(W::stats_zero_hits)), percent_text(share_percent(s.zerohits, games)), num_text(s.bonus8),
         std::string(words(W::stats_bonus_8x))},
    };
    rows.push_back({words(W::stats_spot_wl, {"2"}), money_text(s.ball[2]),
                    percent_text(share_percent(ball10losses, s.ball10games)), std::string(words(W::stats_ten_no_win))});
    rows.push_back({words(W::stats_spot_wl, {"3"}), money_text(s.ball[3]),
                    percent_text(share_percent(s.ball10h[0], s.ball10games)), words(W::stats_ten_hit, {"0"})});
    for (int k = 4; k <= 10; ++k) {
        const std::string n = std::to_string(k);
        rows.push_back({words(W::stats_spot_wl, {n}), money_text(s.ball[k]),
                        percent_text(share_percent(s.ball10h[k], s.ball10games)), words(W::stats_ten_hit, {n})});
    }
    for (std::size_t r = 0; r < rows.size(); ++r) {
        const double y = r < 4 ? 90 + 30.0 * static_cast<double>(r) : 240 + 30.0 * static_cast<double>(r - 4);
        draw_fit(e, 20, y, font::Body, text, rt::Align::Left, rows[r].left_label, 156);
        e.draw_text(180, y, font::Body, hi, rt::Align::Left, rows[r].left_figure);
        e.draw_text(780, y, font::Body, hi, rt::Align::Right, rows[r].right_figure);
        draw_fit(e, 945, y, font::Body, text, rt::Align::Right, rows[r].right_label, 159);
    }
}

}  // namespace keno
