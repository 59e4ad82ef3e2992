/*
 * Puts the screen into words: the room, the focused object, the balance and the bet, in the
 * language of the game. mirror() gathers them into one Mirror and takes the focused object's words
 * from spoken_name(). That function words spots, START, autoplay and a few other objects from the
 * live state, and falls back on the caption of the sprite's current frame for the rest. Nothing
 * here changes the game's State.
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
std::string caption_of(const rt::Instance& in, Lang l) {
    if (in.sprite() == rt::kNoSprite) return "";
    const SpriteCaption& c = caption(in.sprite());
    // Must come before the string_view is made, which may not be built from a null pointer.
    if (!c.text) return "";
    std::string_view all = c.text, pick = all;
    // The caption holds one part per frame, divided by bars. For "5|10|25" on frame 1 the first
    // pass takes "5" and the second "10". A frame past the last part keeps the last one, so a
    // caption without a bar serves all frames.
    for (int i = 0; i <= in.frame(); ++i) {
        const auto bar = all.find('|');
        pick = all.substr(0, bar);
        if (bar == std::string_view::npos) break;
        all.remove_prefix(bar + 1);
    }
    return std::string(caption_word(l, pick));
}

std::string room_words(rt::RoomId r, Lang l) {
    switch (r) {
        case room::GameStart: return std::string(word(l, W::said_room_title));
        case room::StatsRoom: return std::string(word(l, W::said_room_stats));
        case room::HelpRoom: return std::string(word(l, W::said_room_help));
        case room::ClassicRoom: return std::string(word(l, W::said_room_table));
        case room::OddsRoom: return std::string(word(l, W::said_room_odds));
        case room::HistoryRoom: return std::string(word(l, W::said_room_history));
        default: return "";
    }
}

std::string spot_words(const State& s, int k, Lang l) {
    std::string out = word(l, W::said_spot, {num_text(k)});
    // A spot is counted as marked in states 1 and 2; 3 is a number drawn without a mark, and any
    // other value reads as not marked.
    switch (s.n[k]) {
        case 1: out += word(l, W::said_marked); break;
        case 2: out += word(l, W::said_marked_hit); break;
        case 3: out += word(l, W::said_drawn); break;
        default: out += word(l, W::said_not_marked); break;
    }
    // Added after the spot's own state, and only for a cracked egg; a whole one is not spoken.
    if (s.e[k] == 1) out += word(l, W::said_egg_cracked);
    return out;
}

// Buttons whose frame 1 shows that they cannot be pressed.
bool shows_disabled(rt::ObjectId o) {
    // The buttons are listed by name because frame 1 alone proves nothing: on AutoGames, for one,
    // the frame is the choice.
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
    const Lang l = g.lang;
    const std::string not_available(word(l, W::said_not_available));
    // Relies on the ids from Normal1 to Normal80 being one unbroken range with no other object in
    // it.
    if (o >= obj::Normal1 && o <= obj::Normal80) return spot_words(s, in.number(), l);
    switch (o) {
        case obj::StartRoll: {
            const std::string start(word(l, W::said_start));
            // Asks the rule itself instead of the frame, so START is not among the buttons of
            // shows_disabled.
            return start_refused(g) ? start + not_available : start;
        }
        case obj::AutoPlay: {
            const auto& a = static_cast<const AutoPlay&>(in);
            // Checked before the refusal, because a press during a run stops it, and that works
            // whether or not a new run could begin.
            if (a.running())
                return word(l, a.left() == 1 ? W::said_stop_autoplay_one : W::said_stop_autoplay_many,
                            {num_text(a.left())});
            const std::string autoplay(word(l, W::said_autoplay));
            return auto_play_refused(g) ? autoplay + not_available : autoplay;
        }
        case obj::AutoGames: return word(l, W::said_auto_games, {caption_of(in, l)});
        case obj::AutoStop: return word(l, W::said_auto_stop, {caption_of(in, l)});
        case obj::OpenButtonLong:
            return std::string(word(l, s.showcredits == 1 ? W::said_shown_coins : W::said_shown_dollars));
        case obj::YesButton:
        case obj::ClearYes: return std::string(word(l, W::cap_yes));
        case obj::NoButton:
        case obj::ClearNo: return std::string(word(l, W::cap_no));
        case obj::OwnGameRow: {
            OwnGamesList* list = own_games_list(g);
            // A missing list and a row without a game both end as null and are spoken as an empty
            // row.
            const OwnGame* og = list ? list->game_on_row(static_cast<const OwnGameRow&>(in).row) : nullptr;
            if (!og) return std::string(word(l, W::said_empty_row));
            return word(l, W::said_own_game,
                        {game_time_text(og->time, l), num_text(og->hits),
                         num_text(static_cast<double>(og->marks.size())), money_text(og->net())});
        }
        default: break;
    }
    std::string words = caption_of(in, l);
    // An object whose sprite has no caption is still given words, from its own name.
    if (words.empty()) words = std::string(in.name());
    if (shows_disabled(o) && in.frame() == 1) words += not_available;
    return words;
}

Mirror mirror(Keno& g) {
    const State& s = g.s;
    Mirror m;
    const Lang l = g.lang;
    m.room = room_words(g.room(), l);
    // With nothing focused, focus stays as Mirror sets it up.
    if (const rt::Instance* in = g.focused()) m.focus = spoken_name(g, *in);
    const bool table = g.room() == room::ClassicRoom;
    // Coins are spoken only at the table and only when showcredits is 1; in the other rooms the
    // balance is money whatever that setting says.
    m.balance = table && s.showcredits == 1 ? word(l, W::said_credit_coins, {num_text(s.credits)})
                                            : word(l, W::said_credit, {money_text(s.credit)});
    // The bet is filled in only at the table, with separate wording for a single coin.
    if (table) m.bet = word(l, s.bet == 1 ? W::said_bet_coin : W::said_bet_coins, {num_text(s.bet)});
    return m;
}

}  // namespace keno
