/*
 * Starts the cameo's animation, then lets the theme replace the object.
 */
#include "theme/dinosaur.hpp"
#include "core/theme.hpp"

namespace keno {

void Dinosaur::create() {
    set_animation(0.15);
    const rt::ObjectId cameo = theme_of(state()).cameo;
    // A theme whose cameo is Dinosaur keeps this object and its 0.15 animation.
    if (cameo != obj::Dinosaur) change_into(cameo);
}

}  // namespace keno
