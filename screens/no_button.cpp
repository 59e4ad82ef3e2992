#include "screens/no_button.hpp"

#include "assets/manifest.hpp"
#include "assets/sounds.hpp"

namespace keno {

void NoButton::press() {
    play(snd::MenuSelect);
    engine().destroy_all(obj::YesButton);
    engine().destroy_all(obj::MessageBox2);
    destroy();
    engine().activate_all();
}

void NoButton::draw() {
    draw_self();
    engine().draw_text(x, y - 11, font::Body, colour::kText, rt::Align::Center, "NO");
}

}  // namespace keno
