// The game assembled: the object table made from the object rows
// (core/object_ids.hpp), the rooms with what is placed in them, the sprite
// manifest and the sound table.
#include <deque>
#include <iterator>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "assets/manifest.hpp"
#include "assets/sounds.hpp"
#include "core/keno.hpp"
#include "core/object_ids.hpp"
#include "engine/auto_box.hpp"
#include "engine/auto_cancel.hpp"
#include "engine/auto_games.hpp"
#include "engine/auto_go.hpp"
#include "engine/auto_play.hpp"
#include "engine/auto_stop.hpp"
#include "engine/ball.hpp"
#include "engine/crown.hpp"
#include "engine/egg.hpp"
#include "engine/false_top.hpp"
#include "engine/start_roll.hpp"
#include "game/game_def.hpp"
#include "screens/controller.hpp"
#include "screens/controller_help.hpp"
#include "screens/controller_history.hpp"
#include "screens/controller_odds.hpp"
#include "screens/controller_stats.hpp"
#include "screens/history_clear.hpp"
#include "screens/message_box.hpp"
#include "screens/nav_buttons.hpp"
#include "screens/own_games_page.hpp"
#include "screens/rating_prompt.hpp"
#include "screens/title_buttons.hpp"
#include "table/bet_max.hpp"
#include "table/bet_one.hpp"
#include "table/board.hpp"
#include "table/controller_game.hpp"
#include "table/erase.hpp"
#include "table/normal.hpp"
#include "table/open_button_long.hpp"
#include "table/quick_pick.hpp"
#include "table/speed_pick.hpp"
#include "table/wheel.hpp"
#include "table/win_burst.hpp"
#include "theme/bonus_flash.hpp"
#include "theme/bonus_text.hpp"
#include "theme/dinosaur.hpp"
#include "theme/ghosts.hpp"
#include "theme/payout_box.hpp"
#include "theme/pterodactyl.hpp"
#include "theme/spider.hpp"
#include "theme/wolfman.hpp"

