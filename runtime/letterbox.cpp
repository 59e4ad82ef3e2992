/*
 * Fits a room into a surface with one scale for both axes, then uses that scale and offset to map
 * surface points back.
 */
#include "runtime/letterbox.hpp"

#include <algorithm>
#include <cmath>

namespace rt {

Letterbox letterbox(int room_width, int room_height, int surface_width, int surface_height) {
    Letterbox b;
    b.room_width = room_width;
    b.room_height = room_height;
    if (room_width <= 0 || room_height <= 0 || surface_width <= 0 || surface_height <= 0) return b;
    // A 320x240 room on a 1920x1080 surface takes min(6, 4.5) = 4.5, giving 1440x1080 at x 240, y
    // 0.
    b.scale =
        std::min(static_cast<double>(surface_width) / room_width, static_cast<double>(surface_height) / room_height);
    // The side that fills the surface fills it exactly; the other is rounded
    // down to whole units and centred.
    b.width = std::min(surface_width, static_cast<int>(std::floor(room_width * b.scale + 1e-9)));
    b.height = std::min(surface_height, static_cast<int>(std::floor(room_height * b.scale + 1e-9)));
    b.x = (surface_width - b.width) / 2;
    b.y = (surface_height - b.height) / 2;
    return b;
}

RoomPoint to_room(const Letterbox& box, double surface_x, double surface_y) {
    RoomPoint p;
    if (box.scale <= 0) return p;
    p.x = (surface_x - box.x) / box.scale;
    p.y = (surface_y - box.y) / box.scale;
    // Right and bottom edges are excluded, so x equal to room_width is already outside.
    p.inside = p.x >= 0 && p.x < box.room_width && p.y >= 0 && p.y < box.room_height;
    return p;
}

}  // namespace rt
