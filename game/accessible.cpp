/*
 * Puts the room, the focus, the balance and the bet into words, made afresh from the game's state
 * on each call. mirror fills the four texts and gets the focus from spoken_name. That function
 * first handles the objects whose state or meaning needs words of its own, then falls back on the
 * sprite's caption and at last on the object's name.
 */
#include "game/accessible.hpp"

#include <string_view>

#include "assets/manifest.hpp"
#include "core/money.hpp"
#include "core/object_ids.hpp"
#include "core/text.hpp"
#include "engine/auto_play.hpp"
#include "engine/start_roll.hpp"
#include "screens/own_games_page.hpp"
#include "table/quick_pick.hpp"

namespace keno {
namespace {

// The caption the sprite shows on its current frame; "" when none.
std::string caption_of(const rt::Instance& in) {
    if (in.sprite() == rt::kNoSprite) return "";
    const SpriteCaption& c = caption(in.sprite());
    if (!c.text) return "";
    std::string_view all = c.text, pick = all;
    // The caption holds one part per frame, split by bars. With "A|B" frame 0 gives A and frame 1
    // gives B; a frame past the last part keeps the last one, so B again.
    for (int i = 0; i <= in.frame(); ++i) {
        const auto bar = all.find('|');
        pick = all.substr(0, bar);
        if (bar == std::string_view::npos) break;
        all.remove_prefix(bar + 1);
    }
    return std::string(pick);
}

const char* room_words(rt::RoomId r) {
    switch (r) {
        case room::GameStart: return "Title screen";
        case room::StatsRoom: return "Statistics";
        case room::HelpRoom: return "Help";
        case room::ClassicRoom: return "Keno table";
        case room::OddsRoom: return "Odds";
        case room::HistoryRoom: return "History";
        default: return "";
    }
}

std::string spot_words(const State& s, int k) {
    std::string out = "spot " + num_text(k);
    // 1 is marked, 2 marked and drawn, 3 drawn without a mark; anything else reads as not marked.
    switch (s.n[k]) {
        case 1: out += ", marked"; break;
        case 2: out += ", marked, hit"; break;
        case 3: out += ", drawn"; break;
        default: out += ", not marked"; break;
    }
    if (s.e[k] == 1) out += ", egg cracked";
    return out;
}

// Buttons whose frame 1 shows that they cannot be pressed.
bool shows_disabled(rt::ObjectId o) {
    // START is not listed: its frames run as an animation, so spoken_name asks start_refused
    // instead.
    switch (o) {
        case obj::BetOne:
        case obj::BetMax:
        case obj::QuickPick:
        case obj::Erase:
        case obj::HistoryClear:
        case obj::OddsLess:
        case obj::OddsMore:
        case obj::OwnGamesLess:
        case obj::OwnGamesMore: return true;
        default: return false;
    }
}

}  // namespace

std::string spoken_name(Keno& g, const rt::Instance& in) {
    const State& s = g.s;
    const rt::ObjectId o = in.object();
    // Relies on the ids of the 80 spots being consecutive; number() then gives the spot from 1 to
    // 80.
    if (o >= obj::Normal1 && o <= obj::Normal80) return spot_words(s, in.number());
    switch (o) {
        case obj::StartRoll: return start_refused(g) ? "START, not available" : "START";
        case obj::AutoPlay: {
            // The cast is chosen by object id alone, so the object table must make an AutoPlay for
            // this id. The same holds for OwnGameRow below.
            const auto& a = static_cast<const AutoPlay&>(in);
            if (a.running())
                return "STOP autoplay, " + num_text(a.left()) + (a.left() == 1 ? " game left" : " games left");
            return auto_play_refused(g) ? "AUTOPLAY, not available" : "AUTOPLAY";
        }
        case obj::AutoGames: return caption_of(in) + " games";
        case obj::AutoStop: return "stop on a win of " + caption_of(in);
        case obj::OpenButtonLong: return s.showcredits == 1 ? "credit shown in coins" : "credit shown in dollars";
        case obj::YesButton:
        case obj::ClearYes: return "YES";
        case obj::NoButton:
        case obj::ClearNo: return "NO";
        case obj::OwnGameRow: {
            OwnGamesList* list = own_games_list(g);
            const OwnGame* og = list ? list->game_on_row(static_cast<const OwnGameRow&>(in).row) : nullptr;
            // Both a missing list and a row without a game end up here as a null pointer.
            if (!og) return "empty row";
            return "game of " + game_time_text(og->time) + ", " + num_text(og->hits) + " of " +
                   num_text(static_cast<double>(og->marks.size())) + " hit, net " + money_text(og->net());
        }
        default: break;
    }
    std::string words = caption_of(in);
    // A sprite without a caption, or an object without a sprite, is still spoken by its object
    // name.
    if (words.empty()) words = std::string(in.name());
    if (shows_disabled(o) && in.frame() == 1) words += ", not available";
    return words;
}

Mirror mirror(Keno& g) {
    const State& s = g.s;
    Mirror m;
    m.room = room_words(g.room());
    if (const rt::Instance* in = g.focused()) m.focus = spoken_name(g, *in);
    const bool table = g.room() == room::ClassicRoom;
    // Coins are spoken only on the table and only while showcredits is 1; in the other rooms the
    // balance is in dollars whatever that setting is.
    m.balance =
        table && s.showcredits == 1 ? "Credit " + num_text(s.credits) + " coins" : "Credit " + money_text(s.credit);
    if (table) m.bet = "Bet " + num_text(s.bet) + (s.bet == 1 ? " coin" : " coins");
    return m;
}

}  // namespace keno
