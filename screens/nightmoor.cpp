/*
 * Asks switch_theme for theme 2 when the button is pressed.
 */
#include "screens/nightmoor.hpp"

#include "screens/theme_switch.hpp"

namespace keno {

void Nightmoor::press() { switch_theme(game(), 2); }

}  // namespace keno
