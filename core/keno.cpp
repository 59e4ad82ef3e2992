#include "core/keno.hpp"

namespace keno {

Keno::Keno(rt::Services services) : rt::Engine(game_def(), services), save(services.storage, services.platform) {}

}  // namespace keno
