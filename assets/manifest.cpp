#include "assets/manifest.hpp"

#include <array>
#include <deque>
#include <string>
#include <utility>
#include <vector>

namespace keno {
namespace {

struct Entry {
    rt::SpriteDef def;
    SpriteCaption cap;
};

constexpr rt::Color kDark{30, 24, 16, 255};
constexpr rt::Color kGold{255, 220, 120, 255};
constexpr rt::Color kWhite{255, 255, 255, 255};
// AUTOPLAY's caption stands in its upper half, over the games left.
constexpr SpriteCaption kAutoPlayCaption{"AUTOPLAY|AUTOPLAY|STOP", font::Caption, {255, 255, 255, 255}, 8};

// The rows of KENO_SPRITES in order, so each sprite's place is its id.
std::vector<Entry> build() {
    static std::deque<std::string> names;  // the family members' names ("sNormal17"), built once
    std::vector<Entry> t;
    t.reserve(spr::Count);
    auto sprite = [&](std::string_view name, int frames, int w, int h, int ox, int oy, SpriteCaption cap) {
        t.push_back(Entry{rt::SpriteDef{name, frames, w, h, ox, oy}, cap});
    };
    auto family = [&](std::string_view name, int count, int frames, int w, int h, SpriteCaption cap) {
        for (int k = 1; k <= count; ++k) {
            rt::SpriteDef d{names.emplace_back(std::string(name) + std::to_string(k)), frames, w, h};
            d.label = k;
            d.art = name;
            t.push_back(Entry{d, cap});
        }
    };
#define KENO_SPRITE_ROW(name, frames, w, h, ox, oy, ...) \
    sprite(#name, frames, w, h, ox, oy, SpriteCaption{__VA_ARGS__});
#define KENO_SPRITE_FAMILY_ROW(name, count, frames, w, h, ...) \
    family(#name, count, frames, w, h, SpriteCaption{__VA_ARGS__});
    KENO_SPRITES(KENO_SPRITE_ROW, KENO_SPRITE_FAMILY_ROW)
#undef KENO_SPRITE_ROW
#undef KENO_SPRITE_FAMILY_ROW
    // Each background's art carried on around the room, by its theme's look.
    for (const auto& [bg, fill] : {std::pair{spr::bgTitle, spr::bgFillClassic},
                                   {spr::bgHelp, spr::bgFillClassic},
                                   {spr::bgStats1, spr::bgFillClassic},
                                   {spr::bgTable1, spr::bgFillClassic},
                                   {spr::bgStats2, spr::bgFillNightmoor},
                                   {spr::bgTable2, spr::bgFillNightmoor}})
        t[static_cast<std::size_t>(bg)].def.surround = fill;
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
    {"BebasNeue-Bold.otf", 44},       // Title
    {"Lato-Regular.ttf", 18},         // Body
    {"Lato-Black.ttf", 15},           // Label
    {"Lato-Black.ttf", 24},           // Figure
    {"BebasNeue-Bold.otf", 56},       // Denom
    {"Lato-Black.ttf", 17},           // Caption
    {"LeagueSpartan-Black.otf", 62},  // Logo
    {"Lato-Black.ttf", 20},           // Number
    {"BebasNeue-Bold.otf", 84},       // WinSmall: the amount of a win
    {"BebasNeue-Bold.otf", 104},      // WinBig: the amount of a big win
    {"BebasNeue-Bold.otf", 34},       // TitleSmall
    {"BebasNeue-Bold.otf", 26},       // TitleTiny
    {"Lato-Regular.ttf", 15},         // BodySmall
    {"Lato-Regular.ttf", 13},         // BodyTiny
    {"Lato-Black.ttf", 12},           // LabelSmall
}};

}  // namespace

rt::Manifest manifest() { return defs(); }
const SpriteCaption& caption(rt::SpriteId s) { return entries()[static_cast<std::size_t>(s)].cap; }
const FontDef& font_def(rt::FontId f) { return kFonts[f < font::Count ? f : static_cast<rt::FontId>(font::Body)]; }

}  // namespace keno
