/*
 * Runs script text on a live game, one command a line, and collects output and errors in strings.
 * run_commands cuts the text into lines and words and hands each line to Commands::run, which
 * finds its row in kCommands, checks the argument count and calls the member through a pointer.
 * The commands that move the game go through step_once, while the reporting ones read the game as
 * it stands. A bad line throws ScriptError, which run_commands turns into a numbered message and
 * status 2.
 */
#include "app/script/commands.hpp"

#include <algorithm>
#include <charconv>
#include <limits>
#include <stdexcept>
#include <string_view>
#include <type_traits>
#include <vector>

#include "core/keno.hpp"
#include "game/accessible.hpp"
#include "runtime/backend.hpp"
#include "runtime/ini.hpp"
#include "runtime/whole_number.hpp"

namespace keno {
namespace {

// Thrown by the parsers and the commands alike, and caught in run_commands. Its text is the part
// after "line L: ", so it needs no prefix of its own.
struct ScriptError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

using Words = std::vector<std::string>;

// The words of a line, parted by white space (as the C locale's isspace).
Words words(std::string_view line) {
    constexpr std::string_view kSpace = " \t\n\v\f\r";
    Words w;
    for (std::size_t at = line.find_first_not_of(kSpace); at != std::string_view::npos;) {
        // The last word may end with the line, where find_first_of gives npos; min turns that into
        // the line's length. For "  step 5", at is 2 and end 6, then at is 7 and end 8, and the
        // search from 8 finds nothing and stops the loop.
        const std::size_t end = std::min(line.find_first_of(kSpace, at), line.size());
        w.emplace_back(line.substr(at, end - at));
        at = line.find_first_not_of(kSpace, end);
    }
    return w;
}

// The commands' output, appended to a string: text, characters and whole
// numbers, as a stream would write them, without the weight of streams and
// locales in the browser's code.
class Out {
public:
    explicit Out(std::string& s) : s_(s) {}
    Out& operator<<(std::string_view v) {
        s_ += v;
        return *this;
    }
    Out& operator<<(char c) {
        s_ += c;
        return *this;
    }
    template <class T>
    requires(std::is_integral_v<T> && !std::is_same_v<T, char> && !std::is_same_v<T, bool>) Out& operator<<(T n) {
        s_ += std::to_string(n);
        return *this;
    }

private:
    std::string& s_;
};

long long to_int(const std::string& s, const char* what) {
    const std::optional<long long> v = rt::whole_number<long long>(s);
    if (!v) throw ScriptError(std::string("bad ") + what + ": " + s);
    return *v;
}

double to_number(const std::string& s, const char* what) {
    double v = 0;
    if (!rt::parse_number(s, v)) throw ScriptError(std::string("bad ") + what + ": " + s);
    return v;
}

std::string field_text(const Field& f) {
    if (f.whole) return rt::exact_number_text(*f.whole);
    if (f.real) return rt::exact_number_text(*f.real);
    std::string out;
    for (std::size_t i = 0; i < f.array.size(); ++i) {
        if (i) out += ',';
        out += rt::exact_number_text(f.array[i]);
    }
    return out;
}

// Binds the game, the opened addresses, the output string and the shot writer for one run_commands
// call. It keeps references only, so all four must outlive it. It must hold no state that a later
// line needs, because the driver calls run_commands anew for each line.
class Commands {
public:
    Commands(Keno& game, const std::vector<std::string>& opened, std::string& out, const ShotWriter& shot)
        : out_(out), shot_(shot), opened_(opened), game_(game) {}

    // Runs one line, split into words (the command's name first).
    void run(const Words& w);

private:
    // One member per command; w[0] is its name and its arguments follow,
    // already counted against the command's row.
    void step(const Words& w);
    void press(const Words& w);
    void touch(const Words& w);
    void back(const Words& w);
    void key(const Words& w);
    void until(const Words& w);
    void get(const Words& w);
    void state(const Words& w);
    void room(const Words& w);
    void count(const Words& w);
    void frame(const Words& w);
    void where(const Words& w);
    void sprite(const Words& w);
    void visible(const Words& w);
    void background(const Words& w);
    void sounds(const Words& w);
    void playing(const Words& w);
    void texts(const Words& w);
    void opened(const Words& w);
    void status(const Words& w);
    void rig(const Words& w);
    void shot(const Words& w);
    void lang(const Words& w);
    void focus(const Words& w);
    void said(const Words& w);
    void mirror(const Words& w);

