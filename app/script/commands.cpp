#include "app/script/commands.hpp"

#include <charconv>
#include <istream>
#include <ostream>
#include <sstream>
#include <stdexcept>
#include <vector>

#include "core/keno.hpp"
#include "runtime/backend.hpp"
#include "runtime/ini.hpp"

namespace keno {
namespace {

struct ScriptError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

std::vector<std::string> words(const std::string& line) {
    std::istringstream ss(line);
    std::vector<std::string> w;
    for (std::string t; ss >> t;) w.push_back(t);
    return w;
}

long long to_int(const std::string& s, const char* what) {
    long long v = 0;
    auto r = std::from_chars(s.data(), s.data() + s.size(), v);
    if (r.ec != std::errc() || r.ptr != s.data() + s.size()) throw ScriptError(std::string("bad ") + what + ": " + s);
    return v;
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

class Commands {
public:
    Commands(Keno& game, const std::vector<std::string>& opened, std::ostream& out, const ShotWriter& shot)
        : out_(out), shot_(shot), opened_(opened), game_(game) {}

    void run(const std::vector<std::string>& w);

private:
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
    void arity(const std::vector<std::string>& w, std::size_t lo, std::size_t hi) const {
        if (w.size() - 1 < lo || w.size() - 1 > hi) throw ScriptError("wrong number of arguments to " + w[0]);
    }

    std::ostream& out_;
    const ShotWriter& shot_;
    const std::vector<std::string>& opened_;
    Keno& game_;
};

void Commands::run(const std::vector<std::string>& w) {
    const std::string& c = w[0];
    if (c == "step") {
        arity(w, 0, 1);
        const long long n = w.size() > 1 ? to_int(w[1], "step count") : 1;
        if (n < 0) throw ScriptError("bad step count: " + w[1]);
        for (long long i = 0; i < n; ++i) step_once();
    } else if (c == "press") {
        arity(w, 1, 1);
        const rt::ObjectId id = object(w[1]);
        rt::Instance* in = game_.first_any(id);
        if (!in) throw ScriptError("no instance of " + w[1]);
        if (game_.ended()) throw ScriptError("the program has ended");
        game_.press(*in);
        step_once();
    } else if (c == "touch") {
        arity(w, 2, 2);
        const double x = to_number(w[1], "x"), y = to_number(w[2], "y");
        if (game_.ended()) throw ScriptError("the program has ended");
        game_.touch(x, y);
        step_once();
    } else if (c == "back") {
        arity(w, 0, 0);
        if (game_.ended()) throw ScriptError("the program has ended");
        game_.back();
        step_once();
    } else if (c == "key") {
        arity(w, 1, 1);
        rt::Key k;
        if (!rt::key_named(w[1], k)) throw ScriptError("unknown key: " + w[1]);
        if (game_.ended()) throw ScriptError("the program has ended");
        rt::feed(game_, rt::Input{rt::Input::Kind::Key, 0, 0, k});
        step_once();
    } else if (c == "until") {
        arity(w, 1, 2);
        const auto eq = w[1].find('=');
        if (eq == std::string::npos) throw ScriptError("until needs GLOBAL=VALUE");
        const std::string name = w[1].substr(0, eq);
        const double want = to_number(w[1].substr(eq + 1), "value");
        const long long max = w.size() > 2 ? to_int(w[2], "step limit") : 100000;
        std::vector<Field> fs = fields(game_.s);
        const Field* f = find_field(fs, name);
        if (!f || !f->array.empty()) throw ScriptError("unknown global: " + name);
        for (long long i = 0;; ++i) {
            if (i >= max)
                throw ScriptError(name + " did not become " + w[1].substr(eq + 1) + " within " + std::to_string(max) +
                                  " steps");
            step_once();
            const double v = f->whole ? *f->whole : *f->real;
            if (v == want) break;
        }
    } else if (c == "get") {
        if (w.size() < 2) throw ScriptError("get needs a global");
        std::vector<Field> fs = fields(game_.s);
        for (std::size_t i = 1; i < w.size(); ++i) {
            const Field* f = find_field(fs, w[i]);
            if (!f) throw ScriptError("unknown global: " + w[i]);
            out_ << f->name << '=' << field_text(*f) << '\n';
        }
    } else if (c == "state") {
        arity(w, 0, 0);
        for (const Field& f : fields(game_.s)) out_ << f.name << '=' << field_text(f) << '\n';
    } else if (c == "room") {
        arity(w, 0, 0);
        out_ << "room " << game_.room_name() << '\n';
    } else if (c == "count") {
        arity(w, 1, 1);
        out_ << "count " << w[1] << ' ' << game_.count(object(w[1])) << '\n';
    } else if (c == "frame") {
        arity(w, 1, 1);
        out_ << "frame " << w[1] << ' ' << active(w[1]).frame() << '\n';
    } else if (c == "where") {
        arity(w, 1, 1);
        const rt::Instance& in = active(w[1]);
        out_ << "where " << w[1] << ' ' << rt::exact_number_text(in.x) << ' ' << rt::exact_number_text(in.y) << '\n';
    } else if (c == "sprite") {
        arity(w, 1, 1);
        const rt::Instance& in = active(w[1]);
        out_ << "sprite " << w[1] << ' '
             << (in.sprite() == rt::kNoSprite ? std::string_view("none")
                                              : game_.def().sprites[static_cast<std::size_t>(in.sprite())].name)
             << '\n';
    } else if (c == "visible") {
        arity(w, 1, 1);
        out_ << "visible " << w[1] << ' ' << (active(w[1]).visible ? 1 : 0) << '\n';
    } else if (c == "background") {
        arity(w, 0, 0);
        out_ << "background " << game_.background() << '\n';
    } else if (c == "sounds") {
        arity(w, 0, 0);
        for (rt::SoundId s : game_.sound_clock().take_started())
            out_ << "sound " << game_.def().sounds[static_cast<std::size_t>(s)].name << '\n';
    } else if (c == "playing") {
        arity(w, 0, 0);
        for (rt::SoundId s : game_.sound_clock().playing_now(game_.steps()))
            out_ << "playing " << game_.def().sounds[static_cast<std::size_t>(s)].name << '\n';
    } else if (c == "texts") {
        arity(w, 0, 0);
        for (const rt::DrawCmd& d : game_.frame().cmds)
            if (d.kind == rt::DrawCmd::Kind::Text)
                out_ << "text " << rt::exact_number_text(d.x) << ' ' << rt::exact_number_text(d.y) << ' '
                     << rt::align_name(d.align) << ' ' << d.text << '\n';
    } else if (c == "opened") {
        arity(w, 0, 0);
        for (const std::string& a : opened_) out_ << "opened " << a << '\n';
    } else if (c == "status") {
        arity(w, 0, 0);
        out_ << "status " << (game_.ended() ? "ended" : "running") << '\n';
    } else if (c == "rig") {
        if (w.size() < 2) throw ScriptError("rig needs values");
        for (std::size_t i = 1; i < w.size(); ++i) {
            const long long v = to_int(w[i], "rig value");
            if (v < -1000000 || v > 1000000) throw ScriptError("bad rig value: " + w[i]);
            game_.random().rig(static_cast<int>(v));
        }
    } else if (c == "shot") {
        arity(w, 1, 2);
        const long long scale = w.size() > 2 ? to_int(w[2], "shot scale") : 1;
        if (scale < 1 || scale > 4) throw ScriptError("bad shot scale: " + w[2]);
        std::string why;
        if (!shot_) throw ScriptError("shot needs the window build");
        if (!shot_(game_.frame(), w[1], static_cast<int>(scale), why)) throw ScriptError("shot failed: " + why);
    } else {
        throw ScriptError("unknown command: " + c);
    }
    out_.flush();
}

}  // namespace

int run_commands(Keno& game, const std::vector<std::string>& opened, std::istream& in, std::ostream& out,
                 std::ostream& err, const ShotWriter& shot) {
    Commands c(game, opened, out, shot);
    std::string line;
    for (long line_no = 1; std::getline(in, line); ++line_no) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        const std::vector<std::string> w = words(line);
        if (w.empty() || w[0][0] == '#') continue;
        try {
            c.run(w);
        } catch (const ScriptError& e) {
            out.flush();
            err << "keno-script: line " << line_no << ": " << e.what() << '\n';
            return 2;
        }
    }
    return 0;
}

}  // namespace keno
