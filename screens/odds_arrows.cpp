/*
 * Moves the odds page by one spot through its ControllerOdds; the same test, enabled, picks the
 * frame and decides whether a press counts.
 */
#include "screens/odds_arrows.hpp"

#include "assets/sounds.hpp"
#include "screens/controller_odds.hpp"

namespace keno {
namespace {

ControllerOdds* page(rt::World& e) { return static_cast<ControllerOdds*>(e.first(obj::ControllerOdds)); }

}  // namespace

bool OddsArrow::enabled() const {
    const ControllerOdds* p = page(world());
    if (!p) return false;
    const int next = p->spots() + by_;
    // At kMost, OddsMore works out kMost + 1 and is disabled, while OddsLess still works.
    return next >= ControllerOdds::kFewest && next <= ControllerOdds::kMost;
}

void OddsArrow::step() { show_frame(enabled() ? 0 : 1); }

void OddsArrow::press() {
    if (!enabled()) return;  // refused presses stay silent
    play(snd::MenuSelect);
    // Not null here, since enabled has just found the page.
    ControllerOdds* p = page(world());
    p->show(p->spots() + by_);
}

}  // namespace keno
