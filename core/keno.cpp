/*
 * Wires one storage and one platform into the save file, both game lists and the journal that
 * changes them.
 */
#include "core/keno.hpp"

namespace keno {

Keno::Keno(const rt::GameDef& def, rt::Services services)
    : rt::World(def, services),
      save(services.storage, services.platform),
      history(services.storage, services.platform),
      games(services.storage, services.platform),
      journal(services.storage, services.platform, save, history, games) {}

}  // namespace keno
