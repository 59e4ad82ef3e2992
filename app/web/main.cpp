// The game in the browser: the page (runtime/web/boot.js) boots it once it
// holds the save's lock, then calls in for every animation frame, resize,
// touch and key. With ?script in the address the clock stands still
// and window.keno.script(text) runs keno-script's commands on this game.
#include <emscripten.h>

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/script/commands.hpp"
#include "assets/art_provider.hpp"
#include "assets/manifest.hpp"
#include "assets/sounds.hpp"
#include "core/keno.hpp"
#include "core/theme.hpp"
#include "game/accessible.hpp"
#include "game/game_def.hpp"
#include "runtime/backend.hpp"
#include "runtime/web/local_storage.hpp"
#include "runtime/web/web_audio.hpp"
#include "runtime/web/web_canvas.hpp"
#include "runtime/web/web_platform.hpp"
#include "runtime/whole_number.hpp"

namespace {

class Page {
public:
    Page(bool script_mode, std::optional<std::uint64_t> seed, int platform, keno::Lang lang)
        : script_mode_(script_mode),
          platform_(platform, !script_mode),
          audio_(keno::sound_table()),
          game_(keno::game_def(), rt::Services{storage_, platform_, script_mode ? nullptr : &audio_}),
          canvas_(keno::manifest(), keno::art_provider("assets/", lang), game_.room_width(), game_.room_height()),
          runner_(game_.steps_per_second()) {
        if (seed) game_.random().fix_seed(*seed);
        game_.lang = lang;
        game_.start();
    }

    void frame(double seconds) {
        if (script_mode_) return;
        if (runner_.drive(game_, seconds)) draw();
    }
    void draw(rt::Redraw what = rt::Redraw::Changes) { canvas_.render(game_.frame(), what); }
    void resize(int w, int h) {
        canvas_.resize(w, h);
        draw(rt::Redraw::Whole);
    }
    // The canvas's size, and the pictures of the frame to come asked for,
    // without drawing it yet.
    void ask(int w, int h) {
        canvas_.resize(w, h);
        canvas_.prefetch(game_.frame());
    }
    void pointer(double x, double y) { rt::feed(game_, rt::touch_at(canvas_.box(), x, y)); }
    void back() {
        // The back key never closes the page: on the title screen it does nothing.
        if (!script_mode_ && game_.room() == keno::room::GameStart) return;
        rt::feed(game_, rt::Input{rt::Input::Kind::Back});
    }
    double steps() const { return static_cast<double>(game_.steps()); }
    int room() const { return game_.room(); }
    // The pictures fetched before they are first drawn: first (1) those of
    // the way to the table (the statistics screen and the table in this
    // theme, with the art around them, and the sprites of the objects that
    // the title, the statistics screen and the table place or make, in this
    // theme's looks), then (2) all the others: the pages beyond the help
    // screen, the other themes' looks.
    void prefetch(int phase) {
        const rt::GameDef& def = keno::game_def();
        const std::size_t n = def.sprites.size();
        std::vector<bool> first(n, false);
        const auto mark = [&](rt::SpriteId s, bool on) {
            if (s >= 0 && static_cast<std::size_t>(s) < n) first[static_cast<std::size_t>(s)] = on;
        };
        const auto sprite_of = [&](rt::ObjectId o) { return def.objects[static_cast<std::size_t>(o)].sprite; };
        // Where objects are placed: 1 on the way to the table, 2 elsewhere.
        std::vector<int> placed(def.objects.size(), 0);
        for (std::size_t r = 0; r < def.rooms.size(); ++r) {
            const auto id = static_cast<rt::RoomId>(r);
            const bool way =
                id == keno::room::GameStart || id == keno::room::StatsRoom || id == keno::room::ClassicRoom;
            for (const rt::Placement& p : def.rooms[r].placed)
                placed[static_cast<std::size_t>(p.object)] |= way ? 1 : 2;
        }
        for (std::size_t o = 0; o < def.objects.size(); ++o)
            if (placed[o] != 2) mark(def.objects[o].sprite, true);
        const keno::Theme& now = keno::theme_of(game_.s);
        const auto looks = [&](const keno::Theme& t, bool on) {
            mark(static_cast<keno::Look>(t.payout_box).sprite, on);
            mark(static_cast<keno::Look>(t.crown).sprite, on);
            mark(static_cast<keno::Look>(t.flyer).sprite, on);
            mark(sprite_of(t.cameo), on);
        };
        for (const keno::Theme& t : keno::themes()) {
            if (&t == &now) continue;
            looks(t, false);
            if (t.haunted && !now.haunted) {
                mark(sprite_of(keno::obj::Spider), false);
                mark(sprite_of(keno::obj::Ghosts), false);
            }
        }
        looks(now, true);
        // Drawn in place of an object's own sprite as the table opens:
        // START's look while it refuses a press.
        mark(keno::spr::sStartRollHeld, true);
        const std::size_t theme = static_cast<std::size_t>(now.background - 1);
        for (rt::RoomId r : {keno::room::StatsRoom, keno::room::ClassicRoom}) {
            const auto& backgrounds = def.rooms[static_cast<std::size_t>(r)].backgrounds;
            if (backgrounds.empty()) continue;
            const rt::SpriteId bg = backgrounds[std::min(theme, backgrounds.size() - 1)];
            mark(bg, true);
            // With it, the art it carries on into the bars of a screen of
            // another shape: the table is not whole without it.
            mark(def.sprites[static_cast<std::size_t>(bg)].surround, true);
        }
        std::vector<rt::SpriteId> list;
        for (std::size_t i = 0; i < n; ++i)
            if (first[i] == (phase == 1)) list.push_back(static_cast<rt::SpriteId>(i));
        canvas_.prefetch(list);
    }
    void key(const char* name) {
        rt::Key k{};
        if (name && rt::key_named(name, k)) rt::feed(game_, rt::Input{rt::Input::Kind::Key, 0, 0, k});
    }
    void audio_unlocked() {
        if (!script_mode_) audio_.unlocked();
    }
    // The room in words, one line each: room, focus, balance, bet.
    const std::string& mirror() {
        const keno::Mirror m = keno::mirror(game_);
        result_ = m.room + '\n' + m.focus + '\n' + m.balance + '\n' + m.bet;
        return result_;
    }
    void reduce_motion(bool on) {
        game_.reduce_motion(on);
        draw();
    }
    bool motion_reduced() const { return game_.motion_reduced(); }
    // What the game said since the last call, one line each.
    const std::string& said(bool draws) {
        result_.clear();
        for (const std::string& line : game_.announcements.take(draws)) result_ += line + '\n';
        return result_;
    }
    const std::string& script(const char* text) {
        std::string out, err;
        keno::run_commands(game_, platform_.opened, text ? text : "", out, err, nullptr);
        draw();
        result_ = out + err;
        return result_;
    }

private:
    bool script_mode_;
    rt::web::LocalStorage storage_;
    rt::web::WebPlatform platform_;
    rt::web::WebAudio audio_;
    keno::Keno game_;
    rt::web::WebCanvas canvas_;
    rt::Runner runner_;
    std::string result_;
};

std::unique_ptr<Page> page;
// The language the page asked for before the boot; English until it asks.
keno::Lang language = keno::Lang::En;

}  // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE void keno_boot(int script_mode, const char* seed_text, int platform) {
    std::optional<std::uint64_t> seed;
    if (seed_text && *seed_text) {
        seed = rt::whole_number<std::uint64_t>(seed_text);
    }
    page = std::make_unique<Page>(script_mode != 0, seed, platform, language);
}

