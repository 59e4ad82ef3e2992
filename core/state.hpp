#pragma once
// The whole state of the game: one record of named globals that every object
// reads and writes directly. Arrays are indexed from 1; slot 0 is unused.
#include <span>
#include <string_view>
#include <vector>

namespace keno {

struct State {
    // preferences (saved, section prefs)
    int denom = 0;           // coin value in cents: 1, 5, 10, 25, 50
    int music = 0;           // 1 on, 2 off
    int theme = 0;           // 1 Classic, 2 Nightmoor
    int speedpick = 0;       // draw speed 1, 2, 3
    int showcredits = 0;     // balance shown 1 in coins, 2 in dollars
    double firstlaunch = 0;  // launch counter, 0 until the starting gift

    // money and the game under way
    double credit = 0;   // balance in dollars (saved)
    double credits = 0;  // balance in coins, rounded at set moments
    double denom2 = 0;   // coin value in dollars
    int bet = 0;         // coins staked per game, 0 to 10
    int paid = 0;        // payout of the last settled game, coins
    int hit = 0;         // marked spots drawn so far
    int numberspicked = 0;
    double session = 0;  // dollars staked in this visit of the table
    int ispicking = 0;   // 1 while a game runs
    int gameover = 0;    // 1 from the end of a draw until START or a bet press
    int runthru = 0;     // 0: the first bet press after a game restarts the bet
    int shuffleup = 0;   // quick pick counter

    // the board and the draw
    int n[81] = {};  // spot states: 0 unmarked, 1 marked, 2 hit, 3 drawn
    int z[21] = {};  // the draw record, in draw order
    int marked = 0;  // draw counter
    int same = 0;    // 1: the candidate just tried was rejected
    int tempsound = 0;

    // ball tube
    int hitball[81] = {};
    int falldown = 0;
    int leftside = 0;

    // eggs
    int e[81] = {};
    int egg1 = 0;  // egg multiplier: 0, 1, 4, 8
    int eggs = 0;
    int e1 = 0, e2 = 0;

    // the statistics book (saved)
    double overall = 0, wins = 0, losses = 0, bestwin = 0, zerohits = 0;
    double bonuscredits = 0, bonuswins = 0, bonuslosses = 0, bonus4 = 0, bonus8 = 0;
    double ball[11] = {};  // ball2 .. ball10: net dollars by spots marked
    double ball10games = 0;
    double ball10h[11] = {};  // ball10h0, ball10h4 .. ball10h10
};

// Whether `number` is already among z[1..slots]: the draw (20 slots) and the
// quick pick (10 slots) both refuse a number they have already picked.
bool already_drawn(const State& s, int number, int slots);

// A global by name, for the script driver and tests.
struct Field {
    std::string_view name;
    int* whole = nullptr;
    double* real = nullptr;
    std::span<int> array{};  // slots 1.. of an array global
};

std::vector<Field> fields(State& s);
const Field* find_field(const std::vector<Field>& fs, std::string_view name);

}  // namespace keno
