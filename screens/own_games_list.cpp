/*
 * Lays the kept games out as a paged table. The list owns the page number, and game_on_row turns
 * page and row into a game; draw and the OwnGameRow objects both go through it, so a touch opens
 * the game whose figures stand on that row. The number of pages is worked out from the kept games
 * each time it is asked for, and draw pulls the page number back when the games have become fewer.
 */
#include "screens/own_games_list.hpp"

#include <algorithm>
#include <string>

#include "assets/manifest.hpp"
#include "core/text.hpp"
#include "screens/history_view.hpp"
#include "screens/own_game_row.hpp"

namespace keno {
namespace {

// The columns of a row: x and alignment.
struct Column {
    double x;
    rt::Align align;
    const char* title;
};
// For a right-aligned column x is the right edge of its text, so COIN ends at 200 and BET at 250.
constexpr Column kTime{40, rt::Align::Left, "TIME"}, kCoin{200, rt::Align::Right, "COIN"},
    kBet{250, rt::Align::Right, "BET"}, kMarks{280, rt::Align::Left, "MARKED NUMBERS"},
    kHits{600, rt::Align::Right, "HITS"}, kEggs{660, rt::Align::Right, "EGGS"}, kPaid{750, rt::Align::Right, "PAID"},
    kNet{900, rt::Align::Right, "NET"};
constexpr Column kColumns[] = {kTime, kCoin, kBet, kMarks, kHits, kEggs, kPaid, kNet};

std::string marks_text(const std::vector<int>& marks) {
    std::string out;
    for (int m : marks) {
        if (!out.empty()) out += ' ';
        out += num_text(m);
    }
    return out;
}

}  // namespace

OwnGamesList* own_games_list(Keno& g) { return static_cast<OwnGamesList*>(g.first_any(obj::OwnGamesList)); }

void OwnGamesList::create() {
    // The touch rows use the same pitch as the text and start 6 above it: row 3 lies at 122 + 108
    // - 6 = 224.
    for (int r = 0; r < kRows; ++r)
        static_cast<OwnGameRow*>(world().create(obj::OwnGameRow, 30, kFirstRowY + kRowPitch * r - 6))->row = r;
}

int OwnGamesList::pages() {
    const int n = static_cast<int>(game().games.games().games().size());
    // Rounds up, so 23 games give 32 / 10 = 3 pages. No games give 0, raised to 1 so that page 0
    // is a valid page.
    return std::max(1, (n + kRows - 1) / kRows);
}

void OwnGamesList::turn(int by) { page_ = std::clamp(page_ + by, 0, pages() - 1); }

const OwnGame* OwnGamesList::game_on_row(int r) {
    const auto& all = game().games.games().games();
    const std::size_t i = static_cast<std::size_t>(page_ * kRows + r);
    // The test on r is needed besides the one on i: on page 1, r = -1 would give i = 9, a game of
    // the page before.
    if (r < 0 || r >= kRows || i >= all.size()) return nullptr;
    // The latest game is stored last, so the index is mirrored: of 23 games, page 2 row 0 gives i
    // = 20 and all[2]. The pointer leads into the kept games, so it must not be held across a
    // change to them.
    return &all[all.size() - 1 - i];
}

void OwnGamesList::draw() {
    Keno& g = game();
    if (!own_games_shown(g)) return;
    // Done before the return for an empty list, so that clearing the games also brings the page
    // back to 0.
    page_ = std::min(page_, pages() - 1);
    rt::World& e = world();
    const OwnGames& own = g.games.games();
    const std::size_t n = own.games().size();
    const double mid = e.room_width() / 2.0;
    e.draw_text(mid, 14, font::Title, colour::kHighlight, rt::Align::Center, "MY GAMES");
    e.draw_text(mid, 64, font::Body, colour::kText, rt::Align::Center,
                n == 0 ? "NO SETTLED GAMES KEPT YET"
                       : "THE LAST " + num_text(static_cast<double>(n)) + (n == 1 ? " GAME" : " GAMES") +
                             ", THE LATEST FIRST. NET " + money_text(own.net()));
    if (n == 0) return;
    for (const Column& c : kColumns) e.draw_text(c.x, 96, font::Label, colour::kLabel, c.align, c.title);
    for (int r = 0; r < kRows; ++r) {
        const OwnGame* og = game_on_row(r);
        // Games fill a page from the top, so the first empty row ends it.
        if (!og) break;
        const double y = kFirstRowY + kRowPitch * r;
        const rt::Color ink = colour::kText;
        e.draw_text(kTime.x, y, font::Body, ink, kTime.align, game_time_text(og->time));
        e.draw_text(kCoin.x, y, font::Body, ink, kCoin.align, cents_text(og->coin));
        e.draw_text(kBet.x, y, font::Body, ink, kBet.align, num_text(og->bet));
        e.draw_text(kMarks.x, y, font::Body, ink, kMarks.align, marks_text(og->marks));
        e.draw_text(kHits.x, y, font::Body, ink, kHits.align, num_text(og->hits));
        e.draw_text(kEggs.x, y, font::Body, ink, kEggs.align, num_text(og->cracked()));
        e.draw_text(kPaid.x, y, font::Body, ink, kPaid.align, num_text(og->paid));
        e.draw_text(kNet.x, y, font::Body, og->net() > 0 ? colour::kHighlight : ink, kNet.align, money_text(og->net()));
    }
    if (pages() > 1)
        e.draw_text(mid, 506, font::Label, colour::kLabel, rt::Align::Center,
                    "PAGE " + num_text(page_ + 1) + " OF " + num_text(pages()));
}

}  // namespace keno
