#pragma once
// The sprite manifest of the game, one row per sprite: name, frame count,
// size, origin and the caption the backend draws over the art. The id enum
// below and the manifest every backend reads are both made from this list, so
// adding a sprite is adding its row and its picture, assets/art/<name>.svg
// with its frames side by side; a sprite without a picture of its own, or a
// picture of the wrong size, fails the asset test.
//
//   SPRITE(name, frames, width, height, origin_x, origin_y, caption...)
//   FAMILY(name, count, frames, width, height, caption...)
//
// `caption...` are the fields of SpriteCaption below (text with one caption
// per frame separated by '|', font, colour, top, centre), all optional. A
// family is `count` sprites name1..nameN sharing the art called `name`, each
// with its number drawn over it.
#include "runtime/sprite.hpp"

#define KENO_SPRITES(SPRITE, FAMILY)                                                    \
    /* backgrounds */                                                                   \
    SPRITE(bgTitle, 1, 960, 640, 0, 0)                                                  \
    SPRITE(bgStats1, 1, 960, 640, 0, 0)                                                 \
    SPRITE(bgStats2, 1, 960, 640, 0, 0)                                                 \
    SPRITE(bgHelp, 1, 960, 640, 0, 0)                                                   \
    SPRITE(bgTable1, 1, 960, 640, 0, 0)                                                 \
    SPRITE(bgTable2, 1, 960, 640, 0, 0)                                                 \
    /* around the room, in the bars of a wider or taller screen */                      \
    SPRITE(bgFillClassic, 1, 752, 360, 136, 20)                                         \
    SPRITE(bgFillNightmoor, 1, 752, 360, 136, 20)                                       \
    /* title screen and navigation */                                                   \
    SPRITE(sDe1, 5, 160, 70, 0, 0, "1¢|5¢|10¢|25¢|50¢", font::Caption, kWhite, 27)      \
    SPRITE(sClassic, 2, 160, 70, 0, 0, "CLASSIC", font::Label, kWhite, -1, 86)          \
    SPRITE(sNightmoor, 2, 160, 70, 0, 0, "NIGHTMOOR", font::Label, kWhite, -1, 86)      \
    SPRITE(sMusic, 2, 160, 70, 0, 0, "MUSIC ON|MUSIC OFF")                              \
    SPRITE(sWebsite, 1, 160, 60, 0, 0, "WEBSITE")                                       \
    SPRITE(sInfo, 1, 160, 60, 0, 0, "HELP")                                             \
    SPRITE(sPlay, 2, 200, 90, 0, 0, "PLAY", font::Title)                                \
    SPRITE(sGo, 2, 160, 60, 0, 0, "GO")                                                 \
    SPRITE(sReturn, 1, 160, 60, 0, 0, "RETURN")                                         \
    SPRITE(sHomeButton, 1, 80, 60, 0, 0, "HOME")                                        \
    /* boxes */                                                                         \
    SPRITE(sMessageBox, 1, 560, 220, 280, 110)                                          \
    SPRITE(sMessageBox2, 1, 800, 340, 580, 44)                                          \
    SPRITE(sYesButton, 1, 100, 50, 50, -90)                                             \
    SPRITE(sNoButton, 1, 100, 50, 50, -90)                                              \
    /* table */                                                                         \
    SPRITE(sWheel, 8, 50, 48, 0, 0)                                                     \
    SPRITE(sBetOne, 2, 110, 60, 0, 0, "BET ONE")                                        \
    SPRITE(sBetMax, 2, 110, 60, 0, 0, "BET MAX")                                        \
    SPRITE(sSpeedPick, 3, 150, 60, 0, 0, "SPEED 1|SPEED 2|SPEED 3")                     \
    SPRITE(sOpenButtonLong, 1, 230, 50, 0, 0)                                           \
    SPRITE(sQuickPick, 2, 110, 60, 0, 0, "QUICK PICK", font::Label)                     \
    SPRITE(sErase, 2, 110, 60, 0, 0, "ERASE")                                           \
    SPRITE(sStartRoll, 4, 130, 80, 0, 0)                                                \
    SPRITE(sStartRollHeld, 1, 130, 80, 0, 0)                                            \
    SPRITE(sFalseTop, 1, 200, 10, 0, 0)                                                 \
    SPRITE(sEgg, 6, 18, 26, -24, -12)                                                   \
    SPRITE(sCrown, 1, 80, 70, 0, 0)                                                     \
    /* creatures and decorations */                                                     \
    SPRITE(sAlien, 4, 80, 70, 0, 0)                                                     \
    SPRITE(sSpider, 4, 48, 40, 24, 20)                                                  \
    SPRITE(sGhosts, 4, 60, 70, 0, 0)                                                    \
    SPRITE(sDinosaur, 6, 160, 140, 0, 0)                                                \
    SPRITE(sWolfman, 4, 140, 150, 0, 0)                                                 \
    SPRITE(sPterodactyl, 4, 90, 50, 0, 0)                                               \
    SPRITE(sMonster, 4, 90, 60, 0, 0)                                                   \
    SPRITE(sBonusFlash, 2, 90, 55, 0, 0, "BONUS", font::Caption, kDark)                 \
    SPRITE(sBonusText, 1, 220, 40, 0, 0, "EGG HIT BONUS", font::Caption, kGold)         \
    SPRITE(sPayoutBox, 1, 176, 255, 0, 0)                                               \
    SPRITE(sPayoutBoxNightmoor, 4, 176, 255, 0, 0)                                      \
    /* the win celebration */                                                           \
    SPRITE(sWinSpark, 4, 36, 36, 18, 18)                                                \
    SPRITE(sWinMultiplier, 2, 200, 100, 100, 50, "x4|x8", font::Logo, kDark)            \
    SPRITE(sWinAmount, 4, 460, 150, 230, 75)                                            \
    SPRITE(sNoWin, 2, 340, 110, 170, 55)                                                \
    /* odds and draw history pages */                                                   \
    SPRITE(sHelpArt, 6, 96, 110, 0, 0)                                                  \
    SPRITE(sOddsButton, 1, 160, 60, 0, 0, "ODDS")                                       \
    SPRITE(sHistoryButton, 1, 160, 60, 0, 0, "HISTORY")                                 \
    SPRITE(sOddsLess, 2, 60, 50, 0, 0, "<", font::Title)                                \
    SPRITE(sOddsMore, 2, 60, 50, 0, 0, ">", font::Title)                                \
    SPRITE(sHistoryClear, 2, 160, 60, 0, 0, "CLEAR")                                    \
    SPRITE(sClearBox, 1, 500, 300, 250, 150)                                            \
    SPRITE(sClearYes, 1, 100, 50, 50, 25)                                               \
    SPRITE(sClearNo, 1, 100, 50, 50, 25)                                                \
    SPRITE(sHistoryView, 2, 160, 60, 0, 0, "MY GAMES|DRAWS")                            \
    SPRITE(sOwnGameRow, 1, 900, 34, 0, 0)                                               \
    /* autoplay */                                                                      \
    SPRITE(sAutoPlay, 3, 110, 70, 0, 0, kAutoPlayCaption)                               \
    SPRITE(sAutoBox, 1, 500, 300, 250, 150)                                             \
    SPRITE(sAutoGames, 5, 180, 60, 0, 0, "5|10|25|50|100")                              \
    SPRITE(sAutoStop, 3, 200, 60, 0, 0, "ANY WIN|10x BET|100x BET")                     \
    SPRITE(sAutoCancel, 1, 160, 60, 0, 0, "CANCEL")                                     \
    /* families: the spot cells and the balls, numbered over their art */               \
    FAMILY(sNormal, 80, 4, 64, 49, nullptr, font::Number, kDark)                        \
    FAMILY(sBs, 80, 2, 40, 40, nullptr, font::Number, kDark)                            \
    /* the art above that has an English word in it, without the word, for */           \
    /* the word in another language set over it (art_words.hpp) */                      \
    SPRITE(sDe1Plain, 5, 160, 70, 0, 0, "1¢|5¢|10¢|25¢|50¢", font::Caption, kWhite, 27) \
    SPRITE(sNoWinPlain, 2, 340, 110, 170, 55)                                           \
    SPRITE(sWinAmountPlain, 4, 460, 150, 230, 75)                                       \
    SPRITE(sHelpArtPlain, 6, 96, 110, 0, 0)

