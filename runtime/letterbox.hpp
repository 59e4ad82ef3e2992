#pragma once
// The room shown in a surface of any size (a window, a canvas, a screen):
// scaled to fit, in its own shape, centred, with bars on the two sides left
// over. The same box maps a point of the surface back to the room, so a touch
// lands where the player sees it.
namespace rt {

struct Letterbox {
    int room_width = 0, room_height = 0;
    // The room's rectangle in surface units, in whole units.
    int x = 0, y = 0, width = 0, height = 0;
    double scale = 0;  // surface units per room unit; 0 when nothing shows
};

// Empty (scale 0) when the surface or the room has no area.
Letterbox letterbox(int room_width, int room_height, int surface_width, int surface_height);

struct RoomPoint {
    double x = 0, y = 0;
    bool inside = false;  // false in the bars, or when nothing shows
};

RoomPoint to_room(const Letterbox& box, double surface_x, double surface_y);

}  // namespace rt
