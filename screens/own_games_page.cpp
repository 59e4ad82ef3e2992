/*
 * Builds the view of the player's kept games and the board that opens over it. The list creates
 * its rows once and owns the page number; rows and arrows look it up again whenever they need it,
 * so they follow a page turn without being told. Rows, arrows and the list's drawing all depend on
 * own_games_shown. Pressing a row copies its game into a new board, which puts the other objects
 * to rest until close_own_game_board removes it and wakes them.
 */
#include "screens/own_games_page.hpp"

#include <algorithm>
#include <string>

#include "assets/manifest.hpp"
#include "assets/sounds.hpp"
#include "core/money.hpp"
#include "core/text.hpp"
#include "core/words_draw.hpp"
#include "screens/controller_history.hpp"

namespace keno {
namespace {

// The columns of a row: x, alignment, title and the width its title has.
struct Column {
    // For a right-aligned column this is the right edge: the coin title ends at 200 and has the 56
    // to the left of it.
    double x;
    rt::Align align;
    W title;
    double width;
};
constexpr Column kTime{40, rt::Align::Left, W::own_col_time, 100}, kCoin{200, rt::Align::Right, W::own_col_coin, 56},
    kBet{250, rt::Align::Right, W::own_col_bet, 44}, kMarks{280, rt::Align::Left, W::own_col_marks, 250},
    kHits{600, rt::Align::Right, W::own_col_hits, 56}, kEggs{660, rt::Align::Right, W::own_col_eggs, 54},
    kPaid{750, rt::Align::Right, W::own_col_paid, 84}, kNet{900, rt::Align::Right, W::own_col_net, 140};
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
    // All ten rows are made however few games are kept, and each learns its index here. A row's
    // object is placed 6 above its line of text: row 0 at 116, its text at 122.
    for (int r = 0; r < kRows; ++r)
        static_cast<OwnGameRow*>(world().create(obj::OwnGameRow, 30, kFirstRowY + kRowPitch * r - 6))->row = r;
}

int OwnGamesList::pages() {
    // Rounds up, so 10 games make one page and 11 make two. No games still count as one page,
    // which keeps the upper bound in turn() from falling below 0.
    const int n = static_cast<int>(game().games.games().games().size());
    return std::max(1, (n + kRows - 1) / kRows);
}

void OwnGamesList::turn(int by) { page_ = std::clamp(page_ + by, 0, pages() - 1); }

// Counts back from the end, because the latest game is stored last. With 23 games, row 2 of page_
// 1 gives i = 12 and so index 10; row 3 of page_ 2 gives i = 23 and null. The result points at the
// kept game itself, so a caller that needs it later must copy it.
const OwnGame* OwnGamesList::game_on_row(int r) {
    const auto& all = game().games.games().games();
    const std::size_t i = static_cast<std::size_t>(page_ * kRows + r);
    if (r < 0 || r >= kRows || i >= all.size()) return nullptr;
    return &all[all.size() - 1 - i];
}

void OwnGamesList::draw() {
    Keno& g = game();
    if (!own_games_shown(g)) return;
    // The games may have become fewer since the last turn, for instance after CLEAR, so the page
    // is brought back into range before the rows are read.
    page_ = std::min(page_, pages() - 1);
    rt::World& e = world();
    const OwnGames& own = g.games.games();
    const std::size_t n = own.games().size();
    const double mid = e.room_width() / 2.0;
    draw_fit(e, mid, 14, font::Title, colour::kHighlight, rt::Align::Center, words(W::own_title), 620);
    draw_fit(e, mid, 64, font::Body, colour::kText, rt::Align::Center,
             n == 0 ? std::string(words(W::none_kept))
                    : words(n == 1 ? W::own_sub_one : W::own_sub_many,
                            {num_text(static_cast<double>(n)), money_text(own.net())}),
             920);
    if (n == 0) return;
    for (const Column& c : kColumns)
        draw_fit(e, c.x, 96, font::Label, colour::kLabel, c.align, words(c.title), c.width);
    for (int r = 0; r < kRows; ++r) {
        const OwnGame* og = game_on_row(r);
        // Rows fill from the top, so the first empty one ends the list.
        if (!og) break;
        const double y = kFirstRowY + kRowPitch * r;
        const rt::Color ink = colour::kText;
        e.draw_text(kTime.x, y, font::Body, ink, kTime.align, game_time_text(og->time, g.lang));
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
                    words(W::own_page, {num_text(page_ + 1), num_text(pages())}));
}

// Worked out afresh on each call, so the same row stands for another game once the page turns.
const OwnGame* OwnGameRow::shown() {
    Keno& g = game();
    OwnGamesList* list = own_games_list(g);
    return list != nullptr && own_games_shown(g) ? list->game_on_row(row) : nullptr;
}

// Hidden, so that neither a touch nor the keyboard's focus finds it, while
// no game stands on it.
void OwnGameRow::step() { visible = shown() != nullptr; }

void OwnGameRow::draw() {
    // Asks again instead of relying on visible, which is only as recent as the last step.
    if (shown()) draw_self();
}

void OwnGameRow::press() {
    const OwnGame* og = shown();
    if (!og || !visible) return;
    play(snd::MenuSelect);
    auto* board = static_cast<OwnGameBoard*>(world().create(obj::OwnGameBoard, 0, 0));
    // The board gets its own copy, and only after its create() has run, so create() must not read
    // the game.
    board->game = *og;
}

// On the first of three pages by_ = -1 leads to -1 and is refused, while by_ = 1 leads to 1 and is
// allowed; on the last, 3 is refused.
bool OwnGamesArrow::enabled() {
    OwnGamesList* list = own_games_list(game());
    if (!list || !own_games_shown(game())) return false;
    const int next = list->page() + by_;
    return next >= 0 && next < list->pages();
}

void OwnGamesArrow::step() {
    Keno& g = game();
    OwnGamesList* list = own_games_list(g);
    // With a single page both arrows are hidden, so the disabled frame appears only at either end
    // of a longer list.
    visible = own_games_shown(g) && list != nullptr && list->pages() > 1;
    show_frame(enabled() ? 0 : 1);
}

void OwnGamesArrow::press() {
    if (!visible || !enabled()) return;  // refused presses stay silent
    play(snd::MenuSelect);
    own_games_list(game())->turn(by_);
}

namespace {

// kBoardX comes to 162: ten cells of 64 less the last gap span 162 to 798, which centres the board
// on 480.
constexpr double kCellW = 64, kCellH = 44, kGap = 4, kBoardX = 480 - 5 * kCellW + kGap / 2, kBoardY = 96;

bool in(const auto& seq, int v) { return std::find(seq.begin(), seq.end(), v) != seq.end(); }

}  // namespace

void close_own_game_board(rt::World& e) {
    e.destroy_all(obj::OwnGameClose);
    e.destroy_all(obj::OwnGameBoard);
    // Undoes the deactivation made in the board's create(); without it the page underneath would
    // stay at rest.
    e.activate_all();
}

void OwnGameBoard::create() {
    // The page is put to rest before the button is made; in the other order RETURN would be put to
    // rest too.
    world().deactivate_all_but(this);
    world().create(obj::OwnGameClose, 400, 560);
}

void OwnGameBoard::step() {
    if (world().back_pressed()) close_own_game_board(world());
}

void OwnGameBoard::draw() {
    rt::World& e = world();
    const double mid = e.room_width() / 2.0;
    e.draw_rect(0, 0, e.room_width(), e.room_height(), rt::Color{14, 22, 30, 235});
    // Qualified because the member game, the game shown, hides the inherited function of that
    // name.
    const Lang l = GameObject::game().lang;
    draw_fit(e, mid, 14, font::Title, colour::kHighlight, rt::Align::Center,
             word(l, W::own_game_title, {game_time_text(game.time, l)}), 620);
    draw_fit(e, mid, 64, font::Body, colour::kText, rt::Align::Center,
             word(l, W::own_game_sub,
                  {cents_text(game.coin), num_text(game.bet), num_text(static_cast<double>(game.marks.size()))}),
             920);
    for (int k = 1; k <= 80; ++k) {
        const bool marked = in(game.marks, k), drawn = in(game.draw, k);
        rt::Color cell{40, 52, 60, 255}, ink{200, 200, 200, 255};
        if (marked && drawn)
            cell = {250, 200, 70, 255}, ink = {20, 16, 10, 255};
        else if (marked)
            cell = {70, 130, 210, 255}, ink = {255, 255, 255, 255};
        else if (drawn)
            cell = {160, 160, 170, 255}, ink = {20, 16, 10, 255};
        const double x = kBoardX + kCellW * ((k - 1) % 10), y = kBoardY + kCellH * ((k - 1) / 10);
        e.draw_rect(x, y, x + kCellW - kGap, y + kCellH - kGap, cell);
        e.draw_text(x + 6, y + 9, font::Body, ink, rt::Align::Left, num_text(k));
        // The egg stands at the right of the cell (its sprite's origin lies outside it).
        if (in(game.eggs, k)) e.draw_sprite(spr::sEgg, drawn ? 5 : 0, x + kCellW - kGap - 22 - 24, y + 7 - 12);
    }
    const double ly = kBoardY + kCellH * 8 + 8;
    struct Key {
        rt::Color c;
        W what;
    };
    // These colours repeat those of the cells above, so the two must change together.
    const Key keys[] = {{{250, 200, 70, 255}, W::own_key_hit},
                        {{70, 130, 210, 255}, W::own_key_marked},
                        {{160, 160, 170, 255}, W::own_key_drawn}};
    double kx = kBoardX;
    for (const Key& key : keys) {
        e.draw_rect(kx, ly, kx + 18, ly + 18, key.c);
        draw_fit(e, kx + 26, ly, font::Label, colour::kLabel, rt::Align::Left, word(l, key.what), 100);
        kx += 130;
    }
    const int eggs = game.cracked();
    // Indexed by the number of cracked eggs and read only from two up: two give 4, three give 8.
    static constexpr int kTimes[] = {0, 1, 4, 8};
    std::string result =
        word(l, W::own_result, {num_text(game.hits), num_text(static_cast<double>(game.marks.size()))});
    // The multiplier is named only when the game paid; a game that paid nothing, or cracked a
    // single egg, just states its eggs.
    if (game.paid > 0 && eggs > 1)
        result += word(l, W::own_eggs_times, {num_text(kTimes[eggs])});
    else if (eggs > 0)
        result += word(l, eggs == 1 ? W::own_egg_cracked : W::own_eggs_cracked, {num_text(eggs)});
    result += game.paid > 0 ? word(l, game.paid == 1 ? W::own_won_coin : W::own_won_coins, {num_text(game.paid)})
                            : std::string(word(l, W::own_no_win));
    draw_fit(e, mid, ly + 30, font::Body, colour::kHighlight, rt::Align::Center,
             word(l, W::own_net, {result, money_text(game.net())}), 920);
}

void OwnGameClose::press() {
    play(snd::MenuSelect);
    close_own_game_board(world());
}

}  // namespace keno
