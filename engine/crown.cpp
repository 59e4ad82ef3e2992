#include "engine/crown.hpp"

#include "assets/manifest.hpp"

namespace keno {

void Crown::create() {
    if (state().theme == 2) {
        set_sprite(spr::sAlien);
        set_animation(1);
    }
}

}  // namespace keno