namespace keno::spr {

// A sprite name for "no sprite" in an object's row.
inline constexpr rt::SpriteId none = rt::kNoSprite;

#define KENO_SPRITE_ID(name, ...) name,
#define KENO_SPRITE_FAMILY_ID(name, count, ...) name##1, name##count = name##1 + (count)-1,
enum : rt::SpriteId { KENO_SPRITES(KENO_SPRITE_ID, KENO_SPRITE_FAMILY_ID) Count };
#undef KENO_SPRITE_ID
#undef KENO_SPRITE_FAMILY_ID

constexpr rt::SpriteId normal(int k) { return static_cast<rt::SpriteId>(sNormal1 + k - 1); }
constexpr rt::SpriteId ball(int k) { return static_cast<rt::SpriteId>(sBs1 + k - 1); }

}  // namespace keno::spr

namespace keno {

// Fonts, by number; the files and sizes are in manifest.cpp.
namespace font {
enum : rt::FontId {
    Title,
    Body,
    Label,
    Figure,
    Denom,
    Caption,
    Logo,
    Number,
    WinSmall,
    WinBig,
    // Smaller faces, for a translation that is longer than its place.
    TitleSmall,
    TitleTiny,
    BodySmall,
    BodyTiny,
    LabelSmall,
    Count
};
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
