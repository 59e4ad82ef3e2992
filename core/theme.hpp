#pragma once
// The themes, one row each: everything that differs between them. Every
// field of a row must be given (a row that leaves one out does not compile,
// and the theme test checks that what each names exists). Adding a theme is
// adding its row (core/theme.cpp), its art (assets/manifest.hpp and
// assets/art/) and music (cmake/sounds.cmake), and its button: a ThemeButton
// in screens/title_buttons.hpp named as the theme, with its row in
// core/object_ids.hpp and its place on the title screen in game/game_def.cpp.
#include <cstddef>
#include <span>

#include "core/object_ids.hpp"
#include "core/state.hpp"
#include "runtime/types.hpp"

namespace keno {

// A value a theme's row must give: it has no default, so a row without it
// does not compile.
template <class T>
struct Given {
    constexpr Given(T v) : value(v) {}
    constexpr operator T() const { return value; }
    T value;
};

// A sprite and its animation speed (frames per step).
struct Look {
    rt::SpriteId sprite;
    double animation;
};

struct Theme {
    Given<const char*> name;
    Given<int> background;          // the table's and the statistics' background picture
    Given<Look> payout_box;         // the pay board's box on the table
    Given<Look> crown;              // the sign over a won game
    Given<Look> flyer;              // the creature that crosses the table when a draw starts
    Given<rt::ObjectId> cameo;      // the creature that comes down during a draw
    Given<rt::SoundId> roar;        // its sound
    Given<int> loss_frame;          // the frame of the "no win" sign
    Given<rt::SoundId> loss_sound;  // the sound of a lost game
    Given<rt::SoundId> music;       // the background track
    Given<bool> haunted;            // ghosts and spiders on the table
    Given<double> pay_corner;       // how far the pay board box's corner lights reach in from its sides
};

// Every theme, in the order of their codes (the first is code 1).
std::span<const Theme> themes();
// The row of a theme code; an unknown code reads the first row.
const Theme& theme_row(int code);
// The row of the state's theme.
inline const Theme& theme_of(const State& s) { return theme_row(s.theme); }
// Whether a code names a theme.
bool valid_theme(int code);

}  // namespace keno