    struct Command {
        std::string_view name;
        std::size_t min_args, max_args;
        void (Commands::*run)(const Words& w);
    };
    static const Command kCommands[];

    // Each command that moves the game steps it through here and so gets both checks. An error
    // noted by the random source is cleared before it is thrown, since the same game can take more
    // commands in a later call and would otherwise report it again.
    void step_once() {
        if (game_.ended()) throw ScriptError("the program has ended");
        game_.step();
        if (!game_.random().error().empty()) {
            std::string why = game_.random().error();
            game_.random().clear_error();
            throw ScriptError(why);
        }
    }
    rt::ObjectId object(const std::string& name) const {
        const rt::ObjectId id = game_.def().find_object(name);
        if (id >= game_.def().objects.size()) throw ScriptError("unknown object: " + name);
        return id;
    }
    rt::Instance& active(const std::string& name) const {
        rt::Instance* in = game_.first(object(name));
        if (!in) throw ScriptError("no active instance of " + name);
        return *in;
    }

    Out out_;
    const ShotWriter& shot_;
    const std::vector<std::string>& opened_;
    Keno& game_;
};

// Every command, one row each: its name, the least and the most arguments it
// takes (kAny: it checks them itself), and what it does.
constexpr std::size_t kAny = std::numeric_limits<std::size_t>::max();
const Commands::Command Commands::kCommands[] = {
    {"step", 0, 1, &Commands::step},              // step [N]
    {"press", 1, 1, &Commands::press},            // press NAME
    {"touch", 2, 2, &Commands::touch},            // touch X Y
    {"back", 0, 0, &Commands::back},              // back
    {"key", 1, 1, &Commands::key},                // key NAME
    {"until", 1, 2, &Commands::until},            // until GLOBAL=VALUE [MAX]
    {"get", 0, kAny, &Commands::get},             // get NAME...
    {"state", 0, 0, &Commands::state},            // state
    {"room", 0, 0, &Commands::room},              // room
    {"count", 1, 1, &Commands::count},            // count NAME
    {"frame", 1, 1, &Commands::frame},            // frame NAME
    {"where", 1, 1, &Commands::where},            // where NAME
    {"sprite", 1, 1, &Commands::sprite},          // sprite NAME
    {"visible", 1, 1, &Commands::visible},        // visible NAME
    {"background", 0, 0, &Commands::background},  // background
    {"sounds", 0, 0, &Commands::sounds},          // sounds
    {"playing", 0, 0, &Commands::playing},        // playing
    {"texts", 0, 0, &Commands::texts},            // texts
    {"opened", 0, 0, &Commands::opened},          // opened
    {"status", 0, 0, &Commands::status},          // status
    {"rig", 0, kAny, &Commands::rig},             // rig V...
    {"shot", 1, 2, &Commands::shot},              // shot FILE [SCALE]
    {"lang", 1, 1, &Commands::lang},              // lang CODE
    {"focus", 0, 0, &Commands::focus},            // focus
    {"said", 0, 0, &Commands::said},              // said
    {"mirror", 0, 0, &Commands::mirror},          // mirror
};

void Commands::run(const Words& w) {
    for (const Command& c : kCommands) {
        if (c.name != w[0]) continue;
        // w[0] exists because run_commands skips lines without words. Once the count is checked, a
        // member may index w up to its min_args without testing; only optional arguments need a
        // look at w.size().
        const std::size_t args = w.size() - 1;
        if (args < c.min_args || args > c.max_args) throw ScriptError("wrong number of arguments to " + w[0]);
        (this->*c.run)(w);
        return;
    }
    throw ScriptError("unknown command: " + w[0]);
}

void Commands::step(const Words& w) {
    const long long n = w.size() > 1 ? to_int(w[1], "step count") : 1;
    if (n < 0) throw ScriptError("bad step count: " + w[1]);
    for (long long i = 0; i < n; ++i) step_once();
}

void Commands::press(const Words& w) {
    const rt::ObjectId id = object(w[1]);
    rt::Instance* in = game_.first_any(id);
    if (!in) throw ScriptError("no instance of " + w[1]);
    // Asked before the press, though step_once asks too, so that an ended game is left as it was.
    if (game_.ended()) throw ScriptError("the program has ended");
    game_.press(*in);
    step_once();
}

// Like press, back and key, a touch includes one step of its own: `touch 10 20` and then `step 3`
// run four steps in all.
void Commands::touch(const Words& w) {
    const double x = to_number(w[1], "x"), y = to_number(w[2], "y");
    if (game_.ended()) throw ScriptError("the program has ended");
    game_.touch(x, y);
    step_once();
}

void Commands::back(const Words&) {
    if (game_.ended()) throw ScriptError("the program has ended");
    game_.back();
    step_once();
}

void Commands::key(const Words& w) {
    rt::Key k;
    if (!rt::key_named(w[1], k)) throw ScriptError("unknown key: " + w[1]);
    if (game_.ended()) throw ScriptError("the program has ended");
    rt::feed(game_, rt::Input{rt::Input::Kind::Key, 0, 0, k});
    step_once();
}

// Steps first and compares after, so a successful wait takes at least one step even when the
// global already had the value. With a limit of 3 it steps at i = 0, 1 and 2, and if none matched,
// i = 3 throws; a limit of 0 or less throws without a step.
void Commands::until(const Words& w) {
    const auto eq = w[1].find('=');
    if (eq == std::string::npos) throw ScriptError("until needs GLOBAL=VALUE");
    const std::string name = w[1].substr(0, eq);
    const double want = to_number(w[1].substr(eq + 1), "value");
    const long long max = w.size() > 2 ? to_int(w[2], "step limit") : 100000;
    // The list is built once and f is read again after each step, so the loop relies on a Field
    // referring to game_.s and not holding a copy. fs must also stay alive, as f points into it.
    std::vector<Field> fs = fields(game_.s);
    const Field* f = find_field(fs, name);
    if (!f || !f->array.empty()) throw ScriptError("unknown global: " + name);
    for (long long i = 0;; ++i) {
        if (i >= max)
            throw ScriptError(name + " did not become " + w[1].substr(eq + 1) + " within " + std::to_string(max) +
                              " steps");
        step_once();
        // Whole and real values are both compared as doubles, exactly and without tolerance, so a
        // value that jumps past the wanted one does not end the wait.
        const double v = f->whole ? *f->whole : *f->real;
        if (v == want) break;
    }
}

void Commands::get(const Words& w) {
    if (w.size() < 2) throw ScriptError("get needs a global");
    std::vector<Field> fs = fields(game_.s);
    for (std::size_t i = 1; i < w.size(); ++i) {
        const Field* f = find_field(fs, w[i]);
        if (!f) throw ScriptError("unknown global: " + w[i]);
        out_ << f->name << '=' << field_text(*f) << '\n';
    }
}

void Commands::state(const Words&) {
    for (const Field& f : fields(game_.s)) out_ << f.name << '=' << field_text(f) << '\n';
}

void Commands::room(const Words&) { out_ << "room " << game_.room_name() << '\n'; }

// Each command finds what it reports before it prints, so that an error
// leaves no half line on standard output.
void Commands::count(const Words& w) {
    const int n = game_.count(object(w[1]));
    out_ << "count " << w[1] << ' ' << n << '\n';
}

void Commands::frame(const Words& w) {
    const rt::Instance& in = active(w[1]);
    out_ << "frame " << w[1] << ' ' << in.frame() << '\n';
}

void Commands::focus(const Words&) {
    const rt::Instance* in = game_.focused();
    out_ << "focus " << (in ? in->name() : std::string_view("none")) << '\n';
}

void Commands::said(const Words&) {
    for (const std::string& line : game_.announcements.take(true)) out_ << "said " << line << '\n';
}

void Commands::mirror(const Words&) {
    // Qualified, because inside this member the plain name would find Commands::mirror.
    const Mirror m = keno::mirror(game_);
    auto line = [&](const char* what, const std::string& words) {
        out_ << "mirror " << what << (words.empty() ? "" : " ") << words << '\n';
    };
    line("room", m.room);
    line("focus", m.focus);
    line("balance", m.balance);
    line("bet", m.bet);
}

void Commands::where(const Words& w) {
    const rt::Instance& in = active(w[1]);
    out_ << "where " << w[1] << ' ' << rt::exact_number_text(in.x) << ' ' << rt::exact_number_text(in.y) << '\n';
}

void Commands::sprite(const Words& w) {
    const rt::Instance& in = active(w[1]);
    out_ << "sprite " << w[1] << ' '
         << (in.sprite() == rt::kNoSprite ? std::string_view("none")
                                          : game_.def().sprites[static_cast<std::size_t>(in.sprite())].name)
         << '\n';
}

void Commands::visible(const Words& w) {
    const rt::Instance& in = active(w[1]);
    // Written as an int, since Out's number overload shuts out bool: one would convert to the char
    // overload and print as a raw character.
    out_ << "visible " << w[1] << ' ' << (in.visible ? 1 : 0) << '\n';
}

void Commands::background(const Words&) { out_ << "background " << game_.background() << '\n'; }

void Commands::sounds(const Words&) {
    for (rt::SoundId s : game_.sound_clock().take_started())
        out_ << "sound " << game_.def().sounds[static_cast<std::size_t>(s)].name << '\n';
}

void Commands::playing(const Words&) {
    // Reckoned from the game's sound clock at its step count, so it answers even without an audio
    // service, as in the headless launch, which passes null for it.
    for (rt::SoundId s : game_.sound_clock().playing_now(game_.steps()))
        out_ << "playing " << game_.def().sounds[static_cast<std::size_t>(s)].name << '\n';
}

void Commands::texts(const Words&) {
    // Keeps the frame's own order. The text comes last on the line because it may hold spaces, so
    // a reader takes the first fields and then the whole rest.
    for (const rt::DrawCmd& d : game_.frame().cmds)
        if (d.kind == rt::DrawCmd::Kind::Text)
            out_ << "text " << rt::exact_number_text(d.x) << ' ' << rt::exact_number_text(d.y) << ' '
                 << rt::align_name(d.align) << ' ' << d.text << '\n';
}

void Commands::opened(const Words&) {
    for (const std::string& a : opened_) out_ << "opened " << a << '\n';
}

void Commands::status(const Words&) { out_ << "status " << (game_.ended() ? "ended" : "running") << '\n'; }

void Commands::rig(const Words& w) {
    if (w.size() < 2) throw ScriptError("rig needs values");
    for (std::size_t i = 1; i < w.size(); ++i) {
        const long long v = to_int(w[i], "rig value");
        // This range lets the cast to int below lose nothing. Values before a bad one have already
        // been handed over: `rig 5 x` rigs 5 and then fails.
        if (v < -1000000 || v > 1000000) throw ScriptError("bad rig value: " + w[i]);
        game_.random().rig(static_cast<int>(v));
    }
}

// The language of the game's texts from here on (as --lang gives it at start).
void Commands::lang(const Words& w) {
    const std::optional<Lang> l = lang_of(w[1]);
    if (!l) throw ScriptError("unknown language " + w[1] + " (en, es, pt-BR, de, fr or it)");
    game_.lang = *l;
}

void Commands::shot(const Words& w) {
    const long long scale = w.size() > 2 ? to_int(w[2], "shot scale") : 1;
    // w[2] can be named here because the default of 1 passes the test. The cast to int further
    // down relies on this range.
    if (scale < 1 || scale > 4) throw ScriptError("bad shot scale: " + w[2]);
    std::string why;
    // The page in the browser passes no writer, which leaves this std::function empty; calling it
    // would throw std::bad_function_call, which the handler in run_commands does not catch.
    if (!shot_) throw ScriptError("shot needs the window build");
    if (!shot_(game_.frame(), game_.lang, w[1], static_cast<int>(scale), why)) throw ScriptError("shot failed: " + why);
}

}  // namespace

int run_commands(Keno& game, const std::vector<std::string>& opened, std::string_view text, std::string& out,
                 std::string& err, const ShotWriter& shot, long first_line) {
    Commands c(game, opened, out, shot);
    // Blank and comment lines count too, so L matches the script as its writer sees it. The driver
    // passes one line at a time and gives its number as first_line.
    for (long line_no = first_line; !text.empty(); ++line_no) {
        const std::size_t eol = text.find('\n');
        std::string_view line = text.substr(0, eol);
        // The newline goes with its line: for "step 5\nroom", eol is 6 and 7 characters are
        // removed, leaving "room". A last line without a newline takes all that is left, which
        // ends the loop.
        text.remove_prefix(eol == std::string_view::npos ? text.size() : eol + 1);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        const Words w = words(line);
        // A comment needs a line of its own: `room # here` is refused for its two extra arguments.
        // A word is never empty, so w[0][0] exists.
        if (w.empty() || w[0][0] == '#') continue;
        try {
            c.run(w);
        } catch (const ScriptError& e) {
            err += "keno-script: line " + std::to_string(line_no) + ": " + e.what() + '\n';
            return 2;
        }
    }
    return 0;
}

}  // namespace keno
