#include "screens/boxes.hpp"

#include "assets/manifest.hpp"
#include "core/words_draw.hpp"

namespace keno {

void close_confirm(rt::World& e, const ConfirmIds& ids) {
    e.destroy_all(ids.yes);
    e.destroy_all(ids.no);
    e.destroy_all(ids.box);
    e.activate_all();
}

void ConfirmBox::create() {
    // Everything else is put to rest first; buttons created before this call would be deactivated
    // too.
    world().deactivate_all_but(this);
    world().create(ids_.yes, x - 60, y + buttons_below_);
    world().create(ids_.no, x + 60, y + buttons_below_);
}

void ConfirmButton::draw() {
    draw_self();
    // The word in the middle of the button's picture, wherever its origin puts it.
    const Box b = box();
    draw_fit(world(), x, (b.top + b.bottom) / 2 - 11, font::Body, colour::kText, rt::Align::Center,
             caption_word(game().lang, word_), 92);
}

}  // namespace keno
