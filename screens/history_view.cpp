/*
 * Keeps the choice of view in the button itself, so a page without the button counts as showing
 * the draws.
 */
#include "screens/history_view.hpp"

#include "assets/sounds.hpp"

namespace keno {

bool own_games_shown(Keno& g) {
    const auto* v = static_cast<const HistoryView*>(g.first_any(obj::HistoryView));
    return v != nullptr && v->own;
}

void HistoryView::press() {
    play(snd::MenuSelect);
    own = !own;
    show_frame(own ? 1 : 0);
}

}  // namespace keno
