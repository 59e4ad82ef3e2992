/*
 * Pressing the button hands theme 1 to the shared theme switch.
 */
#include "screens/classic.hpp"

#include "screens/theme_switch.hpp"

namespace keno {

void Classic::press() { switch_theme(game(), 1); }

}  // namespace keno
