#include "theme/pterodactyl.hpp"

#include "assets/manifest.hpp"

namespace keno {

void Pterodactyl::create() {
    set_animation(0.5);
    if (state().theme == 2) {
        set_sprite(spr::sMonster);
        set_animation(1);
    }
}

}  // namespace keno
