#pragma once
// Replays a recorded frame with SDL: onto a window's renderer, or into a PNG
// through an offscreen software renderer. The art comes from an ArtProvider,
// so this backend knows nothing of the game's pictures.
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

    // Empty when every font loaded; otherwise why not.
    const std::string& error() const { return error_; }
    void render(const Frame& frame);

private:
    SDL_Texture* sprite_texture(SpriteId s, int frame);
    SDL_Texture* text_texture(FontId font, Color c, const std::string& text, int& w, int& h);
    void draw_text(FontId font, Color c, Align a, double x, double y, const std::string& text);

    SDL_Renderer* renderer_;
    Manifest manifest_;
    ArtProvider art_;
    std::vector<TTF_Font*> fonts_;
    std::string error_;
    std::map<std::string, SDL_Texture*> sprites_;  // by art name and frame
    struct Text {
        SDL_Texture* tex;
        int w, h;
        unsigned long used;
    };
    std::map<std::string, Text> texts_;
    unsigned long frame_no_ = 0;
};

// Renders the frame offscreen and writes it to a PNG file.
bool write_png(const Frame& frame, Manifest manifest, const ArtProvider& art, const std::string& path,
               std::string& why);

}  // namespace rt::sdl
