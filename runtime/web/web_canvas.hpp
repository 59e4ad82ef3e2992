#pragma once
// Replays a recorded frame onto the page's <canvas> with the canvas 2D API:
// the room letterboxed in the canvas at its real pixel size, sprites from
// the game's art, texts in the game's fonts loaded as web fonts. The page
// glue (web.js) holds the canvas; this side decides what is drawn where.
#include <map>
#include <string>

#include "runtime/art_feed.hpp"
#include "runtime/canvas.hpp"
#include "runtime/letterbox.hpp"
#include "runtime/sprite.hpp"

namespace rt::web {

class WebCanvas {
public:
    WebCanvas(Manifest manifest, ArtProvider art, int room_width, int room_height);
    WebCanvas(const WebCanvas&) = delete;
    WebCanvas& operator=(const WebCanvas&) = delete;

    // The canvas now has this many pixels.
    void resize(int pixel_width, int pixel_height);
    const Letterbox& box() const { return box_; }
    // Draws the frame, unless it is the one already shown (`force` draws it
    // all the same: after a resize, or once the fonts have loaded).
    void render(const Frame& frame, bool force = false);

private:
    int raster_scale() const;           // the rasters drawn from at the canvas's scale
    int image(SpriteId s, int raster);  // the page's image of a sprite's frames; -1 none
    void text(FontId font, Color c, Align a, double x, double y, double centre_in, const std::string& s);

    Manifest manifest_;
    ArtProvider art_;
    int room_width_, room_height_;
    Letterbox box_;
    std::map<std::string, int> images_;  // by art name and raster scale
    Frame last_;
    bool shown_ = false;
};

}  // namespace rt::web
