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
    return std::min(sx, sy);
}

}  // namespace

bool opaque(SDL_Surface* surface) {
    if (!surface || SDL_HasColorKey(surface) || SDL_ISPIXELFORMAT_INDEXED(surface->format->format)) return false;
    if (surface->format->Amask == 0) return true;
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
    if (!argb) return false;
    bool all = SDL_LockSurface(argb) == 0;
    for (int y = 0; all && y < argb->h; ++y) {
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
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    if (!TTF_WasInit() && TTF_Init() != 0) {
        error_ = std::string("cannot start the font library: ") + TTF_GetError();
        return;
    }
    use_scale(render_scale(renderer_));
}

FrameRenderer::~FrameRenderer() {
    for (auto& [k, s] : sheets_) SDL_DestroyTexture(s.tex);
    drop_fonts_and_texts();
}

void FrameRenderer::drop_fonts_and_texts() {
    for (auto& [k, t] : texts_) SDL_DestroyTexture(t.tex);
    texts_.clear();
    for (TTF_Font* f : fonts_)
        if (f) TTF_CloseFont(f);
    fonts_.clear();
    font_tried_.clear();
}

void FrameRenderer::use_scale(double scale) {
    if (!(scale > 0)) scale = 1;
    if (std::abs(scale - scale_) < 1e-9) return;
    scale_ = scale;
    // The smallest raster at or above the scale, else the largest.
    int raster = art_.scales.empty() ? 1 : art_.scales.back();
    for (int s : art_.scales)
        if (s + 1e-6 >= scale) {
            raster = s;
            break;
        }
    drop_fonts_and_texts();
    open_fonts();
    if (raster != raster_scale_) {
        raster_scale_ = raster;
        load_sheets();
    }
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
            if (error_.empty()) error_ = "cannot load the font " + f.path + ": " + SDL_GetError();
            continue;
        }
        SDL_RWclose(in);
    }
}

TTF_Font* FrameRenderer::font(FontId id) {
    if (id >= fonts_.size()) return nullptr;
    if (!font_tried_[id]) {
        font_tried_[id] = true;
        const FontSpec& f = art_.fonts[id];
        const int px = std::max(1, static_cast<int>(std::lround(f.size * scale_)));
        fonts_[id] = TTF_OpenFont(f.path.c_str(), px);
        if (!fonts_[id] && error_.empty()) error_ = "cannot load the font " + f.path + ": " + TTF_GetError();
    }
    return fonts_[id];
}

void FrameRenderer::load_sheets() {
    for (auto& [k, s] : sheets_) SDL_DestroyTexture(s.tex);
    sheets_.clear();
}

