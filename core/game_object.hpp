#pragma once
// The base of every object of the game: an instance that reaches the game's
// globals, save file, sounds and random numbers through its world.
#include <initializer_list>

#include "core/keno.hpp"
#include "core/object_ids.hpp"
#include "runtime/instance.hpp"

namespace keno {

class GameObject : public rt::Instance {
protected:
    Keno& game() const { return static_cast<Keno&>(world()); }
    State& state() const { return game().s; }
    void play(rt::SoundId s, bool loop = false) const { world().play(s, loop); }
    void stop(rt::SoundId s) const { world().stop(s); }
    bool playing(rt::SoundId s) const { return world().playing(s); }
    void store(std::initializer_list<Key> keys) const { game().store(keys); }
    rt::Random& rnd() const { return world().random(); }
    // A text of the table of words in the player's language.
    std::string_view words(W id) const { return word(game().lang, id); }
    std::string words(W id, std::initializer_list<std::string_view> args) const { return word(game().lang, id, args); }
};

// Clears the figures of the table when a screen is left for the title:
// hit, bet, paid and gameover become 0.
void clear_table_figures(State& s);

// The controller of a screen that the back key leaves for the title (the
// statistics, the help page, the table): its step clears the table's figures
// and goes to the title when the back key was pressed. A screen with more to
// do in its step calls ScreenController::step() from its own.
class ScreenController : public GameObject {
public:
    void step() override;
    bool steady() const override { return true; }
};

// The colours the screens share.
namespace colour {
inline constexpr rt::Color kText{255, 255, 255, 255};
inline constexpr rt::Color kHighlight{255, 246, 160, 255};  // light yellow
inline constexpr rt::Color kRule{250, 214, 120, 255};
inline constexpr rt::Color kLabel{255, 214, 96, 255};
inline constexpr rt::Color kFigure{255, 255, 255, 255};
inline constexpr rt::Color kWinAmount{255, 226, 92, 255};  // gold
inline constexpr rt::Color kUnit{255, 214, 96, 190};       // a unit under a figure
}  // namespace colour

}  // namespace keno
