// The game assembled: every object with its sprite and depth, and the four
// rooms with what is placed in them. Higher depths are drawn first.
#include <array>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "assets/manifest.hpp"
#include "assets/sounds.hpp"
#include "core/controller.hpp"
#include "core/keno.hpp"
#include "core/object_ids.hpp"
#include "engine/ball.hpp"
#include "engine/crown.hpp"
#include "engine/egg.hpp"
#include "engine/false_top.hpp"
#include "engine/start_roll.hpp"
#include "screens/classic.hpp"
#include "screens/controller_help.hpp"
#include "screens/controller_stats.hpp"
#include "screens/de1.hpp"
#include "screens/message_box.hpp"
#include "screens/message_box2.hpp"
#include "screens/music.hpp"
#include "screens/nav_buttons.hpp"
#include "screens/nightmoor.hpp"
#include "screens/no_button.hpp"
#include "screens/website.hpp"
#include "screens/yes_button.hpp"
#include "table/bet_max.hpp"
#include "table/bet_one.hpp"
#include "table/controller_game.hpp"
#include "table/erase.hpp"
#include "table/normal.hpp"
#include "table/open_button_long.hpp"
#include "table/quick_pick.hpp"
#include "table/speed_pick.hpp"
#include "table/wheel.hpp"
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

template <class T>
std::unique_ptr<rt::Instance> make(int number) {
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
    std::vector<std::string> names;  // storage for the family members' names
    rt::GameDef def;
};

