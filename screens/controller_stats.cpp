#include "screens/controller_stats.hpp"

#include <string>

#include "assets/manifest.hpp"
#include "core/text.hpp"
#include "core/theme.hpp"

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
    e.draw_text(mid, 14, font::Title, hi, rt::Align::Center, "STATISTICS");

    e.draw_text(480, 92, font::Body, text, rt::Align::Center, "CURRENT CREDIT");
    e.draw_text(480, 116, font::Title, hi, rt::Align::Center, money_text(s.credit));
    e.draw_text(480, 196, font::Body, text, rt::Align::Center, "BONUS WINNINGS");
    e.draw_text(480, 220, font::Title, hi, rt::Align::Center, money_text(s.bonuscredits));

    const double games = s.wins + s.losses;
    // Under them, how many games the book holds and how they went.
    e.draw_rect(360, 282, 600, 284, rt::Color{232, 193, 90, 110});
    e.draw_text(480, 298, font::Body, text, rt::Align::Center, "GAMES PLAYED");
    e.draw_text(480, 322, font::Title, hi, rt::Align::Center, num_text(games));
    e.draw_text(480, 378, font::Body, text, rt::Align::Center,
                games == 0 ? "YOUR PLAY FILLS THIS BOOK" : num_text(s.wins) + " WON - " + num_text(s.losses) + " LOST");
    double ten_hits = 0;
    for (int h = 4; h <= 10; ++h) ten_hits += s.ball10h[h];
    const double ball10losses = s.ball10games - ten_hits;

    struct Row {
        std::string left_label, left_figure, right_figure, right_label;
    };
    std::vector<Row> rows = {
        {"WIN/LOSS:", money_text(s.overall), percent_text(share_percent(s.bonuswins, games)), ":BONUS PERCENT"},
        {"WIN PERCENT:", percent_text(share_percent(s.wins, games)), num_text(s.bonuslosses), ":BONUS LOSSES"},
        {"BEST JACKPOT:", money_text(s.bestwin), num_text(s.bonus4), ":BONUS WINS 4X"},
        {"ZERO HITS:", percent_text(share_percent(s.zerohits, games)), num_text(s.bonus8), ":BONUS WINS 8X"},
    };
    rows.push_back({"2 SPOT W/L: ", money_text(s.ball[2]), percent_text(share_percent(ball10losses, s.ball10games)),
                    ":MARK 10 NO WIN"});
    rows.push_back({"3 SPOT W/L: ", money_text(s.ball[3]), percent_text(share_percent(s.ball10h[0], s.ball10games)),
                    ":MARK 10 HIT 0"});
    for (int k = 4; k <= 10; ++k) {
        const std::string n = std::to_string(k);
        rows.push_back({n + " SPOT W/L: ", money_text(s.ball[k]),
                        percent_text(share_percent(s.ball10h[k], s.ball10games)), ":MARK 10 HIT " + n});
    }
    for (std::size_t r = 0; r < rows.size(); ++r) {
        const double y = r < 4 ? 90 + 30.0 * static_cast<double>(r) : 240 + 30.0 * static_cast<double>(r - 4);
        e.draw_text(20, y, font::Body, text, rt::Align::Left, rows[r].left_label);
        e.draw_text(180, y, font::Body, hi, rt::Align::Left, rows[r].left_figure);
        e.draw_text(780, y, font::Body, hi, rt::Align::Right, rows[r].right_figure);
        e.draw_text(945, y, font::Body, text, rt::Align::Right, rows[r].right_label);
    }
}

}  // namespace keno
