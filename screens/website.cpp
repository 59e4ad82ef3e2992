#include "screens/website.hpp"

#include "assets/sounds.hpp"
#include "core/config.hpp"

namespace keno {

// Clicks, then hands the configured address to the world to open.
void Website::press() {
    play(snd::MenuSelect);
    world().open_url(config::kWebsite);
}

}  // namespace keno
