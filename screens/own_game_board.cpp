/*
 * Shows one finished game on a board of 80 numbers, ten to a line, with a colour key and a result
 * line below. The board is modal: create puts the rest of the room to sleep and adds the RETURN
 * button, and both that button and the back key end in close_own_game_board. Drawing reads the
 * board's own copy of the game, which the row that opens the board fills in after creating it.
 */
#include "screens/own_game_board.hpp"

#include <algorithm>
#include <string>

#include "assets/manifest.hpp"
#include "core/money.hpp"
#include "core/text.hpp"

namespace keno {
namespace {

// Ten cells of 64 take 640, but the last gap of 4 is empty, so the board starts at 480 - 320 + 2 =
// 162 and its visible part, 162 to 798, is centred on 480.
constexpr double kCellW = 64, kCellH = 44, kGap = 4, kBoardX = 480 - 5 * kCellW + kGap / 2, kBoardY = 96;

bool in(const auto& seq, int v) { return std::find(seq.begin(), seq.end(), v) != seq.end(); }

}  // namespace

void close_own_game_board(rt::World& e) {
    e.destroy_all(obj::OwnGameClose);
    e.destroy_all(obj::OwnGameBoard);
    e.activate_all();
}

void OwnGameBoard::create() {
    // The game is not yet assigned at this point, so create must not read it.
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
    e.draw_text(mid, 14, font::Title, colour::kHighlight, rt::Align::Center, "GAME OF " + game_time_text(game.time));
    e.draw_text(mid, 64, font::Body, colour::kText, rt::Align::Center,
                cents_text(game.coin) + " COIN, BET " + num_text(game.bet) + ", " +
                    num_text(static_cast<double>(game.marks.size())) + " SPOTS MARKED");
    for (int k = 1; k <= 80; ++k) {
        const bool marked = in(game.marks, k), drawn = in(game.draw, k);
        rt::Color cell{40, 52, 60, 255}, ink{200, 200, 200, 255};
        // The hit is tested first; otherwise a number both marked and drawn would be painted as
        // merely marked.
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
        const char* what;
    };
    const Key keys[] = {{{250, 200, 70, 255}, "HIT"}, {{70, 130, 210, 255}, "MARKED"}, {{160, 160, 170, 255}, "DRAWN"}};
    double kx = kBoardX;
    for (const Key& key : keys) {
        e.draw_rect(kx, ly, kx + 18, ly + 18, key.c);
        e.draw_text(kx + 26, ly, font::Label, colour::kLabel, rt::Align::Left, key.what);
        kx += 130;
    }
    const int eggs = game.cracked();
    // Indexed by the number of cracked eggs, so that number has to stay within 0 to 3.
    static constexpr int kTimes[] = {0, 1, 4, 8};
    std::string result = num_text(game.hits) + " OF " + num_text(static_cast<double>(game.marks.size())) + " HIT";
    if (game.paid > 0 && eggs > 1)
        result += ", EGGS x" + num_text(kTimes[eggs]);
    else if (eggs > 0)
        result += ", " + num_text(eggs) + (eggs == 1 ? " EGG CRACKED" : " EGGS CRACKED");
    result += game.paid > 0 ? ", WON " + num_text(game.paid) + (game.paid == 1 ? " COIN" : " COINS") : ", NO WIN";
    e.draw_text(mid, ly + 30, font::Body, colour::kHighlight, rt::Align::Center,
                result + ". NET " + money_text(game.net()));
}

}  // namespace keno
