/*
 * Draws a frame through an SDL renderer, touching only the places that changed since the last one
 * where it can. render() takes the scale from the renderer, compares the frame with the one
 * before, and either draws everything or redraws clipped rectangles through the same draw
 * functions. Pictures and texts are turned into textures at the output's own pixel size when first
 * needed and kept in two caches, which a change of scale stretches or empties. Places are worked
 * out in whole output pixels relative to the viewport, and both comparing and drawing use them, so
 * the two agree. write_png() runs the same path over a surface in memory.
 */
#include "runtime/sdl/sdl_canvas.hpp"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace rt::sdl {
namespace {

// Output pixels per room pixel: the renderer's scale (set by the letterbox,
// or by a logical size).
double render_scale(SDL_Renderer* r) {
    float sx = 1, sy = 1;
    SDL_RenderGetScale(r, &sx, &sy);
    // When the two axes differ, the smaller one counts, so that nothing is made larger than the
    // room's rectangle in either direction.
    return std::min(sx, sy);
}

}  // namespace

// Answers true only when that is proved: a null surface, a colour key, a palette or a failed
// conversion counts as not opaque. A format without alpha bits is opaque at once; otherwise the
// pixels of an ARGB copy are read until one is found that is not. The answer decides whether
// blending is turned off, so a wrong true would paint see-through pixels solid.
bool opaque(SDL_Surface* surface) {
    if (!surface || SDL_HasColorKey(surface) || SDL_ISPIXELFORMAT_INDEXED(surface->format->format)) return false;
    if (surface->format->Amask == 0) return true;
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
    if (!argb) return false;
    bool all = SDL_LockSurface(argb) == 0;
    for (int y = 0; all && y < argb->h; ++y) {
        // The pitch is in bytes and may be more than four times the width, so each row is found
        // through it.
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(argb->pixels) +
                                                          static_cast<std::ptrdiff_t>(y) * argb->pitch);
        for (int x = 0; all && x < argb->w; ++x) all = (row[x] >> 24) == 0xff;
    }
    if (argb->locked) SDL_UnlockSurface(argb);
    SDL_FreeSurface(argb);
    return all;
}

FrameRenderer::FrameRenderer(SDL_Renderer* renderer, Manifest manifest, ArtProvider art)
    : renderer_(renderer), manifest_(manifest), art_(std::move(art)) {
    // On failure the constructor leaves before any scale or font is set up, so error() has to be
    // looked at before the object is used.
    if (!TTF_WasInit() && TTF_Init() != 0) {
        error_ = std::string("cannot start the font library: ") + TTF_GetError();
        return;
    }
    use_scale(render_scale(renderer_));
    // A software renderer drawing into a window draws into the window's own
    // pixels; opaque pictures are kept in the same format, so that copying
    // one is copying memory, with no conversion of every pixel.
    SDL_RendererInfo info{};
    // A renderer over a bare surface, as in write_png(), has no window: the format then stays
    // unset and texture_like_output() declines.
    if (SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0)
        if (SDL_Window* window = SDL_RenderGetWindow(renderer_))
            if (SDL_Surface* pixels = SDL_GetWindowSurface(window)) output_format_ = pixels->format->format;
}

// The textures belong to the renderer, so it must still exist here.
FrameRenderer::~FrameRenderer() {
    drop_sheets();
    drop_fonts_and_texts();
}

// Texts go together with the faces because both are made for one scale. Pointers from
// text_texture() and font() are dead after this.
void FrameRenderer::drop_fonts_and_texts() {
    for (auto& [k, t] : texts_) SDL_DestroyTexture(t.tex);
    texts_.clear();
    for (TTF_Font* f : fonts_)
        if (f) TTF_CloseFont(f);
    fonts_.clear();
    font_tried_.clear();
}

