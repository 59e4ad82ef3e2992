#pragma once
// One running game of Keno: the runtime world with the game's objects and rooms,
// the globals and the save file.
#include <initializer_list>

#include "core/history.hpp"
#include "core/save.hpp"
#include "core/state.hpp"
#include "runtime/world.hpp"

namespace keno {

// The objects, rooms, sprites and sounds of the game (game/game_def.cpp).
const rt::GameDef& game_def();

namespace room {
enum : rt::RoomId { GameStart, StatsRoom, HelpRoom, ClassicRoom, OddsRoom, HistoryRoom, Count };
}

class Keno final : public rt::World {
public:
    explicit Keno(rt::Services services);

    State s;
    SaveFile save;
    HistoryFile history;  // the draws of the last settled games, in their own file

    void store(std::initializer_list<Key> keys) { save.store(s, keys); }
};

}  // namespace keno
