#pragma once
// Replays a recorded frame with SDL: onto a window's renderer, or into a PNG
// through an offscreen software renderer. The art comes from an ArtProvider,
// so this backend knows nothing of the game's pictures.
//
// The frame is drawn at the renderer's real pixel size (a high-DPI window
// included): with the room placed in the renderer by its viewport and scale
// (show_in, or a logical size), the scale is output pixels per room pixel.
// Every picture is copied pixel for pixel onto whole output pixels: sprites
// come from the raster closest above the scale, resampled once to the scale
// when it lies between rasters, and texts are rendered by SDL_ttf at the
// scaled point size, so nothing drawn is a small picture stretched. Each
// picture is loaded from its raster the first time it is drawn, and again
// only when the scale changes (while it keeps changing, as a window is
// resized, the pictures at hand are stretched, and made anew once it holds);
// nothing is painted at run time. Opaque
// pictures are drawn without blending. Rules and labels that the background
// picture already shows are not drawn again.
//
// An output that keeps its pixels from one frame to the next (a software
// renderer's window surface) need not be drawn whole: asked for changes
// only, the renderer compares the frame with the last one it drew (the
// frame difference of runtime/frame_diff.hpp) and draws again only the
// places where they differ, which changed() then lists. Since every copy
// lands on whole pixels at its own size, a place drawn again is the same,
// pixel for pixel, as the whole frame drawn anew. A sprite that shows
// another frame changes only where its frames' pixels differ.
#include <SDL.h>
#include <SDL_ttf.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "runtime/art_feed.hpp"
#include "runtime/canvas.hpp"
#include "runtime/frame_diff.hpp"
#include "runtime/sprite.hpp"

namespace rt::sdl {

class FrameRenderer {
public:
    FrameRenderer(SDL_Renderer* renderer, Manifest manifest, ArtProvider art);
    ~FrameRenderer();
    FrameRenderer(const FrameRenderer&) = delete;
    FrameRenderer& operator=(const FrameRenderer&) = delete;

    // Empty when every font and picture loaded; otherwise why not.
    const std::string& error() const { return error_; }
    // Draws the frame. With Redraw::Changes, and the output still showing the
    // last frame this drew at the same place and scale, only what differs
    // from that frame is drawn; otherwise the whole output.
    void render(const Frame& frame, Redraw what = Redraw::Whole);
    // The rectangles of the output that the last render drew, in the
    // renderer's output pixels: the whole output, a few places, or none.
    const std::vector<SDL_Rect>& changed() const { return changed_; }

    double scale() const { return scale_; }             // output pixels per room pixel
    int raster_scale() const { return raster_scale_; }  // the rasters in use
    // Whether pictures made for an earlier scale were stretched to this one
    // (the scale moved, as it does while a window is resized): the next
    // frame drawn at the same scale makes them anew, sharp.
    bool stretched() const { return stretched_; }

private:
    struct Sheet {
        SDL_Texture* tex = nullptr;
        int frame_w = 0, frame_h = 0;  // one frame, in output pixels
        // Which tiles of each frame differ from the first frame's, and the
        // places where two frames differ, inside the frame, by pair.
        std::vector<std::vector<bool>> differs;
        std::map<int, std::vector<PixelRect>> parts;
    };
    struct Text {
        SDL_Texture* tex;
        int w, h;  // in output pixels
        unsigned long used;
    };

    void use_scale(double scale);
    void drop_sheets();  // forgets the loaded pictures (another scale)
    void open_fonts();
    TTF_Font* font(FontId id);  // opened at the current scale on first use
    void drop_fonts_and_texts();
    const Sheet* sheet(SpriteId s);
    // An opaque picture as a texture in the output's own pixel format (a
    // window's, drawn by the software renderer); null when there is none.
    SDL_Texture* texture_like_output(SDL_Surface* solid);
    const Text* text_texture(FontId font, Color c, const std::string& text);

    // Where things land, in output pixels from the room's corner.
    int px(double room) const;
    int scaled(int room_length) const;
    SDL_Rect sprite_place(SpriteId s, double x, double y) const;
    SDL_Rect text_place(const Text& t, Align a, double x, double y) const;
    // The overlay of a sprite's frame and where it lands; null when none.
    const Text* overlay(SpriteId s, int frame, double x, double y, SDL_Rect& at);
    SDL_Rect place(const DrawCmd& c);  // all that the command covers

    void draw(const DrawCmd& c);
    void draw_sprite(SpriteId s, int frame, double x, double y);
    void draw_all(const Frame& frame);
    // The background's surround picture in the bars around the room.
    void draw_surround(const Frame& frame);
    // Where two frames of the same sprite at the same place differ, in
    // output pixels; nothing when that is not known.
    std::optional<std::vector<PixelRect>> part(const DrawCmd& was, const DrawCmd& is);
    bool covers_room(const Frame& frame);    // the room's box, by an opaque background
    bool covers_output(const Frame& frame);  // the whole output, by the same

    SDL_Renderer* renderer_;
    Manifest manifest_;
    ArtProvider art_;
    std::vector<TTF_Font*> fonts_;
    std::vector<bool> font_tried_;
    std::string error_;
    double scale_ = 0;
    int raster_scale_ = 0;
    bool stretched_ = false;
    Uint32 output_format_ = SDL_PIXELFORMAT_UNKNOWN;
    std::map<std::string, Sheet, std::less<>> sheets_;  // by art name
    std::map<std::string, Text> texts_;
    unsigned long frame_no_ = 0;

    SDL_Rect viewport_{};        // the room's box, in output pixels
    int out_w_ = 0, out_h_ = 0;  // the whole output
    double last_scale_ = 0;      // the scale of the frame drawn last
    FrameDiff diff_;
    std::vector<SDL_Rect> changed_;
};

// True when no pixel of the surface lets anything behind it show through,
// so that it is copied without blending: a format without alpha, or every
// pixel's alpha at its full value. False (blend, to be safe) for a null
// surface, a colour key and a palette.
bool opaque(SDL_Surface* surface);

// Renders the frame offscreen at `scale` output pixels per room pixel and
// writes it to a PNG file.
bool write_png(const Frame& frame, Manifest manifest, const ArtProvider& art, const std::string& path, std::string& why,
               int scale = 1);

}  // namespace rt::sdl
