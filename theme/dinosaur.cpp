#include "theme/dinosaur.hpp"

namespace keno {

void Dinosaur::create() {
    set_animation(0.15);
    if (state().theme == 2) change_into(obj::Wolfman);
}

}  // namespace keno
