#pragma once
// The sprite manifest of the game: names, frame counts, sizes, origins and
// collision boxes, shared by every backend.
#include "runtime/sprite.hpp"

namespace keno::spr {

enum : rt::SpriteId {
    bgTitle,
    bgStats1,
    bgStats2,
    bgHelp,
    bgTable1,
    bgTable2,
    sDe1,
    sClassic,
    sNightmoor,
    sMusic,
    sWebsite,
    sInfo,
    sPlay,
    sGo,
    sReturn,
    sHomeButton,
    sMessageBox,
    sMessageBox2,
    sYesButton,
    sNoButton,
    sWheel,
    sBetOne,
    sBetMax,
    sSpeedPick,
    sOpenButtonLong,
    sQuickPick,
    sErase,
    sStartRoll,
    sFalseTop,
    sEgg,
    sCrown,
    sAlien,
    sSpider,
    sGhosts,
    sDinosaur,
    sWolfman,
    sPterodactyl,
    sMonster,
    sBonusFlash,
    sBonusText,
    sPayoutBox,
    sPayoutBoxNightmoor,
    sNormal1,
    sNormal80 = sNormal1 + 79,
    sBs1,
    sBs80 = sBs1 + 79,
    Count
};

constexpr rt::SpriteId normal(int k) { return static_cast<rt::SpriteId>(sNormal1 + k - 1); }
constexpr rt::SpriteId ball(int k) { return static_cast<rt::SpriteId>(sBs1 + k - 1); }

}  // namespace keno::spr

namespace keno {

// Fonts, by number; the files and sizes are in fonts.cpp.
namespace font {
enum : rt::FontId { Title, Body, Label, Figure, Denom, Caption, Logo, Number, Count };
}

struct FontDef {
    const char* file;  // file name under assets/fonts
    int size;          // pixel height
};

const FontDef& font_def(rt::FontId f);

// What the backend draws over a sprite's art: a number (cells, balls) or a
// caption per frame ("1¢|5¢|..."), in a font and colour.
struct SpriteCaption {
    const char* text = nullptr;  // frames separated by '|'; null for none
    rt::FontId font = font::Caption;
    rt::Color color{255, 255, 255, 255};
    int y = -1;  // top of the caption in the image; -1 centres it
    int x = -1;  // centre of the caption in the image; -1 centres it
};

rt::Manifest manifest();
const SpriteCaption& caption(rt::SpriteId s);

}  // namespace keno
