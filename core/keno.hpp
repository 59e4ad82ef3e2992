#pragma once
// One running game of Keno: the runtime world with the game's objects and rooms,
// the globals and the save file.
#include <initializer_list>

#include "assets/words.hpp"
#include "core/announcements.hpp"
#include "core/history.hpp"
#include "core/journal.hpp"
#include "core/own_games.hpp"
#include "core/save.hpp"
#include "core/state.hpp"
#include "runtime/world.hpp"

namespace keno {

// Every room, by number. Adding a room is adding its name here and its row
// in the room table of game/game_def.cpp, which checks the order.
namespace room {
enum : rt::RoomId { GameStart, StatsRoom, HelpRoom, ClassicRoom, OddsRoom, HistoryRoom, Count };
}

class Keno final : public rt::World {
public:
    // `def` is the assembled game (game/game_def.hpp), or a test's own.
    Keno(const rt::GameDef& def, rt::Services services);

    State s;
    SaveFile save;
    HistoryFile history;          // the draws of the last settled games, in their own file
    GamesFile games;              // the player's own last settled games, in their own file
    Journal journal;              // a settlement or a CLEAR changes the three files above through it
    Announcements announcements;  // results and drawn numbers, for a screen reader
    // The player's language: the program chooses it at start; never saved,
    // and no global of the game.
    Lang lang = Lang::En;

    void store(std::initializer_list<Key> keys) { save.store(s, keys); }
};

}  // namespace keno