void FrameRenderer::use_scale(double scale) {
    // Written this way round so that NaN becomes 1 as well as zero and negative scales.
    if (!(scale > 0)) scale = 1;
    if (std::abs(scale - scale_) < 1e-9) return;
    scale_ = scale;
    const int raster = raster_for(art_, scale);
    // Glyphs are not stretched: a face has a fixed pixel size, so any real change of scale opens
    // the faces anew.
    drop_fonts_and_texts();
    open_fonts();
    if (raster != raster_scale_) {
        raster_scale_ = raster;
        drop_sheets();
        return;
    }
    // Between two scales of the same raster (a window being resized) the
    // pictures made for the last scale are stretched to this one, which is
    // quick; render() makes them again for the scale once it holds.
    for (auto& [k, sh] : sheets_)
        if (sh.tex) SDL_SetTextureScaleMode(sh.tex, SDL_ScaleModeLinear);
    // With no pictures loaded there is nothing to stretch, and the next ones are made for the new
    // scale directly.
    stretched_ = !sheets_.empty();
}

void FrameRenderer::open_fonts() {
    // A face is opened the first time a text asks for it (opening one costs
    // milliseconds, and a screen uses few of them); that the files are there
    // is known now, so that a game without its fonts does not start.
    fonts_.assign(art_.fonts.size(), nullptr);
    font_tried_.assign(art_.fonts.size(), false);
    for (const FontSpec& f : art_.fonts) {
        SDL_RWops* in = SDL_RWFromFile(f.path.c_str(), "rb");
        if (!in) {
            // Only the first problem is kept, here and in the other places that set error_; the
            // loop still goes on.
            if (error_.empty()) error_ = "cannot load the font " + f.path + ": " + SDL_GetError();
            continue;
        }
        SDL_RWclose(in);
    }
}

TTF_Font* FrameRenderer::font(FontId id) {
    if (id >= fonts_.size()) return nullptr;
    if (!font_tried_[id]) {
        // Marked before the attempt, so a face that does not open is tried once per scale and not
        // at every text.
        font_tried_[id] = true;
        const FontSpec& f = art_.fonts[id];
        // A size of 24 at scale 1.5 opens at 36 pixels; the lower bound keeps a tiny scale from
        // asking for size 0.
        const int px = std::max(1, static_cast<int>(std::lround(f.size * scale_)));
        fonts_[id] = TTF_OpenFont(f.path.c_str(), px);
        if (!fonts_[id] && error_.empty()) error_ = "cannot load the font " + f.path + ": " + TTF_GetError();
    }
    return fonts_[id];
}

void FrameRenderer::drop_sheets() {
    for (auto& [k, s] : sheets_) SDL_DestroyTexture(s.tex);
    sheets_.clear();
    // No picture is left that was made for another scale, so the next frame has nothing to remake.
    stretched_ = false;
}

int FrameRenderer::px(double room) const { return static_cast<int>(std::lround(room * scale_)); }

// Never less than one pixel: a length of 1 at scale 0.3 rounds to 0 and would make an empty
// picture.
int FrameRenderer::scaled(int room_length) const { return std::max(1, px(room_length)); }

