#include "assets/manifest.hpp"

#include <array>
#include <string>
#include <vector>

namespace keno {
namespace {

struct Entry {
    rt::SpriteDef def;
    SpriteCaption cap;
};

constexpr rt::Color kDark{30, 24, 16, 255};
constexpr rt::Color kGold{255, 220, 120, 255};

std::vector<Entry> build() {
    std::vector<Entry> t(spr::Count);
    auto set = [&](rt::SpriteId id, const char* name, int frames, int w, int h, int ox = 0, int oy = 0,
                   SpriteCaption cap = {}) {
        t[static_cast<std::size_t>(id)] = Entry{rt::SpriteDef{name, frames, w, h, ox, oy}, cap};
    };
    set(spr::bgTitle, "bgTitle", 1, 960, 640, 0, 0, {"UGMAROK KENO", font::Logo, kGold, 40});
    set(spr::bgStats1, "bgStats1", 1, 960, 640);
    set(spr::bgStats2, "bgStats2", 1, 960, 640);
    set(spr::bgHelp, "bgHelp", 1, 960, 640);
    set(spr::bgTable1, "bgTable1", 1, 960, 640);
    set(spr::bgTable2, "bgTable2", 1, 960, 640);
    set(spr::sDe1, "sDe1", 5, 160, 70, 0, 0, {"1¢|5¢|10¢|25¢|50¢"});
    set(spr::sClassic, "sClassic", 2, 160, 70, 0, 0, {"CLASSIC"});
    set(spr::sNightmoor, "sNightmoor", 2, 160, 70, 0, 0, {"NIGHTMOOR"});
    set(spr::sMusic, "sMusic", 2, 160, 70, 0, 0, {"MUSIC ON|MUSIC OFF"});
    set(spr::sWebsite, "sWebsite", 1, 160, 60, 0, 0, {"WEBSITE"});
    set(spr::sInfo, "sInfo", 1, 160, 60, 0, 0, {"HELP"});
    set(spr::sPlay, "sPlay", 2, 200, 90, 0, 0, {"PLAY", font::Title});
    set(spr::sGo, "sGo", 2, 160, 60, 0, 0, {"GO"});
    set(spr::sReturn, "sReturn", 1, 160, 60, 0, 0, {"RETURN"});
    set(spr::sHomeButton, "sHomeButton", 1, 80, 60, 0, 0, {"HOME"});
    set(spr::sMessageBox, "sMessageBox", 1, 560, 220, 280, 110);
    set(spr::sMessageBox2, "sMessageBox2", 1, 440, 300, 220, 150);
    set(spr::sYesButton, "sYesButton", 1, 100, 50, 50, 25);
    set(spr::sNoButton, "sNoButton", 1, 100, 50, 50, 25);
    set(spr::sWheel, "sWheel", 8, 50, 48);
    set(spr::sBetOne, "sBetOne", 2, 110, 60, 0, 0, {"BET ONE"});
    set(spr::sBetMax, "sBetMax", 2, 110, 60, 0, 0, {"BET MAX"});
    set(spr::sSpeedPick, "sSpeedPick", 3, 150, 60, 0, 0, {"SPEED 1|SPEED 2|SPEED 3"});
    set(spr::sOpenButtonLong, "sOpenButtonLong", 1, 230, 50);
    set(spr::sQuickPick, "sQuickPick", 2, 110, 60, 0, 0, {"QUICK PICK", font::Label});
    set(spr::sErase, "sErase", 2, 110, 60, 0, 0, {"ERASE"});
    set(spr::sStartRoll, "sStartRoll", 4, 130, 80, 0, 0, {"START", font::Title});
    set(spr::sFalseTop, "sFalseTop", 1, 200, 10);
    set(spr::sEgg, "sEgg", 6, 30, 36);
    set(spr::sCrown, "sCrown", 1, 80, 70);
    set(spr::sAlien, "sAlien", 4, 80, 70);
    set(spr::sSpider, "sSpider", 4, 48, 40, 24, 20);
    set(spr::sGhosts, "sGhosts", 4, 60, 70);
    set(spr::sDinosaur, "sDinosaur", 6, 160, 140);
    set(spr::sWolfman, "sWolfman", 4, 140, 150);
    set(spr::sPterodactyl, "sPterodactyl", 4, 90, 50);
    set(spr::sMonster, "sMonster", 4, 90, 60);
    set(spr::sBonusFlash, "sBonusFlash", 2, 90, 55, 0, 0, {"BONUS", font::Caption, kDark});
    set(spr::sBonusText, "sBonusText", 2, 220, 40, 0, 0, {"EGG HIT BONUS", font::Caption, kGold});
    set(spr::sPayoutBox, "sPayoutBox", 1, 176, 255);
    set(spr::sPayoutBoxNightmoor, "sPayoutBoxNightmoor", 4, 176, 255);

    // The spot cells and the balls: one piece of art per family, with the
    // number drawn over it.
    static const std::array<std::string, 160> names = [] {
        std::array<std::string, 160> n;
        for (int k = 1; k <= 80; ++k) {
            n[static_cast<std::size_t>(k - 1)] = "sNormal" + std::to_string(k);
            n[static_cast<std::size_t>(k + 79)] = "sBs" + std::to_string(k);
        }
        return n;
    }();
    for (int k = 1; k <= 80; ++k) {
        rt::SpriteDef cell{names[static_cast<std::size_t>(k - 1)], 4, 64, 49};
        cell.label = k;
        cell.art = "sNormal";
        t[static_cast<std::size_t>(spr::normal(k))] = Entry{cell, {nullptr, font::Number, kDark, -1, 17}};
        rt::SpriteDef ball{names[static_cast<std::size_t>(k + 79)], 2, 40, 40};
        ball.label = k;
        ball.art = "sBs";
        t[static_cast<std::size_t>(spr::ball(k))] = Entry{ball, {nullptr, font::Number, kDark}};
    }
    return t;
}

const std::vector<Entry>& entries() {
    static const std::vector<Entry> t = build();
    return t;
}

const std::vector<rt::SpriteDef>& defs() {
    static const std::vector<rt::SpriteDef> d = [] {
        std::vector<rt::SpriteDef> v;
        for (const Entry& e : entries()) v.push_back(e.def);
        return v;
    }();
    return d;
}

constexpr std::array<FontDef, font::Count> kFonts{{
    {"DejaVuSans-Bold.ttf", 30},      // Title
    {"DejaVuSans.ttf", 17},           // Body
    {"DejaVuSans-Bold.ttf", 15},      // Label
    {"DejaVuSansMono-Bold.ttf", 24},  // Figure
    {"DejaVuSerif-Bold.ttf", 40},     // Denom
    {"DejaVuSans-Bold.ttf", 17},      // Caption
    {"DejaVuSerif-Bold.ttf", 62},     // Logo
    {"DejaVuSans-Bold.ttf", 19},      // Number
}};

}  // namespace

rt::Manifest manifest() { return defs(); }
const SpriteCaption& caption(rt::SpriteId s) { return entries()[static_cast<std::size_t>(s)].cap; }
const FontDef& font_def(rt::FontId f) { return kFonts[f < font::Count ? f : static_cast<rt::FontId>(font::Body)]; }

}  // namespace keno
