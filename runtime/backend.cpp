#include "runtime/backend.hpp"

#include "runtime/world.hpp"

namespace rt {

Input touch_at(const Letterbox& box, double surface_x, double surface_y) {
    const RoomPoint p = to_room(box, surface_x, surface_y);
    if (!p.inside) return {};
    return Input{Input::Kind::Touch, p.x, p.y};
}

bool feed(World& world, const Input& input) {
    switch (input.kind) {
        case Input::Kind::Touch: world.touch(input.x, input.y); break;
        case Input::Kind::Back: world.back(); break;
        case Input::Kind::Quit: return false;
        case Input::Kind::None: break;
    }
    return true;
}

}  // namespace rt
