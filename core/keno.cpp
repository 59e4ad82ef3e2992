#include "core/keno.hpp"

namespace keno {

Keno::Keno(rt::Services services)
    : rt::World(game_def(), services),
      save(services.storage, services.platform),
      history(services.storage, services.platform) {}

}  // namespace keno