// The page's languages, the first the most wanted, separated by commas
// ("de-AT,de,en-US": ?lang=CODE first, then navigator.languages), before
// keno_boot. Returns the code of the one the game plays in ("de"; "en" when
// none of them is ours), the key of the page's own texts in words.json.
EMSCRIPTEN_KEEPALIVE const char* keno_set_language(const char* codes) {
    std::vector<std::string> wanted;
    std::string_view all = codes ? codes : "";
    while (!all.empty()) {
        const auto comma = all.find(',');
        wanted.emplace_back(all.substr(0, comma));
        if (comma == std::string_view::npos) break;
        all.remove_prefix(comma + 1);
    }
    language = keno::pick_lang(wanted);
    static std::string code;
    code = std::string(keno::lang_code(language));
    return code.c_str();
}

EMSCRIPTEN_KEEPALIVE void keno_frame(double seconds) {
    if (page) page->frame(seconds);
}
EMSCRIPTEN_KEEPALIVE void keno_redraw() {
    if (page) page->draw(rt::Redraw::Whole);
}
EMSCRIPTEN_KEEPALIVE void keno_resize(int w, int h) {
    if (page) page->resize(w, h);
}
EMSCRIPTEN_KEEPALIVE void keno_ask(int w, int h) {
    if (page) page->ask(w, h);
}
EMSCRIPTEN_KEEPALIVE void keno_pointer(double x, double y) {
    if (page) page->pointer(x, y);
}
EMSCRIPTEN_KEEPALIVE void keno_back() {
    if (page) page->back();
}
// How many steps the game has run: the page's tests wait on it.
EMSCRIPTEN_KEEPALIVE double keno_steps() { return page ? page->steps() : 0; }
// The room shown: the page's benchmark waits on it.
EMSCRIPTEN_KEEPALIVE int keno_room() { return page ? page->room() : -1; }
EMSCRIPTEN_KEEPALIVE void keno_prefetch(int phase) {
    if (page) page->prefetch(phase);
}
EMSCRIPTEN_KEEPALIVE void keno_key(const char* name) {
    if (page) page->key(name);
}
EMSCRIPTEN_KEEPALIVE void keno_audio_unlocked() {
    if (page) page->audio_unlocked();
}
EMSCRIPTEN_KEEPALIVE const char* keno_a11y_mirror() {
    static const std::string none;
    return page ? page->mirror().c_str() : none.c_str();
}
EMSCRIPTEN_KEEPALIVE const char* keno_a11y_said(int draws) {
    static const std::string none;
    return page ? page->said(draws != 0).c_str() : none.c_str();
}
EMSCRIPTEN_KEEPALIVE void keno_reduce_motion(int on) {
    if (page) page->reduce_motion(on != 0);
}
EMSCRIPTEN_KEEPALIVE int keno_motion_reduced() { return page && page->motion_reduced() ? 1 : 0; }
EMSCRIPTEN_KEEPALIVE const char* keno_script(const char* text) {
    static const std::string none;
    return page ? page->script(text).c_str() : none.c_str();
}

}  // extern "C"
