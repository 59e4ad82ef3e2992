/*
 * Translates what a device reports into calls on the world. Surface points and key names are first
 * turned into room coordinates and Key values, which a backend puts in an Input; feed then makes
 * the one matching World call, and its result tells the backend whether to go on.
 */
#include "runtime/backend.hpp"

#include "runtime/world.hpp"

namespace rt {

Input touch_at(const Letterbox& box, double surface_x, double surface_y) {
    const RoomPoint p = to_room(box, surface_x, surface_y);
    if (!p.inside) return {};
    return Input{Input::Kind::Touch, p.x, p.y};
}

// On false, key keeps the value it had. Names match exactly, so "A" or "Enter" is not found.
bool key_named(std::string_view name, Key& key) {
    static constexpr struct {
        std::string_view name;
        Key key;
    } kNames[] = {
        {"space", Key::Space}, {"enter", Key::Enter}, {"escape", Key::Escape}, {"backspace", Key::Backspace},
        {"0", Key::Digit0},    {"1", Key::Digit1},    {"2", Key::Digit2},      {"3", Key::Digit3},
        {"4", Key::Digit4},    {"5", Key::Digit5},    {"6", Key::Digit6},      {"7", Key::Digit7},
        {"8", Key::Digit8},    {"9", Key::Digit9},    {"tab", Key::Tab},       {"shift+tab", Key::BackTab},
        {"up", Key::Up},       {"down", Key::Down},   {"left", Key::Left},     {"right", Key::Right},
        {"shift", Key::Shift}, {"ctrl", Key::Ctrl},   {"alt", Key::Alt},       {"other", Key::Other},
    };
    for (const auto& n : kNames)
        if (n.name == name) {
            key = n.key;
            return true;
        }
    // This relies on the letters being consecutive in Key: "c" becomes LetterA + 2. Digits were
    // already found in the table.
    if (name.size() == 1 && name[0] >= 'a' && name[0] <= 'z') {
        key = static_cast<Key>(static_cast<int>(Key::LetterA) + (name[0] - 'a'));
        return true;
    }
    return false;
}

bool feed(World& world, const Input& input) {
    switch (input.kind) {
        case Input::Kind::Touch: world.touch(input.x, input.y); break;
        case Input::Kind::Back: world.back(); break;
        case Input::Kind::Key: world.key(input.key); break;
        case Input::Kind::Quit: return false;
        // A touch in the bars arrives as None, so it is ignored and the backend keeps running.
        case Input::Kind::None:
        case Input::Kind::Fullscreen: break;
    }
    return true;
}

}  // namespace rt
