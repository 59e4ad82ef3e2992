#pragma once
// Replays a recorded frame with SDL: onto a window's renderer, or into a PNG
// through an offscreen software renderer. The art comes from an ArtProvider,
// so this backend knows nothing of the game's pictures.
//
// The frame is drawn at the renderer's real pixel size (a high-DPI window
// included): with a logical size of the room set on the renderer, the scale
// is output pixels per room pixel; sprites come from the raster closest above
// that scale and texts are rendered by SDL_ttf at the scaled point size, so
// nothing drawn is a small picture stretched. Each picture is loaded from
// its raster the first time it is drawn, and again only when the scale moves
// to another raster; nothing is painted at run time. Opaque pictures are
// drawn without blending. Rules and
// labels that the background picture already shows are not drawn again.
#include <SDL.h>
#include <SDL_ttf.h>

#include <map>
#include <string>
#include <vector>

#include "runtime/art_feed.hpp"
#include "runtime/canvas.hpp"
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
    void render(const Frame& frame);

    double scale() const { return scale_; }             // output pixels per room pixel
    int raster_scale() const { return raster_scale_; }  // the rasters in use

private:
    struct Sheet {
        SDL_Texture* tex = nullptr;
        int frame_w = 0, frame_h = 0;  // one frame, in the raster's pixels
    };
    struct Text {
        SDL_Texture* tex;
        int w, h;  // in output pixels
        unsigned long used;
    };

    void use_scale(double scale);
    void load_sheets();  // forgets the loaded pictures (another raster)
    void open_fonts();
    TTF_Font* font(FontId id);  // opened at the current scale on first use
    void drop_fonts_and_texts();
    const Sheet* sheet(SpriteId s);
    const Text* text_texture(FontId font, Color c, const std::string& text);
    void draw_text(FontId font, Color c, Align a, double x, double y, const std::string& text);
    void draw_sprite(SpriteId s, int frame, double x, double y);
    bool covers_output(const Frame& frame);  // by an opaque background
    void copy(SDL_Texture* tex, const SDL_Rect* src, int src_w, int src_h, const SDL_FRect& dst);

    SDL_Renderer* renderer_;
    Manifest manifest_;
    ArtProvider art_;
    std::vector<TTF_Font*> fonts_;
    std::vector<bool> font_tried_;
    std::string error_;
    double scale_ = 0;
    int raster_scale_ = 0;
    std::map<std::string, Sheet, std::less<>> sheets_;  // by art name
    std::map<std::string, Text> texts_;
    unsigned long frame_no_ = 0;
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
