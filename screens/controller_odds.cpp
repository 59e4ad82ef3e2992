/*
 * Shows the odds for one spot count and lets two arrows change it. The controller keeps the
 * computed odds, and their spot count doubles as the page's current setting. An arrow finds the
 * controller in the world, tests whether its step stays in range and asks for the new count; the
 * next draw then uses the recomputed result.
 */
#include "screens/controller_odds.hpp"

#include <algorithm>
#include <string>

#include "assets/manifest.hpp"
#include "assets/sounds.hpp"
#include "core/text.hpp"
#include "core/words_draw.hpp"

namespace keno {

// The odds are worked out here, once per change, so drawing just reads them. Clamping first means
// that even a count outside the range yields a valid page.
void ControllerOdds::show(int spots) { odds_ = odds(std::clamp(spots, kFewest, kMost)); }

void ControllerOdds::step() {
    if (world().back_pressed()) world().goto_room(room::HelpRoom);
}

void ControllerOdds::draw() {
    rt::World& e = world();
    const double mid = e.room_width() / 2.0;
    const rt::Color text = colour::kText, hi = colour::kHighlight, lab = colour::kLabel;
    const Lang lang = game().lang;
    draw_fit(e, mid, 14, font::Title, hi, rt::Align::Center, word(lang, W::odds_title), 620);
    // The table of hit counts on the left two thirds, the spots between the
    // arrows over it; the returns in a box of their own on the right.
    e.draw_text(kTableMid, 98, font::Title, text, rt::Align::Center,
                word(lang, W::odds_spots, {num_text(odds_.spots)}));

    constexpr double kHitsX = 150, kChanceX = 345, kPercentX = 480, kPaysX = 575;
    constexpr double kHeaderY = 164, kFirstY = 190, kPitch = 25;
    draw_fit(e, kHitsX, kHeaderY, font::Label, lab, rt::Align::Right, word(lang, W::odds_hits), 110);
    draw_fit(e, kChanceX, kHeaderY, font::Label, lab, rt::Align::Right, word(lang, W::odds_chance), 110);
    draw_fit(e, kPercentX, kHeaderY, font::Label, lab, rt::Align::Right, word(lang, W::odds_percent), 110);
    // Centred on its column, clear of the returns' box on its right.
    draw_fit(e, kPaysX, kHeaderY, font::Label, lab, rt::Align::Center, word(lang, W::odds_pays), 118);
    double y = kFirstY;
    for (const OddsLine& l : odds_.lines) {
        // Hit counts that pay something stand out in the highlight colour.
        const rt::Color c = l.pays > 0 ? hi : text;
        e.draw_text(kHitsX, y, font::Body, c, rt::Align::Right, num_text(l.hits));
        e.draw_text(kChanceX, y, font::Body, c, rt::Align::Right, one_in_text(l.chance, lang));
        e.draw_text(kPercentX, y, font::Body, c, rt::Align::Right, chance_percent_text(l.chance));
        e.draw_text(kPaysX, y, font::Body, c, rt::Align::Center, num_text(l.pays));
        y += kPitch;
    }

    constexpr double kBoxLeft = 640, kBoxRight = 916, kBoxTop = 116, kBoxBottom = 470;
    constexpr double kBoxMid = (kBoxLeft + kBoxRight) / 2, kFootY = 148, kFootPitch = 108;
    e.draw_rect(kBoxLeft, kBoxTop, kBoxRight, kBoxBottom, rt::Color{0, 0, 0, 70});
    const std::string rows[3][2] = {
        {std::string(word(lang, W::odds_return_plain)), chance_percent_text(odds_.return_plain)},
        {std::string(word(lang, W::odds_return_eggs)), chance_percent_text(odds_.return_eggs)},
        {std::string(word(lang, W::odds_any_win)),
         one_in_text(odds_.win_chance, lang) + " (" + chance_percent_text(odds_.win_chance) + ")"},
    };
    for (int r = 0; r < 3; ++r) {
        // The three captions fall at y 148, 256 and 364, each with its figure 26 below; the last
        // figure starts at 390, inside the box that ends at 470.
        const double fy = kFootY + kFootPitch * r;
        draw_fit(e, kBoxMid, fy, font::Label, lab, rt::Align::Center, rows[r][0], kBoxRight - kBoxLeft - 12);
        e.draw_text(kBoxMid, fy + 26, r < 2 ? font::Title : font::Figure, hi, rt::Align::Center, rows[r][1]);
    }
}

namespace {

ControllerOdds* page(rt::World& e) { return static_cast<ControllerOdds*>(e.first(obj::ControllerOdds)); }

}  // namespace

bool OddsArrow::enabled() const {
    // An arrow with no page to act on counts as disabled, which also covers one created before the
    // page.
    const ControllerOdds* p = page(world());
    if (!p) return false;
    // At 10 spots the arrow adding 1 would reach 11 and is disabled, while the other would reach 9
    // and stays enabled.
    const int next = p->spots() + by_;
    return next >= ControllerOdds::kFewest && next <= ControllerOdds::kMost;
}

// Checked on each step because a press on the other arrow can also move the count to or from an
// end of the range.
void OddsArrow::step() { show_frame(enabled() ? 0 : 1); }

void OddsArrow::press() {
    if (!enabled()) return;  // refused presses stay silent
    play(snd::MenuSelect);
    // The pointer needs no test of its own, as the enabled check above has already failed if there
    // is no page.
    ControllerOdds* p = page(world());
    p->show(p->spots() + by_);
}

}  // namespace keno