namespace keno {
namespace {

// The class that declares a member, from a pointer to it.
template <class C, class M>
C declared_in(M C::*);
// A pointer written &T::step has the type of a pointer into the class that declares step, which
// may be a base of T. The two decltypes therefore name the classes where the event and steady were
// last declared. If T overrides step but inherits steady from its base, steady's class does not
// derive from step's and the answer is false.
template <class T, class M>
constexpr bool said_with(M member) {
    // Whether the class that says if T is steady is the one that gave T this
    // event, or one derived from it.
    return std::is_base_of_v<decltype(declared_in(member)), decltype(declared_in(&T::steady))>;
}
// An object that adds an event that comes step after step says whether it
// is steady (rt::Instance::steady): the desktop sleeps through steps on it.
template <class T>
constexpr bool says_if_steady() {
    return said_with<T>(&T::step) && said_with<T>(&T::collision) && said_with<T>(&T::outside_room) &&
           said_with<T>(&T::animation_end);
}

// Every row needs a factory of one signature, so the number is dropped for a class that cannot be
// built from an int. A family's class takes its member number simply by having such a constructor;
// without one, its members are default-built and cannot tell themselves apart by it.
template <class T>
std::unique_ptr<rt::Instance> make(int number) {
    static_assert(says_if_steady<T>(),
                  "an object with a step, collision, outside-room or end-of-animation event "
                  "says whether it is steady");
    // This also holds for a constructor whose parameter an int converts to, such as a double, so a
    // constructor of that kind receives the number too.
    if constexpr (std::is_constructible_v<T, int>)
        return std::make_unique<T>(number);
    else {
        (void)number;
        return std::make_unique<T>();
    }
}

struct Assembly {
    std::vector<rt::ObjectDef> objects;
    std::vector<rt::RoomDef> rooms;
    // A deque leaves its elements where they are when it grows at the end, so a view of an earlier
    // name stays valid. A vector would move its strings on growing, and short ones keep their
    // characters inside themselves.
    std::deque<std::string> names;  // the family members' names ("Normal17")
    rt::GameDef def;
};

// The rows of KENO_OBJECTS in order, so each object's place is its id.
void add_objects(Assembly& w) {
    auto object = [&](rt::ObjectId id, std::string_view name, int depth, rt::SpriteId sprite,
                      std::unique_ptr<rt::Instance> (*factory)(int)) {
        // A lone object stands as the first id of its own family with number 0, while members of a
        // family count from 1.
        w.objects.push_back(rt::ObjectDef{name, id, 0, depth, sprite, factory});
    };
    // Adds count consecutive objects that share the first id, the depth and the factory, and
    // differ in number, name and sprite. Member 17 of Normal is named "Normal17", has number 17
    // and shows first_sprite + 16.
    auto family = [&](rt::ObjectId first, std::string_view name, int count, int depth, rt::SpriteId first_sprite,
                      std::unique_ptr<rt::Instance> (*factory)(int)) {
        for (int k = 1; k <= count; ++k) {
            const std::string& member = w.names.emplace_back(std::string(name) + std::to_string(k));
            w.objects.push_back(
                rt::ObjectDef{member, first, k, depth, static_cast<rt::SpriteId>(first_sprite + k - 1), factory});
        }
    };
// KENO_OBJECTS receives these two macros and applies one of them to each row. Naming make<cls>
// here instantiates it for the row's class, so the check on steady runs when this is compiled.
#define KENO_OBJECT_ROW(name, depth, sprite, cls) object(obj::name, #name, depth, spr::sprite, make<cls>);
#define KENO_FAMILY_ROW(name, count, depth, sprite, cls) \
    family(obj::name##1, #name, count, depth, spr::sprite##1, make<cls>);
    KENO_OBJECTS(KENO_OBJECT_ROW, KENO_FAMILY_ROW)
#undef KENO_OBJECT_ROW
#undef KENO_FAMILY_ROW
}

// A family's sprites are as many as its objects, so member k shows sprite k.
#define KENO_FAMILY_SIZE_CHECK(name, count, depth, sprite, cls)                           \
    static_assert(spr::sprite##count - spr::sprite##1 == obj::name##count - obj::name##1, \
                  #name " has as many sprites as objects");
#define KENO_NO_CHECK(...)
// Lone rows expand to nothing. The count is pasted onto the names, so a row has to give it as
// plain digits: with 80, the last and first ids of both sequences must lie 79 apart.
KENO_OBJECTS(KENO_NO_CHECK, KENO_FAMILY_SIZE_CHECK)
#undef KENO_FAMILY_SIZE_CHECK
#undef KENO_NO_CHECK

using P = rt::Placement;

rt::RoomDef title_room() {
    return {"GameStart",
            {spr::bgTitle},
            {
                P{obj::Controller, 0, 0},
                P{obj::BonusText, 370, 140},
                P{obj::Play, 380, 220},
                P{obj::De1, 120, 380},
                P{obj::Classic, 310, 380},
                P{obj::Nightmoor, 490, 380},
                P{obj::Music, 680, 380},
                P{obj::Info, 300, 480},
                P{obj::Website, 500, 480},
            }};
}

rt::RoomDef stats_room() {
    return {"StatsRoom",
            {spr::bgStats1, spr::bgStats2},
            {P{obj::ControllerStats, 0, 0}, P{obj::Return, 20, 560}, P{obj::Go, 780, 560}}};
}

rt::RoomDef help_room() {
    return {"HelpRoom",
            {spr::bgHelp},
            {P{obj::ControllerHelp, 0, 0}, P{obj::Return, 400, 560}, P{obj::OddsButton, 140, 560},
             P{obj::HistoryButton, 660, 560}}};
}

rt::RoomDef odds_room() {
    return {"OddsRoom",
            {spr::bgHelp},
            {P{obj::ControllerOdds, 0, 0}, P{obj::OddsLess, 185, 98}, P{obj::OddsMore, 445, 98},
             P{obj::OddsReturn, 400, 560}}};
}

rt::RoomDef history_room() {
    return {"HistoryRoom",
            {spr::bgHelp},
            {P{obj::ControllerHistory, 0, 0}, P{obj::HistoryReturn, 400, 560}, P{obj::HistoryClear, 740, 560},
             P{obj::HistoryView, 60, 560}, P{obj::OwnGamesList, 0, 0}, P{obj::OwnGamesLess, 330, 492},
             P{obj::OwnGamesMore, 570, 492}}};
}

rt::RoomDef table_room() {
    // The placements start empty because the spots come from a loop; they are filled in below in
    // three parts: controller and payout box, spots, then controls.
    rt::RoomDef table{"ClassicRoom", {spr::bgTable1, spr::bgTable2}, {}};
    table.placed = {P{obj::ControllerGame, 0, 0}, P{obj::PayoutBox, 7, 95}};
    // Spots count from 1, and the same k picks the object and both coordinates, which keeps each
    // spot in its own cell.
    for (int k = 1; k <= 80; ++k) table.placed.push_back(P{obj::normal(k), cell_x(k), cell_y(k)});
    // StartRoll has to stay in this list, since Space and Enter are bound to it below.
    const P controls[] = {
        P{obj::BetOne, 300, 20},      P{obj::BetMax, 420, 20},     P{obj::QuickPick, 540, 20},
        P{obj::Erase, 660, 20},       P{obj::SpeedPick, 790, 20},  P{obj::OpenButtonLong, 580, 548},
        P{obj::StartRoll, 820, 552},  P{obj::HomeButton, 10, 572}, P{obj::FalseTop, 80, 540},
        P{obj::BonusFlash, 100, 575}, P{obj::AutoPlay, 84, 14},
    };
    table.placed.insert(table.placed.end(), std::begin(controls), std::end(controls));
    // Space and Enter press START; the digits press nothing.
    table.keys = {{rt::Key::Space, obj::StartRoll}, {rt::Key::Enter, obj::StartRoll}};
    return table;
}

// Every room, one row each, in the order of the room ids (core/keno.hpp).
struct RoomRow {
    rt::RoomId id;
    rt::RoomDef (*build)();
};
constexpr RoomRow kRooms[] = {
    {room::GameStart, title_room},   {room::StatsRoom, stats_room}, {room::HelpRoom, help_room},
    {room::ClassicRoom, table_room}, {room::OddsRoom, odds_room},   {room::HistoryRoom, history_room},
};
// Rooms are appended in the order of kRooms, so a row's index becomes the room's place in the
// definition. Swapping the StatsRoom and HelpRoom rows would fail at i = 1 and stop the build.
constexpr bool rooms_in_id_order() {
    for (std::size_t i = 0; i < std::size(kRooms); ++i)
        if (kRooms[i].id != static_cast<rt::RoomId>(i)) return false;
    // The loop alone would accept a list whose last row was left out, because the remaining rows
    // still match their indexes; the count catches that.
    return std::size(kRooms) == room::Count;
}
static_assert(rooms_in_id_order(), "kRooms lists every room once, in the order of the room ids");

// What reduced motion leaves undrawn: the creatures and the win's sparks.
constexpr rt::ObjectId kLively[] = {obj::Spider,      obj::Ghosts,   obj::Dinosaur,     obj::Wolfman,
                                    obj::Pterodactyl, obj::WinBurst, obj::WinMultiplier};

Assembly build() {
    Assembly w;
    // This only spares reallocations while the rows are added; the result does not depend on it.
    w.objects.reserve(obj::Count);
    add_objects(w);
    for (const RoomRow& r : kRooms) w.rooms.push_back(r.build());

    // Both lists are handed over after their last push_back, as a later one could move their
    // elements.
    w.def.objects = w.objects;
    w.def.rooms = w.rooms;
    w.def.sprites = manifest();
    w.def.sounds = sound_table();
    w.def.first_room = room::GameStart;
    w.def.steps_per_second = 60;
    w.def.room_width = 960;
    w.def.room_height = 640;
    // kLively has static storage, so it lasts as long as the definition that refers to it.
    w.def.lively = kLively;
    // Returning w either elides the copy or moves it, and moved vectors and deques keep their
    // elements in place, so references to objects, rooms and names survive.
    return w;
}

}  // namespace

// The assembly is built on the first call, once even if several threads arrive together, and later
// calls return the same one. The reference stays valid until static objects are destroyed at exit.
const rt::GameDef& game_def() {
    static const Assembly world = build();
    return world.def;
}

}  // namespace keno
