/*
 * Plays a text script as SDL input. load parses the whole script into lines_ first; then each call
 * of next takes one line, queues its key or click events, and tells the caller how many steps to
 * run. Touches stay in room coordinates until they are played, so they follow the letterbox passed
 * at that moment.
 */
#include "runtime/sdl/sdl_script.hpp"

#include <charconv>
#include <istream>
#include <sstream>

namespace rt::sdl {
namespace {

// The whole word must be used up: "3x" stops at the x and is refused, as is an empty word.
bool number(const std::string& s, double& out) {
    auto r = std::from_chars(s.data(), s.data() + s.size(), out);
    return r.ec == std::errc() && r.ptr == s.data() + s.size();
}

bool key_code(const std::string& name, SDL_Keycode& sym, Uint16& mod) {
    mod = KMOD_NONE;
    if (name.size() == 1 && name[0] >= '0' && name[0] <= '9') {
        sym = SDLK_0 + (name[0] - '0');
        return true;
    }
    if (name.size() == 1 && name[0] >= 'a' && name[0] <= 'z') {
        sym = SDLK_a + (name[0] - 'a');
        return true;
    }
    static constexpr struct {
        const char* name;
        SDL_Keycode sym;
        Uint16 mod;
    } kKeys[] = {
        {"space", SDLK_SPACE, KMOD_NONE},   {"enter", SDLK_RETURN, KMOD_NONE},
        {"escape", SDLK_ESCAPE, KMOD_NONE}, {"backspace", SDLK_BACKSPACE, KMOD_NONE},
        {"f11", SDLK_F11, KMOD_NONE},       {"alt+enter", SDLK_RETURN, KMOD_LALT},
        {"tab", SDLK_TAB, KMOD_NONE},       {"shift+tab", SDLK_TAB, KMOD_LSHIFT},
        {"up", SDLK_UP, KMOD_NONE},         {"down", SDLK_DOWN, KMOD_NONE},
        {"left", SDLK_LEFT, KMOD_NONE},     {"right", SDLK_RIGHT, KMOD_NONE},
        {"shift", SDLK_LSHIFT, KMOD_NONE},  {"ctrl", SDLK_LCTRL, KMOD_NONE},
        {"alt", SDLK_LALT, KMOD_NONE},
    };
    for (const auto& k : kKeys)
        if (name == k.name) {
            sym = k.sym;
            mod = k.mod;
            return true;
        }
    return false;
}

// Pushed events leave SDL's own keyboard state alone, so the modifier can be seen only in the
// event's keysym, not through SDL_GetModState.
void push_key(SDL_Keycode sym, Uint16 mod) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.state = SDL_PRESSED;
    e.key.keysym.sym = sym;
    e.key.keysym.mod = mod;
    SDL_PushEvent(&e);
    e.type = SDL_KEYUP;
    e.key.state = SDL_RELEASED;
    SDL_PushEvent(&e);
}

void push_click(int x, int y) {
    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = SDL_PRESSED;
    e.button.clicks = 1;
    e.button.x = x;
    e.button.y = y;
    SDL_PushEvent(&e);
    e.type = SDL_MOUSEBUTTONUP;
    e.button.state = SDL_RELEASED;
    SDL_PushEvent(&e);
}

}  // namespace

// On failure lines_ still holds the lines before the bad one.
bool ScriptedInput::load(std::istream& in, std::string& why) {
    lines_.clear();
    at_ = 0;
    int number_of_line = 0;
    for (std::string text; std::getline(in, text);) {
        ++number_of_line;
        std::istringstream ss(text);
        std::vector<std::string> w;
        for (std::string t; ss >> t;) w.push_back(t);
        // Blank lines and # lines are skipped after being counted, so the number in an error
        // matches the script's text.
        if (w.empty() || w[0][0] == '#') continue;
        auto bad = [&](const std::string& what) {
            why = "line " + std::to_string(number_of_line) + ": " + what;
            return false;
        };
        Line l;
        if (w[0] == "step" && w.size() <= 2) {
            double n = 1;
            // A fraction does not survive the round trip through long long: 1.5 becomes 1 and is
            // refused. Zero is accepted.
            if (w.size() == 2 && (!number(w[1], n) || n < 0 || n != static_cast<double>(static_cast<long long>(n))))
                return bad("bad step count: " + w[1]);
            l.steps = static_cast<long long>(n);
        } else if (w[0] == "touch" && w.size() == 3) {
            l.kind = Line::Kind::Touch;
            if (!number(w[1], l.x) || !number(w[2], l.y)) return bad("bad point: " + w[1] + " " + w[2]);
        } else if (w[0] == "key" && w.size() == 2) {
            l.kind = Line::Kind::Key;
            if (!key_code(w[1], l.sym, l.mod)) return bad("unknown key: " + w[1]);
        } else if (w[0] == "back" && w.size() == 1) {
            l.kind = Line::Kind::Key;
            l.sym = SDLK_ESCAPE;
        } else {
            return bad("not a command: " + text);
        }
        lines_.push_back(l);
    }
    return true;
}

bool ScriptedInput::next(const Letterbox& box, long long& steps) {
    if (at_ >= lines_.size()) return false;
    const Line& l = lines_[at_++];
    // A key or touch counts as one step. At the script's end steps is left as it was.
    steps = l.kind == Line::Kind::Step ? l.steps : 1;
    if (l.kind == Line::Kind::Key) push_key(l.sym, l.mod);
    // Adding 0.5 aims at the middle of the room pixel: with box.x 10 and scale 3, x 4 gives 10 +
    // 4.5 * 3 = 23.5, cut to 23, the centre of pixels 22 to 24.
    if (l.kind == Line::Kind::Touch)
        push_click(static_cast<int>(box.x + (l.x + 0.5) * box.scale),
                   static_cast<int>(box.y + (l.y + 0.5) * box.scale));
    return true;
}

}  // namespace rt::sdl
