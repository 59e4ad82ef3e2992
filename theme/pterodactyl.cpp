/*
 * Takes sprite and animation speed from the theme's flyer, so themes differ without subclasses.
 */
#include "theme/pterodactyl.hpp"

#include "assets/manifest.hpp"
#include "core/theme.hpp"

namespace keno {

void Pterodactyl::create() {
    const Look look = theme_of(state()).flyer;
    set_sprite(look.sprite);
    set_animation(look.animation);
}

}  // namespace keno