namespace {

// The frames of a sheet, each resampled from `from` pixels to `to` pixels;
// null when that cannot be done.
SDL_Surface* resample(SDL_Surface* sheet, int frames, SDL_Point from, SDL_Point to) {
    SDL_Surface* src = SDL_ConvertSurfaceFormat(sheet, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_Surface* dst = SDL_CreateRGBSurfaceWithFormat(0, to.x * frames, to.y, 32, SDL_PIXELFORMAT_ARGB8888);
    bool ok = src && dst;
    // Frame by frame, because stretching the whole strip at once would mix the edge of one frame
    // into its neighbour.
    for (int i = 0; ok && i < frames; ++i) {
        const SDL_Rect s{i * from.x, 0, from.x, from.y};
        const SDL_Rect d{i * to.x, 0, to.x, to.y};
        ok = SDL_SoftStretchLinear(src, &s, dst, &d) == 0;
    }
    // SDL_FreeSurface accepts null, so this also serves when one of the two surfaces could not be
    // made. The sheet passed in stays the caller's.
    SDL_FreeSurface(src);
    if (!ok) {
        SDL_FreeSurface(dst);
        return nullptr;
    }
    return dst;
}

// Which tiles of each frame of a sheet differ from its first frame; empty
// when that cannot be read.
constexpr int kTile = 16;
// The frames lie side by side, each w wide. The result has one list per frame, its tiles row by
// row; the first frame's list stays all false. With w = 40 there are 3 columns, so a difference at
// x = 37, y = 20 marks tile 1 * 3 + 2 = 5.
std::vector<std::vector<bool>> frame_differences(SDL_Surface* sheet, int frames, int w, int h) {
    std::vector<std::vector<bool>> tiles;
    if (frames <= 1) return tiles;
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(sheet, SDL_PIXELFORMAT_ARGB8888, 0);
    if (!argb || SDL_LockSurface(argb) != 0 || argb->w < w * frames || argb->h < h) {
        SDL_FreeSurface(argb);
        return tiles;
    }
    // Rounded up, so that the strip left over at the right and bottom edges has tiles too.
    const int columns = (w + kTile - 1) / kTile, rows = (h + kTile - 1) / kTile;
    tiles.assign(static_cast<std::size_t>(frames), std::vector<bool>(static_cast<std::size_t>(columns * rows)));
    for (int y = 0; y < h; ++y) {
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(argb->pixels) +
                                                          static_cast<std::ptrdiff_t>(y) * argb->pitch);
        for (int f = 1; f < frames; ++f)
            for (int x = 0; x < w; ++x)
                if (row[x] != row[f * w + x])
                    tiles[static_cast<std::size_t>(f)][static_cast<std::size_t>((y / kTile) * columns + x / kTile)] =
                        true;
    }
    SDL_UnlockSurface(argb);
    SDL_FreeSurface(argb);
    return tiles;
}

}  // namespace

