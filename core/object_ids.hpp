#pragma once
// Every object of the game, one row each. A row is the object's whole
// registration: the id enum below and the object table the rooms are built
// from (game/game_def.cpp) are both made from this list, so adding an object
// is adding its row (and its class's file pair).
//
//   OBJECT(name, depth, sprite, class)
//   FAMILY(name, count, depth, sprite, class)
//
// Higher depths are drawn first. `sprite` is a name from the sprite manifest
// (assets/manifest.hpp) or `none`. `class` is read only by game/game_def.cpp,
// which includes every object's header; a class with a constructor taking an
// int gets its family number. A family is `count` like objects numbered from
// 1 (Normal1..Normal80): each member has its own name, the member k shows
// sprite `sprite`k of the sprite family of the same size, and all of them
// share one class that holds its number.
#include "runtime/types.hpp"

#define KENO_OBJECTS(OBJECT, FAMILY)                            \
    /* controllers */                                           \
    OBJECT(Controller, 0, none, Controller)                     \
    OBJECT(ControllerStats, 0, none, ControllerStats)           \
    OBJECT(ControllerHelp, 0, none, ControllerHelp)             \
    OBJECT(ControllerGame, 0, none, ControllerGame)             \
    /* title screen */                                          \
    OBJECT(De1, 0, sDe1, De1)                                   \
    OBJECT(Classic, 0, sClassic, Classic)                       \
    OBJECT(Nightmoor, 0, sNightmoor, Nightmoor)                 \
    OBJECT(Music, 0, sMusic, Music)                             \
    OBJECT(Website, 0, sWebsite, Website)                       \
    OBJECT(Info, 0, sInfo, Info)                                \
    OBJECT(Play, 0, sPlay, Play)                                \
    /* navigation */                                            \
    OBJECT(Go, 0, sGo, Go)                                      \
    OBJECT(Return, 0, sReturn, Return)                          \
    OBJECT(HomeButton, 0, sHomeButton, HomeButton)              \
    /* boxes */                                                 \
    OBJECT(MessageBox, -100, sMessageBox, MessageBox)           \
    OBJECT(MessageBox2, -100, sMessageBox2, MessageBox2)        \
    OBJECT(YesButton, -110, sYesButton, YesButton)              \
    OBJECT(NoButton, -110, sNoButton, NoButton)                 \
    /* table */                                                 \
    OBJECT(Wheel, 5, sWheel, Wheel)                             \
    OBJECT(BetOne, 0, sBetOne, BetOne)                          \
    OBJECT(BetMax, 0, sBetMax, BetMax)                          \
    OBJECT(SpeedPick, 0, sSpeedPick, SpeedPick)                 \
    OBJECT(OpenButtonLong, 15, sOpenButtonLong, OpenButtonLong) \
    OBJECT(QuickPick, 0, sQuickPick, QuickPick)                 \
    OBJECT(Erase, 0, sErase, Erase)                             \
    OBJECT(StartRoll, 0, sStartRoll, StartRoll)                 \
    OBJECT(FalseTop, 9, sFalseTop, FalseTop)                    \
    OBJECT(Egg, 6, sEgg, Egg)                                   \
    OBJECT(Crown, -1, sCrown, Crown)                            \
    /* creatures and decorations; the creatures go between the  \
       pay board's box and the tube behind them and the cells,  \
       balls, buttons and texts in front, so none hides a       \
       number, a label or a figure */                           \
    OBJECT(Spider, 13, sSpider, Spider)                         \
    OBJECT(Ghosts, 12, sGhosts, Ghosts)                         \
    OBJECT(Dinosaur, 13, sDinosaur, Dinosaur)                   \
    OBJECT(Wolfman, 13, sWolfman, Wolfman)                      \
    OBJECT(Pterodactyl, 13, sPterodactyl, Pterodactyl)          \
    OBJECT(BonusFlash, 0, sBonusFlash, BonusFlash)              \
    OBJECT(BonusText, 0, sBonusText, BonusText)                 \
    OBJECT(PayoutBox, 20, sPayoutBox, PayoutBox)                \
    /* the win celebration */                                   \
    OBJECT(WinBurst, -50, sWinSpark, WinBurst)                  \
    OBJECT(WinMultiplier, -60, sWinMultiplier, WinMultiplier)   \
    OBJECT(WinAmount, -60, sWinAmount, WinAmount)               \
    OBJECT(NoWin, -60, sNoWin, NoWin)                           \
    /* odds and draw history pages */                           \
    OBJECT(OddsButton, 0, sOddsButton, OddsButton)              \
    OBJECT(HistoryButton, 0, sHistoryButton, HistoryButton)     \
    OBJECT(ControllerOdds, 0, none, ControllerOdds)             \
    OBJECT(OddsLess, 0, sOddsLess, OddsLess)                    \
    OBJECT(OddsMore, 0, sOddsMore, OddsMore)                    \
    OBJECT(OddsReturn, 0, sReturn, OddsReturn)                  \
    OBJECT(ControllerHistory, 0, none, ControllerHistory)       \
    OBJECT(HistoryReturn, 0, sReturn, HistoryReturn)            \
    OBJECT(HistoryClear, 0, sHistoryClear, HistoryClear)        \
    OBJECT(ClearBox, -100, sClearBox, ClearBox)                 \
    OBJECT(ClearYes, -110, sClearYes, ClearYes)                 \
    OBJECT(ClearNo, -110, sClearNo, ClearNo)                    \
    OBJECT(HistoryView, 0, sHistoryView, HistoryView)           \
    OBJECT(OwnGamesList, 0, none, OwnGamesList)                 \
    OBJECT(OwnGameRow, 5, sOwnGameRow, OwnGameRow)              \
    OBJECT(OwnGamesLess, 0, sOddsLess, OwnGamesLess)            \
    OBJECT(OwnGamesMore, 0, sOddsMore, OwnGamesMore)            \
    OBJECT(OwnGameBoard, -100, none, OwnGameBoard)              \
    OBJECT(OwnGameClose, -110, sReturn, OwnGameClose)           \
    /* autoplay */                                              \
    OBJECT(AutoPlay, 0, sAutoPlay, AutoPlay)                    \
    OBJECT(AutoBox, -100, sAutoBox, AutoBox)                    \
    OBJECT(AutoGames, -110, sAutoGames, AutoGames)              \
    OBJECT(AutoStop, -110, sAutoStop, AutoStop)                 \
    OBJECT(AutoGo, -110, sGo, AutoGo)                           \
    OBJECT(AutoCancel, -110, sAutoCancel, AutoCancel)           \
    /* families */                                              \
    FAMILY(Normal, 80, 10, sNormal, Normal)                     \
    FAMILY(Bs, 80, 8, sBs, Bs)

namespace keno::obj {

#define KENO_OBJECT_ID(name, ...) name,
#define KENO_FAMILY_ID(name, count, ...) name##1, name##count = name##1 + (count)-1,
enum : rt::ObjectId { KENO_OBJECTS(KENO_OBJECT_ID, KENO_FAMILY_ID) Count };
#undef KENO_OBJECT_ID
#undef KENO_FAMILY_ID

constexpr rt::ObjectId normal(int k) { return static_cast<rt::ObjectId>(Normal1 + k - 1); }
constexpr rt::ObjectId ball(int k) { return static_cast<rt::ObjectId>(Bs1 + k - 1); }

}  // namespace keno::obj
