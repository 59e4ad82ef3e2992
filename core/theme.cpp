/*
 * Holds the constant table of themes and turns a saved theme code into its row, with a range check
 * that keeps any code from indexing outside the table.
 */
#include "core/theme.hpp"

#include <iterator>

#include "assets/manifest.hpp"
#include "assets/sounds.hpp"

namespace keno {
namespace {

// A row's place is its code less one, and save files store the code, so add new rows at the end.
constexpr Theme kThemes[] = {
    {
        .name = "Classic",
        .background = 1,
        .payout_box = Look{spr::sPayoutBox, 1},
        .crown = Look{spr::sCrown, 1},
        .flyer = Look{spr::sPterodactyl, 0.5},
        .cameo = obj::Dinosaur,
        .roar = snd::DiinoRoar,
        .loss_frame = 0,
        .loss_sound = snd::Lose,
        .music = snd::BackgroundMusic1,
        .haunted = false,
        .pay_corner = 0,
    },
    {
        .name = "Nightmoor",
        .background = 2,
        .payout_box = Look{spr::sPayoutBoxNightmoor, 1},
        .crown = Look{spr::sAlien, 1},
        .flyer = Look{spr::sMonster, 1},
        .cameo = obj::Wolfman,
        .roar = snd::WolfRoar,
        .loss_frame = 1,
        .loss_sound = snd::Ghostly,
        .music = snd::BackgroundMusic2,
        .haunted = true,
        .pay_corner = 22,
    },
};

}  // namespace

std::span<const Theme> themes() { return kThemes; }

bool valid_theme(int code) { return code >= 1 && code <= static_cast<int>(std::size(kThemes)); }

// Code 2 gives index 1; an unset 0, or a saved 7, gives index 0.
const Theme& theme_row(int code) { return kThemes[valid_theme(code) ? code - 1 : 0]; }

}  // namespace keno