// Finds the picture in the cache or makes it; null when it has no texture. The key is the art
// name, so sprites that share art share one entry, made with the size of whichever was drawn
// first. The index is not checked here: callers do that before.
const FrameRenderer::Sheet* FrameRenderer::sheet(SpriteId s) {
    const SpriteDef& d = manifest_[static_cast<std::size_t>(s)];
    auto it = sheets_.find(d.art_name());
    if (it == sheets_.end()) {
        // Loaded from its raster the first time it is drawn at this scale,
        // and brought to the scale once, here, when it lies between rasters.
        Sheet sh{nullptr, scaled(d.width), scaled(d.height), {}, {}};
        // The file must hold exactly this: a sprite 100 wide with 4 frames at raster 2 needs a
        // picture 800 pixels wide. Another size would cut frames in the wrong places, so it is
        // refused.
        const int raster_w = d.width * raster_scale_, raster_h = d.height * raster_scale_;
        const std::string path = art_.sheet ? art_.sheet(s, raster_scale_) : std::string();
        SDL_Surface* surf = path.empty() ? nullptr : IMG_Load(path.c_str());
        if (!surf) {
            if (error_.empty()) error_ = "cannot load the picture " + path + ": " + IMG_GetError();
        } else if (surf->w != raster_w * d.frames || surf->h != raster_h) {
            if (error_.empty())
                error_ = "the picture " + path + " is " + std::to_string(surf->w) + " x " + std::to_string(surf->h) +
                         ", not " + std::to_string(d.frames) + " frames of " + std::to_string(raster_w) + " x " +
                         std::to_string(raster_h);
        } else {
            if (sh.frame_w != raster_w || sh.frame_h != raster_h) {
                SDL_Surface* fitted = resample(surf, d.frames, {raster_w, raster_h}, {sh.frame_w, sh.frame_h});
                SDL_FreeSurface(surf);
                surf = fitted;
                if (!surf && error_.empty()) error_ = "cannot scale the picture " + path + ": " + SDL_GetError();
            }
            // Taken after the resampling, because part() needs the tiles in output pixels and
            // resampling can spread a difference to nearby pixels.
            if (surf) sh.differs = frame_differences(surf, d.frames, sh.frame_w, sh.frame_h);
            const bool solid = surf && opaque(surf);
            if (solid) sh.tex = texture_like_output(surf);
            // The general way, for pictures with alpha and for solid ones that could not be kept
            // in the window's format.
            if (surf && !sh.tex) sh.tex = SDL_CreateTextureFromSurface(renderer_, surf);
            if (sh.tex) {
                // covers_room() reads this mode back to learn whether a picture is opaque.
                SDL_SetTextureBlendMode(sh.tex, solid ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
                SDL_SetTextureScaleMode(sh.tex, SDL_ScaleModeNearest);
            }
        }
        if (surf) SDL_FreeSurface(surf);
        // Stored even without a texture, so that a picture that failed is not read from disk again
        // at every draw.
        it = sheets_.emplace(std::string(d.art_name()), sh).first;
    }
    return it->second.tex ? &it->second : nullptr;
}

// Makes a texture in the window's pixel format, or null when that format is unknown, has alpha or
// a palette, or is not four bytes wide. Null is no error: sheet() then takes the general way. The
// surface stays the caller's.
SDL_Texture* FrameRenderer::texture_like_output(SDL_Surface* solid) {
    if (output_format_ == SDL_PIXELFORMAT_UNKNOWN || SDL_ISPIXELFORMAT_ALPHA(output_format_) ||
        SDL_ISPIXELFORMAT_INDEXED(output_format_) || SDL_BYTESPERPIXEL(output_format_) != 4)
        return nullptr;
    SDL_Surface* same = SDL_ConvertSurfaceFormat(solid, output_format_, 0);
    if (!same) return nullptr;
    SDL_Texture* tex = SDL_CreateTexture(renderer_, output_format_, SDL_TEXTUREACCESS_STATIC, same->w, same->h);
    if (tex && SDL_UpdateTexture(tex, nullptr, same->pixels, same->pitch) != 0) {
        SDL_DestroyTexture(tex);
        tex = nullptr;
    }
    SDL_FreeSurface(same);
    return tex;
}

const FrameRenderer::Text* FrameRenderer::text_texture(FontId font, Color c, const std::string& text) {
    if (text.empty()) return nullptr;
    // Font, colour and text make the key, such as "1:255,0,0,255:Hi". The text comes last, so
    // colons and commas in it cannot be confused with the separators.
    std::string key = std::to_string(font) + ':' + std::to_string(c.r) + ',' + std::to_string(c.g) + ',' +
                      std::to_string(c.b) + ',' + std::to_string(c.a) + ':' + text;
    if (auto it = texts_.find(key); it != texts_.end()) {
        // Measuring a text through place() counts as use too, so a text in the current frame stays
        // even when it is not redrawn.
        it->second.used = frame_no_;
        return &it->second;
    }
    // At frame 10 a text last used in frame 7 goes and one from frame 8 stays. Texts of the
    // current frame are therefore never dropped while it is being drawn, and the cache may exceed
    // 600 when they are all recent.
    if (texts_.size() > 600) {  // forget texts not drawn lately
        for (auto it = texts_.begin(); it != texts_.end();) {
            if (it->second.used + 2 < frame_no_) {
                SDL_DestroyTexture(it->second.tex);
                it = texts_.erase(it);
            } else {
                ++it;
            }
        }
    }
    TTF_Font* face = this->font(font);
    if (!face) return nullptr;
    SDL_Surface* surf = TTF_RenderUTF8_Blended(face, text.c_str(), SDL_Color{c.r, c.g, c.b, c.a});
    if (!surf) return nullptr;
    SDL_Texture* tex = SDL_CreateTextureFromSurface(renderer_, surf);
    const int w = surf->w, h = surf->h;
    SDL_FreeSurface(surf);
    if (!tex) return nullptr;
    SDL_SetTextureScaleMode(tex, SDL_ScaleModeNearest);
    // Only a success is stored; a text that could not be made is tried again the next time.
    return &(texts_[key] = Text{tex, w, h, frame_no_});
}

SDL_Rect FrameRenderer::sprite_place(SpriteId s, double x, double y) const {
    const SpriteDef& d = manifest_[static_cast<std::size_t>(s)];
    // Position and size are rounded apart, so a sprite keeps its size wherever it moves. At scale
    // 1.5, x = 10 with origin 4 and width 33 gives left 9 and width 50.
    return SDL_Rect{px(x - d.origin_x), px(y - d.origin_y), scaled(d.width), scaled(d.height)};
}

SDL_Rect FrameRenderer::text_place(const Text& t, Align a, double x, double y) const {
    // The text's own pixels on whole output pixels, so the glyphs stay as
    // sharp as SDL_ttf made them.
    const double w = t.w / scale_;
    double left = x;
    if (a == Align::Center) left = x - w / 2.0;
    if (a == Align::Right) left = x - w;
    return SDL_Rect{px(left), px(y), t.w, t.h};
}

// Finds the caption that goes over a sprite's frame and where it belongs. On null, `at` is left as
// it was.
const FrameRenderer::Text* FrameRenderer::overlay(SpriteId s, int f, double x, double y, SDL_Rect& at) {
    if (!art_.overlay) return nullptr;
    const auto o = art_.overlay(s, f);
    if (!o) return nullptr;
    const Text* t = text_texture(o->font, o->color, o->text);
    if (!t) return nullptr;
    const CaptionPlace p = caption_place(manifest_[static_cast<std::size_t>(s)], *o, x, y);
    // Within a band the text is centred by height: top 20, band 40 and a text 30 pixels high at
    // scale 1.5 (20 units) give 30.
    const double ty = p.band > 0 ? p.top + (p.band - t->h / scale_) / 2.0 : p.top;
    at = text_place(*t, Align::Center, p.centre_x, ty);
    return t;
}

// The rectangle a command covers, relative to the viewport; empty when it shows nothing. It must
// take in everything draw() paints for the command, or a partial redraw would leave remains
// behind.
SDL_Rect FrameRenderer::place(const DrawCmd& c) {
    switch (c.kind) {
        case DrawCmd::Kind::Sprite: {
            if (c.sprite < 0 || static_cast<std::size_t>(c.sprite) >= manifest_.size()) return {};
            SDL_Rect r = sprite_place(c.sprite, c.x, c.y), text{};
            // A caption may reach beyond its sprite, so the place spans both.
            if (overlay(c.sprite, c.frame, c.x, c.y, text)) SDL_UnionRect(&r, &text, &r);
            return r;
        }
        case DrawCmd::Kind::Rect: {
            // Both edges are rounded, not the width, so rectangles that share an edge in the room
            // neither overlap nor leave a gap. From 10 to 33 at scale 1.5 is 15 to 50, width 35.
            const int x = px(c.x), y = px(c.y);
            return SDL_Rect{x, y, px(c.x2) - x, px(c.y2) - y};
        }
        case DrawCmd::Kind::Text: {
            const Text* t = text_texture(c.font, c.color, c.text);
            return t ? text_place(*t, c.align, c.x, c.y) : SDL_Rect{};
        }
    }
    return {};
}

void FrameRenderer::draw_sprite(SpriteId s, int f, double x, double y) {
    if (s < 0 || static_cast<std::size_t>(s) >= manifest_.size()) return;
    const SpriteDef& def = manifest_[static_cast<std::size_t>(s)];
    if (const Sheet* sh = sheet(s)) {
        // Any frame number is wrapped into range: with 4 frames, 5 shows frame 1 and -1 shows
        // frame 3. A sprite with no frames avoids the division by zero.
        const int frame = def.frames > 0 ? ((f % def.frames) + def.frames) % def.frames : 0;
        const SDL_Rect src{frame * sh->frame_w, 0, sh->frame_w, sh->frame_h};
        // The source is in the sheet's pixels and the target in those of the current scale; while
        // the sheet is still one for an earlier scale, this copy does the stretching.
        const SDL_Rect dst = sprite_place(s, x, y);
        SDL_RenderCopy(renderer_, sh->tex, &src, &dst);
    }
    SDL_Rect at{};
    if (const Text* t = overlay(s, f, x, y, at)) SDL_RenderCopy(renderer_, t->tex, nullptr, &at);
}

void FrameRenderer::draw(const DrawCmd& c) {
    // render() gives such a command an empty place, in step with its not being drawn here.
    if (c.in_picture) return;
    switch (c.kind) {
        case DrawCmd::Kind::Sprite: draw_sprite(c.sprite, c.frame, c.x, c.y); break;
        case DrawCmd::Kind::Rect: {
            SDL_SetRenderDrawBlendMode(renderer_, c.color.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
            SDL_SetRenderDrawColor(renderer_, c.color.r, c.color.g, c.color.b, c.color.a);
            const SDL_Rect r = place(c);
            SDL_RenderFillRect(renderer_, &r);
            break;
        }
        case DrawCmd::Kind::Text: {
            if (const Text* t = text_texture(c.font, c.color, c.text)) {
                const SDL_Rect at = text_place(*t, c.align, c.x, c.y);
                SDL_RenderCopy(renderer_, t->tex, nullptr, &at);
            }
            break;
        }
    }
}

// True only when the background hides every pixel of the viewport, which lets callers skip
// painting black beneath it. It must be opaque, start at the room's corner and be at least as
// large as the room.
bool FrameRenderer::covers_room(const Frame& frame) {
    if (frame.background < 0 || static_cast<std::size_t>(frame.background) >= manifest_.size()) return false;
    const SpriteDef& d = manifest_[static_cast<std::size_t>(frame.background)];
    if (d.origin_x != 0 || d.origin_y != 0 || d.width < frame.width || d.height < frame.height) return false;
    const Sheet* sh = sheet(frame.background);
    SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
    if (!sh || SDL_GetTextureBlendMode(sh->tex, &blend) != 0 || blend != SDL_BLENDMODE_NONE) return false;
    // Checked again in pixels, since rounding could leave the picture a pixel short of the
    // viewport although it is large enough in room units.
    const SDL_Rect at = sprite_place(frame.background, 0, 0);
    return at.x <= 0 && at.y <= 0 && at.x + at.w >= viewport_.w && at.y + at.h >= viewport_.h;
}

bool FrameRenderer::covers_output(const Frame& frame) {
    if (!covers_room(frame)) return false;
    // The room fills the output (no bars), and the picture the room.
    const SDL_Rect at = sprite_place(frame.background, 0, 0);
    return viewport_.x + at.x <= 0 && viewport_.y + at.y <= 0 && viewport_.x + at.x + at.w >= out_w_ &&
           viewport_.y + at.y + at.h >= out_h_;
}

// Paints the sprite that the background names as its surround into the bars. The room is drawn
// afterwards and covers the middle.
void FrameRenderer::draw_surround(const Frame& frame) {
    if (frame.background < 0 || static_cast<std::size_t>(frame.background) >= manifest_.size()) return;
    const SpriteId s = manifest_[static_cast<std::size_t>(frame.background)].surround;
    if (s < 0 || static_cast<std::size_t>(s) >= manifest_.size()) return;
    const SpriteDef& d = manifest_[static_cast<std::size_t>(s)];
    const Sheet* sh = sheet(s);
    if (!sh) return;
    // Outside the room's viewport, in the whole output's pixels.
    const SDL_Rect src{0, 0, sh->frame_w, sh->frame_h};
    const SDL_Rect dst{viewport_.x + px(-d.origin_x * kSurroundScale), viewport_.y + px(-d.origin_y * kSurroundScale),
                       scaled(d.width * kSurroundScale), scaled(d.height * kSurroundScale)};
    // The picture was made for its plain size and is stretched here by kSurroundScale, so it is
    // smoothed.
    SDL_SetTextureScaleMode(sh->tex, SDL_ScaleModeLinear);
    // The room's viewport would clip away the bars, so the whole output is opened for this one
    // copy and the viewport put back for the rest.
    SDL_RenderSetViewport(renderer_, nullptr);
    SDL_RenderCopy(renderer_, sh->tex, &src, &dst);
    SDL_RenderSetViewport(renderer_, &viewport_);
}

void FrameRenderer::draw_all(const Frame& frame) {
    // An opaque background that fills the whole output leaves nothing of
    // the clear to see (no bars around the room), so the clear is skipped.
    if (!covers_output(frame)) {
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
        SDL_RenderClear(renderer_);
        draw_surround(frame);
    }
    if (frame.background != kNoSprite) draw_sprite(frame.background, 0, 0, 0);
    for (const DrawCmd& c : frame.cmds) draw(c);
}

// Where two frames of one sprite differ, in output pixels; nullopt means that the whole place has
// to be redrawn. Sprite and position are read from `is` alone, so both commands must show the same
// sprite at the same place.
std::optional<std::vector<PixelRect>> FrameRenderer::part(const DrawCmd& was, const DrawCmd& is) {
    if (is.sprite < 0 || static_cast<std::size_t>(is.sprite) >= manifest_.size()) return std::nullopt;
    const SpriteDef& d = manifest_[static_cast<std::size_t>(is.sprite)];
    if (d.frames <= 1) return std::nullopt;
    // A caption that is not the same over both frames changes as a whole.
    if (!same_caption(art_, is.sprite, was.frame, is.frame)) return std::nullopt;
    if (!sheet(is.sprite)) return std::nullopt;
    // The call above made the entry, so it is found; it is fetched again because the parts are
    // stored in it.
    Sheet& sh = sheets_.find(d.art_name())->second;
    if (sh.differs.size() != static_cast<std::size_t>(d.frames)) return std::nullopt;
    const int fa = ((was.frame % d.frames) + d.frames) % d.frames, fb = ((is.frame % d.frames) + d.frames) % d.frames;
    // The order of the two frames does not matter: of 4 frames, 1 to 3 and 3 to 1 both give 1 * 4
    // + 3 = 7 and share one list.
    const int key = std::min(fa, fb) * d.frames + std::max(fa, fb);
    auto it = sh.parts.find(key);
    if (it == sh.parts.end()) {
        // A pixel that differs between two frames differs from the first
        // frame in one of them at least.
        std::vector<bool> on = sh.differs[static_cast<std::size_t>(fa)];
        const std::vector<bool>& other = sh.differs[static_cast<std::size_t>(fb)];
        // This may mark a tile that is equal in both frames, when both differ from the first one;
        // that redraws too much, never too little.
        for (std::size_t i = 0; i < on.size(); ++i) on[i] = on[i] || other[i];
        it = sh.parts.emplace(key, tile_places(on, (sh.frame_w + kTile - 1) / kTile, kTile, sh.frame_w, sh.frame_h))
                 .first;
    }
    const SDL_Rect at = sprite_place(is.sprite, is.x, is.y);
    std::vector<PixelRect> out = it->second;
    // The stored places are relative to the frame, so one list serves the sprite wherever it
    // stands.
    for (PixelRect& r : out) r = PixelRect{viewport_.x + at.x + r.x, viewport_.y + at.y + r.y, r.w, r.h};
    return out;
}

void FrameRenderer::render(const Frame& frame, Redraw what) {
    ++frame_no_;
    // Drawn in output pixels: the viewport stays where the scale put it.
    float sx = 1, sy = 1;
    SDL_RenderGetScale(renderer_, &sx, &sy);
    // This comes before any drawing or measuring, because it can drop textures and faces that
    // later steps would otherwise still point to.
    use_scale(std::min(sx, sy));
    // Pictures stretched while the scale moved are made anew once it has
    // held for a frame.
    const bool remade = stretched_ && std::abs(scale_ - last_scale_) < 1e-12;
    if (remade) drop_sheets();
    // The scale is set to 1 before the viewport is read, because SDL reports the viewport divided
    // by the current scale.
    SDL_RenderSetScale(renderer_, 1, 1);
    SDL_RenderGetViewport(renderer_, &viewport_);
    if (SDL_GetRendererOutputSize(renderer_, &out_w_, &out_h_) != 0) out_w_ = out_h_ = 0;

    // The last frame is no guide when stretched or remade pictures change pixels that no command
    // accounts for. Stretched sheets also keep their parts in pixels of another scale.
    if (what == Redraw::Whole || stretched_ || remade) diff_.forget();
    const PixelRect output{viewport_.x, viewport_.y, viewport_.w, viewport_.h};
    const auto place_of = [&](const DrawCmd& c) {
        if (c.in_picture) return PixelRect{};
        const SDL_Rect r = place(c);
        return PixelRect{r.x + viewport_.x, r.y + viewport_.y, r.w, r.h};
    };
    const auto part_of = [&](const DrawCmd& was, const DrawCmd& is) { return part(was, is); };

    changed_.clear();
    if (diff_.compare(frame, output, scale_, place_of, part_of)) {
        const std::vector<PixelRect>& at = diff_.command_places();
        // The places lie in the room, which an opaque background covers
        // whole: then nothing of a clear would show.
        const bool room_covered = covers_room(frame);
        for (const PixelRect& p : diff_.places()) {
            // The places count from the output's corner, while SDL takes clip rectangles relative
            // to the viewport.
            const SDL_Rect r{p.x - viewport_.x, p.y - viewport_.y, p.w, p.h};
            SDL_RenderSetClipRect(renderer_, &r);
            // SDL_RenderClear ignores the clip rectangle and would wipe the whole output, so black
            // is filled into this place alone.
            if (!room_covered) {
                SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
                SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
                SDL_RenderFillRect(renderer_, &r);
            }
            if (frame.background != kNoSprite) draw_sprite(frame.background, 0, 0, 0);
            // Commands keep their order, so what overlaps is stacked as in a full draw; the clip
            // keeps them from painting over the rest.
            for (std::size_t i = 0; i < frame.cmds.size(); ++i)
                if (overlap(at[i], p)) draw(frame.cmds[i]);
            changed_.push_back(SDL_Rect{p.x, p.y, p.w, p.h});
        }
        SDL_RenderSetClipRect(renderer_, nullptr);
    } else {
        draw_all(frame);
        changed_.push_back(SDL_Rect{0, 0, out_w_, out_h_});
    }
    // The caller's scale is put back; the next render() reads it from the renderer again.
    SDL_RenderSetScale(renderer_, sx, sy);
    last_scale_ = scale_;
}

bool write_png(const Frame& frame, Manifest manifest, const ArtProvider& art, const std::string& path, std::string& why,
               int scale) {
    scale = std::max(1, scale);
    SDL_Surface* surf =
        SDL_CreateRGBSurfaceWithFormat(0, frame.width * scale, frame.height * scale, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surf) {
        why = SDL_GetError();
        return false;
    }
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(surf);
    if (!r) {
        why = SDL_GetError();
        SDL_FreeSurface(surf);
        return false;
    }
    // This sets the renderer's scale, which FrameRenderer reads: a 320 x 240 frame at scale 2
    // fills 640 x 480 pixels.
    SDL_RenderSetLogicalSize(r, frame.width, frame.height);
    bool ok = true;
    {
        // Lives in a block of its own, so that its textures are gone before the renderer is
        // destroyed.
        FrameRenderer fr(r, manifest, art);
        if (!fr.error().empty()) {
            why = fr.error();
            ok = false;
        } else {
            fr.render(frame);
            // SDL may hold drawing back in a batch; presenting makes sure that it has reached the
            // surface before it is saved.
            SDL_RenderPresent(r);
        }
    }
    SDL_DestroyRenderer(r);
    if (ok && IMG_SavePNG(surf, path.c_str()) != 0) {
        why = IMG_GetError();
        ok = false;
    }
    // Freed last, since the renderer draws into this surface and the PNG is written from it.
    SDL_FreeSurface(surf);
    return ok;
}

}  // namespace rt::sdl
