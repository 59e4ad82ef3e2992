/*
 * Takes its sprite and animation speed from the current theme, once, when created.
 */
#include "engine/crown.hpp"

#include "assets/manifest.hpp"
#include "core/theme.hpp"

namespace keno {

void Crown::create() {
    const Look look = theme_of(state()).crown;
    set_sprite(look.sprite);
    set_animation(look.animation);
}

}  // namespace keno