const FrameRenderer::Sheet* FrameRenderer::sheet(SpriteId s) {
    const SpriteDef& d = manifest_[static_cast<std::size_t>(s)];
    auto it = sheets_.find(d.art_name());
    if (it == sheets_.end()) {
        // Loaded from its raster the first time it is drawn at this scale.
        Sheet sh{nullptr, d.width * raster_scale_, d.height * raster_scale_};
        const std::string path = art_.sheet ? art_.sheet(s, raster_scale_) : std::string();
        SDL_Surface* surf = path.empty() ? nullptr : IMG_Load(path.c_str());
        if (!surf) {
            if (error_.empty()) error_ = "cannot load the picture " + path + ": " + IMG_GetError();
        } else if (surf->w != sh.frame_w * d.frames || surf->h != sh.frame_h) {
            if (error_.empty())
                error_ = "the picture " + path + " is " + std::to_string(surf->w) + " x " + std::to_string(surf->h) +
                         ", not " + std::to_string(d.frames) + " frames of " + std::to_string(sh.frame_w) + " x " +
                         std::to_string(sh.frame_h);
        } else {
            sh.tex = SDL_CreateTextureFromSurface(renderer_, surf);
            if (sh.tex) SDL_SetTextureBlendMode(sh.tex, opaque(surf) ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        }
        if (surf) SDL_FreeSurface(surf);
        it = sheets_.emplace(std::string(d.art_name()), sh).first;
    }
    return it->second.tex ? &it->second : nullptr;
}

const FrameRenderer::Text* FrameRenderer::text_texture(FontId font, Color c, const std::string& text) {
    if (text.empty()) return nullptr;
    std::string key = std::to_string(font) + ':' + std::to_string(c.r) + ',' + std::to_string(c.g) + ',' +
                      std::to_string(c.b) + ',' + std::to_string(c.a) + ':' + text;
    if (auto it = texts_.find(key); it != texts_.end()) {
        it->second.used = frame_no_;
        return &it->second;
    }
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
    return &(texts_[key] = Text{tex, w, h, frame_no_});
}

void FrameRenderer::draw_text(FontId font, Color c, Align a, double x, double y, const std::string& text) {
    const Text* t = text_texture(font, c, text);
    if (!t) return;
    const double w = t->w / scale_, h = t->h / scale_;
    double left = x;
    if (a == Align::Center) left = x - w / 2.0;
    if (a == Align::Right) left = x - w;
    // On whole output pixels, so the glyphs stay as sharp as SDL_ttf made them.
    SDL_FRect dst{static_cast<float>(std::round(left * scale_) / scale_),
                  static_cast<float>(std::round(y * scale_) / scale_), static_cast<float>(w), static_cast<float>(h)};
    copy(t->tex, nullptr, t->w, t->h, dst);
}

void FrameRenderer::copy(SDL_Texture* tex, const SDL_Rect* src, int src_w, int src_h, const SDL_FRect& dst) {
    // A picture that lands on whole output pixels at its own size is copied
    // texel for texel, which the nearest texel gives exactly and more cheaply
    // than blending four of them (the same pixels: each sample falls on a
    // texel's centre). Anything else is filtered.
    auto whole = [](double v) { return std::abs(v - std::round(v)) < 1e-3; };
    const bool exact = std::abs(dst.w * scale_ - src_w) < 1e-3 && std::abs(dst.h * scale_ - src_h) < 1e-3 &&
                       whole(dst.x * scale_) && whole(dst.y * scale_);
    const SDL_ScaleMode mode = exact ? SDL_ScaleModeNearest : SDL_ScaleModeLinear;
    SDL_ScaleMode now = mode;
    if (SDL_GetTextureScaleMode(tex, &now) == 0 && now != mode) {
        // The mode is the texture's, not the draw's: what is queued is drawn
        // with the old one first.
        SDL_RenderFlush(renderer_);
        SDL_SetTextureScaleMode(tex, mode);
    }
    SDL_RenderCopyF(renderer_, tex, src, &dst);
}

void FrameRenderer::draw_sprite(SpriteId s, int f, double x, double y) {
    if (s < 0 || static_cast<std::size_t>(s) >= manifest_.size()) return;
    const SpriteDef& def = manifest_[static_cast<std::size_t>(s)];
    const double left = x - def.origin_x, top = y - def.origin_y;
    if (const Sheet* sh = sheet(s)) {
        const int frame = def.frames > 0 ? ((f % def.frames) + def.frames) % def.frames : 0;
        SDL_Rect src{frame * sh->frame_w, 0, sh->frame_w, sh->frame_h};
        SDL_FRect dst{static_cast<float>(left), static_cast<float>(top), static_cast<float>(def.width),
                      static_cast<float>(def.height)};
        copy(sh->tex, &src, sh->frame_w, sh->frame_h, dst);
    }
    if (art_.overlay) {
        if (auto o = art_.overlay(s, f)) {
            if (const Text* t = text_texture(o->font, o->color, o->text)) {
                const double ty = o->y >= 0 ? top + o->y : top + (def.height - t->h / scale_) / 2.0;
                draw_text(o->font, o->color, Align::Center, o->x >= 0 ? left + o->x : left + def.width / 2.0, ty,
                          o->text);
            }
        }
    }
}

bool FrameRenderer::covers_output(const Frame& frame) {
    if (frame.background < 0 || static_cast<std::size_t>(frame.background) >= manifest_.size()) return false;
    const SpriteDef& d = manifest_[static_cast<std::size_t>(frame.background)];
    if (d.origin_x != 0 || d.origin_y != 0 || d.width < frame.width || d.height < frame.height) return false;
    const Sheet* sh = sheet(frame.background);
    SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
    if (!sh || SDL_GetTextureBlendMode(sh->tex, &blend) != 0 || blend != SDL_BLENDMODE_NONE) return false;
    float sx = 0, sy = 0;
    int w = 0, h = 0;
    SDL_RenderGetScale(renderer_, &sx, &sy);
    if (SDL_GetRendererOutputSize(renderer_, &w, &h) != 0) return false;
    // The room, centred in the output, as wide and as tall as it: no bars.
    return frame.width * static_cast<double>(sx) >= w - 1e-3 && frame.height * static_cast<double>(sy) >= h - 1e-3;
}

void FrameRenderer::render(const Frame& frame) {
    ++frame_no_;
    use_scale(render_scale(renderer_));
    // An opaque background that fills the whole output leaves nothing of
    // the clear to see (no bars around the room), so the clear is skipped.
    if (!covers_output(frame)) {
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
        SDL_RenderClear(renderer_);
    }
    if (frame.background != kNoSprite) draw_sprite(frame.background, 0, 0, 0);
    for (const DrawCmd& c : frame.cmds) {
        if (c.in_picture) continue;
        switch (c.kind) {
            case DrawCmd::Kind::Sprite: draw_sprite(c.sprite, c.frame, c.x, c.y); break;
            case DrawCmd::Kind::Rect: {
                SDL_SetRenderDrawBlendMode(renderer_, c.color.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
                SDL_SetRenderDrawColor(renderer_, c.color.r, c.color.g, c.color.b, c.color.a);
                SDL_FRect r{static_cast<float>(c.x), static_cast<float>(c.y), static_cast<float>(c.x2 - c.x),
                            static_cast<float>(c.y2 - c.y)};
                SDL_RenderFillRectF(renderer_, &r);
                break;
            }
            case DrawCmd::Kind::Text: draw_text(c.font, c.color, c.align, c.x, c.y, c.text); break;
        }
    }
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
    SDL_RenderSetLogicalSize(r, frame.width, frame.height);
    bool ok = true;
    {
        FrameRenderer fr(r, manifest, art);
        if (!fr.error().empty()) {
            why = fr.error();
            ok = false;
        } else {
            fr.render(frame);
            SDL_RenderPresent(r);
        }
    }
    SDL_DestroyRenderer(r);
    if (ok && IMG_SavePNG(surf, path.c_str()) != 0) {
        why = IMG_GetError();
        ok = false;
    }
    SDL_FreeSurface(surf);
    return ok;
}

}  // namespace rt::sdl