Assembly build() {
    Assembly w;
    w.objects.resize(obj::Count);
    w.names.resize(160);
    auto add = [&](rt::ObjectId id, std::string_view name, int depth, rt::SpriteId sprite,
                   std::unique_ptr<rt::Instance> (*factory)(int)) {
        w.objects[id] = rt::ObjectDef{name, id, 0, depth, sprite, factory};
    };
    add(obj::Controller, "Controller", 0, rt::kNoSprite, make<Controller>);
    add(obj::ControllerStats, "ControllerStats", 0, rt::kNoSprite, make<ControllerStats>);
    add(obj::ControllerHelp, "ControllerHelp", 0, rt::kNoSprite, make<ControllerHelp>);
    add(obj::ControllerGame, "ControllerGame", 0, rt::kNoSprite, make<ControllerGame>);
    add(obj::De1, "De1", 0, spr::sDe1, make<De1>);
    add(obj::Classic, "Classic", 0, spr::sClassic, make<Classic>);
    add(obj::Nightmoor, "Nightmoor", 0, spr::sNightmoor, make<Nightmoor>);
    add(obj::Music, "Music", 0, spr::sMusic, make<Music>);
    add(obj::Website, "Website", 0, spr::sWebsite, make<Website>);
    add(obj::Info, "Info", 0, spr::sInfo, make<Info>);
    add(obj::Play, "Play", 0, spr::sPlay, make<Play>);
    add(obj::Go, "Go", 0, spr::sGo, make<Go>);
    add(obj::Return, "Return", 0, spr::sReturn, make<Return>);
    add(obj::HomeButton, "HomeButton", 0, spr::sHomeButton, make<HomeButton>);
    add(obj::MessageBox, "MessageBox", -100, spr::sMessageBox, make<MessageBox>);
    add(obj::MessageBox2, "MessageBox2", -100, spr::sMessageBox2, make<MessageBox2>);
    add(obj::YesButton, "YesButton", -110, spr::sYesButton, make<YesButton>);
    add(obj::NoButton, "NoButton", -110, spr::sNoButton, make<NoButton>);
    add(obj::Wheel, "Wheel", 5, spr::sWheel, make<Wheel>);
    add(obj::BetOne, "BetOne", 0, spr::sBetOne, make<BetOne>);
    add(obj::BetMax, "BetMax", 0, spr::sBetMax, make<BetMax>);
    add(obj::SpeedPick, "SpeedPick", 0, spr::sSpeedPick, make<SpeedPick>);
    add(obj::OpenButtonLong, "OpenButtonLong", 15, spr::sOpenButtonLong, make<OpenButtonLong>);
    add(obj::QuickPick, "QuickPick", 0, spr::sQuickPick, make<QuickPick>);
    add(obj::Erase, "Erase", 0, spr::sErase, make<Erase>);
    add(obj::StartRoll, "StartRoll", 0, spr::sStartRoll, make<StartRoll>);
    add(obj::FalseTop, "FalseTop", 9, spr::sFalseTop, make<FalseTop>);
    add(obj::Egg, "Egg", 6, spr::sEgg, make<Egg>);
    add(obj::Crown, "Crown", -1, spr::sCrown, make<Crown>);
    add(obj::Spider, "Spider", -5, spr::sSpider, make<Spider>);
    add(obj::Ghosts, "Ghosts", 12, spr::sGhosts, make<Ghosts>);
    add(obj::Dinosaur, "Dinosaur", -20, spr::sDinosaur, make<Dinosaur>);
    add(obj::Wolfman, "Wolfman", -20, spr::sWolfman, make<Wolfman>);
    add(obj::Pterodactyl, "Pterodactyl", -20, spr::sPterodactyl, make<Pterodactyl>);
    add(obj::BonusFlash, "BonusFlash", 0, spr::sBonusFlash, make<BonusFlash>);
    add(obj::BonusText, "BonusText", 0, spr::sBonusText, make<BonusText>);
    add(obj::PayoutBox, "PayoutBox", 20, spr::sPayoutBox, make<PayoutBox>);
    for (int k = 1; k <= 80; ++k) {
        std::string& cell = w.names[static_cast<std::size_t>(k - 1)];
        std::string& ball = w.names[static_cast<std::size_t>(k + 79)];
        cell = "Normal" + std::to_string(k);
        ball = "Bs" + std::to_string(k);
        w.objects[obj::normal(k)] = rt::ObjectDef{cell, obj::Normal1, k, 10, spr::normal(k), make<Normal>};
        w.objects[obj::ball(k)] = rt::ObjectDef{ball, obj::Bs1, k, 8, spr::ball(k), make<Bs>};
    }

    using P = rt::Placement;
    rt::RoomDef title{"GameStart", {spr::bgTitle}, {}};
    title.placed = {
        P{obj::Controller, 0, 0}, P{obj::BonusText, 370, 140}, P{obj::Play, 380, 220},
        P{obj::De1, 120, 380},    P{obj::Classic, 310, 380},   P{obj::Nightmoor, 490, 380},
        P{obj::Music, 680, 380},  P{obj::Info, 300, 480},      P{obj::Website, 500, 480},
    };
    rt::RoomDef stats{"StatsRoom", {spr::bgStats1, spr::bgStats2}, {}};
    stats.placed = {P{obj::ControllerStats, 0, 0}, P{obj::Return, 20, 560}, P{obj::Go, 780, 560}};
    rt::RoomDef help{"HelpRoom", {spr::bgHelp}, {}};
    help.placed = {P{obj::ControllerHelp, 0, 0}, P{obj::Return, 400, 560}};
    rt::RoomDef table{"ClassicRoom", {spr::bgTable1, spr::bgTable2}, {}};
    table.placed = {P{obj::ControllerGame, 0, 0}, P{obj::PayoutBox, 7, 95}};
    for (int k = 1; k <= 80; ++k) {
        const int col = (k - 1) % 10, row = (k - 1) / 10;
        const double y = row < 4 ? 100 + 50 * row : 335 + 50 * (row - 4);
        table.placed.push_back(P{obj::normal(k), 290.0 + 65 * col, y});
    }
    const std::vector<P> controls = {
        P{obj::BetOne, 300, 20},      P{obj::BetMax, 420, 20},     P{obj::QuickPick, 540, 20},
        P{obj::Erase, 660, 20},       P{obj::SpeedPick, 790, 20},  P{obj::OpenButtonLong, 580, 548},
        P{obj::StartRoll, 820, 552},  P{obj::HomeButton, 10, 572}, P{obj::FalseTop, 80, 540},
        P{obj::BonusFlash, 100, 575},
    };
    table.placed.insert(table.placed.end(), controls.begin(), controls.end());
    w.rooms = {title, stats, help, table};

    w.def.objects = w.objects;
    w.def.rooms = w.rooms;
    w.def.sprites = manifest();
    w.def.sounds = sound_table();
    w.def.first_room = room::GameStart;
    w.def.steps_per_second = 60;
    w.def.room_width = 960;
    w.def.room_height = 640;
    return w;
}

}  // namespace

const rt::GameDef& game_def() {
    static const Assembly world = build();
    return world.def;
}

}  // namespace keno
