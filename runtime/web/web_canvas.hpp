#pragma once
// Replays a recorded frame onto the page's <canvas> with the canvas 2D API:
// the room letterboxed in the canvas at its real pixel size, sprites from
// the game's art, texts in the game's fonts loaded as web fonts. The page
// glue (canvas.js) holds the canvas; this side decides what is drawn where.
//
// The canvas keeps its pixels from one frame to the next, so a frame is
// drawn only where it differs from the last one drawn, by the frame
// difference every backend uses (runtime/frame_diff.hpp): each place is
// cleared and drawn again, clipped to it, with the commands that reach it.
// Pictures land on whole pixels at their own size, so a place drawn again
// is the same, pixel for pixel, as the whole frame drawn anew.
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "runtime/art_feed.hpp"
#include "runtime/canvas.hpp"
#include "runtime/frame_diff.hpp"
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
    // Draws what changed since the frame shown, or with Redraw::Whole the
    // whole frame (after a resize, or once a font or a picture has loaded).
    void render(const Frame& frame, Redraw what = Redraw::Changes);
    // Asks the page for these sprites' pictures at the canvas's scale now,
    // before they are drawn.
    void prefetch(const std::vector<SpriteId>& sprites);
    // The same for every picture this frame draws (the first frame's, while
    // the page waits to draw it).
    void prefetch(const Frame& frame);
    // The canvas pixels the last render drew.
    long long drawn_pixels() const { return drawn_pixels_; }

private:
    int raster_scale() const;           // the rasters drawn from at the canvas's scale
    int image(SpriteId s, int raster);  // the page's image of a sprite's frames; -1 none
    void text(FontId font, Color c, Align a, double x, double y, double centre_in, const std::string& s);
    void draw_sprite(SpriteId s, int f, double x, double y);
    // The background's surround picture in the bars around the room.
    void draw_surround(const Frame& frame);
    void draw(const DrawCmd& c);
    // Where things land, in canvas pixels: all that a command may touch,
    // and where two frames of a sprite differ.
    PixelRect place(const DrawCmd& c);
    PixelRect sprite_box(SpriteId s, double x, double y) const;
    PixelRect text_box(FontId font, Align a, double x, double y, double centre_in, const std::string& s) const;
    std::optional<std::vector<PixelRect>> part(const DrawCmd& was, const DrawCmd& is);

    Manifest manifest_;
    ArtProvider art_;
    int room_width_, room_height_;
    Letterbox box_;
    int page_width_ = 0, page_height_ = 0;  // the canvas, in pixels
    std::map<std::string, int> images_;     // by art name and raster scale
    // Where two frames of a picture differ, by art name, raster, size on
    // the canvas and the two frames.
    std::map<std::string, std::vector<PixelRect>> parts_;
    FrameDiff diff_;
    long long drawn_pixels_ = 0;
};

}  // namespace rt::web
