#pragma once
// AUTOPLAY on the table: plays a chosen number of games with the current
// marks and bet, each game exactly a press of START, so every rule, lock,
// timing and sound of a game holds. Its press opens the chooser (AutoBox);
// while it runs it shows how many games are left, and a press on it, any
// other touch or any key stops it, in whatever step it comes: the game under
// way still plays out, and no next game starts (the press of START it would
// make in that step gives way to the player's input). A key that stops it
// does nothing else; the back keys still leave the table, as ever, which
// abandons the game under way, as HOME does. It
// also stops after the last game, after a game that won at least the chosen
// amount, and before a game that would need the top-up of a low balance. It
// lives only as long as the table's visit: nothing of it is saved.
#include <array>

#include "core/game_object.hpp"

namespace keno {

class AutoPlay final : public GameObject {
public:
    static constexpr std::array<int, 5> kGames{5, 10, 25, 50, 100};
    // A win that stops it: any win, or at least 10 or 100 times the stake.
    static constexpr std::array<int, 3> kStopTimes{0, 10, 100};

    AutoPlay() { pressable = true; }
    void create() override { step(); }
    void step() override;
    bool steady() const override { return !running(); }
    void press() override;
    void draw() override;

    // The chooser's settings, kept for the visit: indices into kGames and kStopTimes.
    int games_choice = 1;
    int stop_choice = 0;

    // Starts the chosen number of games; nothing when a game cannot start.
    void begin();
    void halt();
    int left() const { return left_; }
    bool running() const { return left_ > 0; }

private:
    enum class Phase { Next, Pressed, Playing };
    bool won_enough() const;
    int left_ = 0;
    Phase phase_ = Phase::Next;
    long long began_ = -1;  // the step of begin(): its own touch does not stop it
};

// Whether an autoplay may begin now: START could be pressed, and the first
// game would not need the top-up.
bool auto_play_refused(Keno& g);
// The table's AutoPlay, active or not; null outside the table.
AutoPlay* auto_play(Keno& g);

}  // namespace keno
