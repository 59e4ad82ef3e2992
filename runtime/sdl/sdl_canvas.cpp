#include "runtime/sdl/sdl_canvas.hpp"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <span>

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
    if (!TTF_WasInit() && TTF_Init() != 0) {
        error_ = std::string("cannot start the font library: ") + TTF_GetError();
        return;
    }
    use_scale(render_scale(renderer_));
}

FrameRenderer::~FrameRenderer() {
    drop_sheets();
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
        drop_sheets();
        return;
    }
    // Between two scales of the same raster (a window being resized) the
    // pictures made for the last scale are stretched to this one, which is
    // quick; render() makes them again for the scale once it holds.
    for (auto& [k, sh] : sheets_)
        if (sh.tex) SDL_SetTextureScaleMode(sh.tex, SDL_ScaleModeLinear);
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

void FrameRenderer::drop_sheets() {
    for (auto& [k, s] : sheets_) SDL_DestroyTexture(s.tex);
    sheets_.clear();
    stretched_ = false;
}

int FrameRenderer::px(double room) const { return static_cast<int>(std::lround(room * scale_)); }

int FrameRenderer::scaled(int room_length) const { return std::max(1, px(room_length)); }

namespace {

// The frames of a sheet, each resampled from `from` pixels to `to` pixels;
// null when that cannot be done.
SDL_Surface* resample(SDL_Surface* sheet, int frames, SDL_Point from, SDL_Point to) {
    SDL_Surface* src = SDL_ConvertSurfaceFormat(sheet, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_Surface* dst = SDL_CreateRGBSurfaceWithFormat(0, to.x * frames, to.y, 32, SDL_PIXELFORMAT_ARGB8888);
    bool ok = src && dst;
    for (int i = 0; ok && i < frames; ++i) {
        const SDL_Rect s{i * from.x, 0, from.x, from.y};
        const SDL_Rect d{i * to.x, 0, to.x, to.y};
        ok = SDL_SoftStretchLinear(src, &s, dst, &d) == 0;
    }
    SDL_FreeSurface(src);
    if (!ok) {
        SDL_FreeSurface(dst);
        return nullptr;
    }
    return dst;
}

}  // namespace

const FrameRenderer::Sheet* FrameRenderer::sheet(SpriteId s) {
    const SpriteDef& d = manifest_[static_cast<std::size_t>(s)];
    auto it = sheets_.find(d.art_name());
    if (it == sheets_.end()) {
        // Loaded from its raster the first time it is drawn at this scale,
        // and brought to the scale once, here, when it lies between rasters.
        Sheet sh{nullptr, scaled(d.width), scaled(d.height)};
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
            if (surf) sh.tex = SDL_CreateTextureFromSurface(renderer_, surf);
            if (sh.tex) {
                SDL_SetTextureBlendMode(sh.tex, opaque(surf) ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
                SDL_SetTextureScaleMode(sh.tex, SDL_ScaleModeNearest);
            }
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
    SDL_SetTextureScaleMode(tex, SDL_ScaleModeNearest);
    return &(texts_[key] = Text{tex, w, h, frame_no_});
}

SDL_Rect FrameRenderer::sprite_place(SpriteId s, double x, double y) const {
    const SpriteDef& d = manifest_[static_cast<std::size_t>(s)];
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

const FrameRenderer::Text* FrameRenderer::overlay(SpriteId s, int f, double x, double y, SDL_Rect& at) {
    if (!art_.overlay) return nullptr;
    const auto o = art_.overlay(s, f);
    if (!o) return nullptr;
    const Text* t = text_texture(o->font, o->color, o->text);
    if (!t) return nullptr;
    const SpriteDef& d = manifest_[static_cast<std::size_t>(s)];
    const double left = x - d.origin_x, top = y - d.origin_y;
    const double ty = o->y >= 0 ? top + o->y : top + (d.height - t->h / scale_) / 2.0;
    at = text_place(*t, Align::Center, o->x >= 0 ? left + o->x : left + d.width / 2.0, ty);
    return t;
}

SDL_Rect FrameRenderer::place(const DrawCmd& c) {
    switch (c.kind) {
        case DrawCmd::Kind::Sprite: {
            if (c.sprite < 0 || static_cast<std::size_t>(c.sprite) >= manifest_.size()) return {};
            SDL_Rect r = sprite_place(c.sprite, c.x, c.y), text{};
            if (overlay(c.sprite, c.frame, c.x, c.y, text)) SDL_UnionRect(&r, &text, &r);
            return r;
        }
        case DrawCmd::Kind::Rect: {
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
        const int frame = def.frames > 0 ? ((f % def.frames) + def.frames) % def.frames : 0;
        const SDL_Rect src{frame * sh->frame_w, 0, sh->frame_w, sh->frame_h};
        const SDL_Rect dst = sprite_place(s, x, y);
        SDL_RenderCopy(renderer_, sh->tex, &src, &dst);
    }
    SDL_Rect at{};
    if (const Text* t = overlay(s, f, x, y, at)) SDL_RenderCopy(renderer_, t->tex, nullptr, &at);
}

void FrameRenderer::draw(const DrawCmd& c) {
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

bool FrameRenderer::covers_output(const Frame& frame) {
    if (frame.background < 0 || static_cast<std::size_t>(frame.background) >= manifest_.size()) return false;
    const SpriteDef& d = manifest_[static_cast<std::size_t>(frame.background)];
    if (d.origin_x != 0 || d.origin_y != 0 || d.width < frame.width || d.height < frame.height) return false;
    const Sheet* sh = sheet(frame.background);
    SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
    if (!sh || SDL_GetTextureBlendMode(sh->tex, &blend) != 0 || blend != SDL_BLENDMODE_NONE) return false;
    // The room fills the output (no bars), and the picture the room.
    const SDL_Rect at = sprite_place(frame.background, 0, 0);
    return viewport_.x + at.x <= 0 && viewport_.y + at.y <= 0 && viewport_.x + at.x + at.w >= out_w_ &&
           viewport_.y + at.y + at.h >= out_h_;
}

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
    SDL_SetTextureScaleMode(sh->tex, SDL_ScaleModeLinear);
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

namespace {

long long area(const SDL_Rect& r) { return static_cast<long long>(r.w) * r.h; }

}  // namespace

namespace {

// The shortest way from the commands `a` to the commands `b` (Myers' diff):
// which of `a` are gone and which of `b` are new, all others being common
// to both and in the same order. False when that takes more than `limit`
// commands gone or new.
bool edit(std::span<const DrawCmd> a, std::span<const DrawCmd> b, int limit, std::vector<bool>& gone,
          std::vector<bool>& added) {
    const int n = static_cast<int>(a.size()), m = static_cast<int>(b.size());
    const int most = std::min(n + m, limit), off = most + 1;
    std::vector<int> v(static_cast<std::size_t>(2 * most + 3), 0);
    std::vector<std::vector<int>> trace;  // v before each number of edits
    auto at = [&](std::vector<int>& w, int k) -> int& { return w[static_cast<std::size_t>(k + off)]; };
    int found = -1;
    for (int d = 0; d <= most && found < 0; ++d) {
        trace.push_back(v);
        for (int k = -d; k <= d; k += 2) {
            int x = (k == -d || (k != d && at(v, k - 1) < at(v, k + 1))) ? at(v, k + 1) : at(v, k - 1) + 1;
            int y = x - k;
            while (x < n && y < m && a[static_cast<std::size_t>(x)] == b[static_cast<std::size_t>(y)]) ++x, ++y;
            at(v, k) = x;
            if (x >= n && y >= m) {
                found = d;
                break;
            }
        }
    }
    if (found < 0) return false;
    gone.assign(a.size(), false);
    added.assign(b.size(), false);
    for (int d = found, x = n, y = m; d > 0; --d) {
        std::vector<int>& w = trace[static_cast<std::size_t>(d)];
        const int k = x - y;
        const int prev_k = (k == -d || (k != d && at(w, k - 1) < at(w, k + 1))) ? k + 1 : k - 1;
        const int prev_x = at(w, prev_k), prev_y = prev_x - prev_k;
        if (prev_k == k + 1)
            added[static_cast<std::size_t>(prev_y)] = true;  // down: b's command is new
        else
            gone[static_cast<std::size_t>(prev_x)] = true;  // across: a's command is gone
        x = prev_x;
        y = prev_y;
    }
    return true;
}

}  // namespace

bool FrameRenderer::differences(std::size_t head, const std::vector<bool>& gone, const std::vector<bool>& added,
                                std::vector<SDL_Rect>& places) const {
    // A pixel's colour comes from the commands that cover it, in order. Each
    // command gone from the last frame or new in this one changes the pixels
    // it covered or covers; every other command is in both frames, in the
    // same order. Outside those places every pixel is covered by the same
    // commands in the same order, so it keeps its colour.
    const SDL_Rect room{0, 0, viewport_.w, viewport_.h};
    auto add = [&](const SDL_Rect& r) {
        SDL_Rect in{};
        if (SDL_IntersectRect(&r, &room, &in)) places.push_back(in);
    };
    for (std::size_t i = 0; i < gone.size(); ++i)
        if (gone[i]) add(last_places_[head + i]);
    for (std::size_t i = 0; i < added.size(); ++i)
        if (added[i]) add(places_[head + i]);
    // Places that overlap, or that lie so close that one rectangle around
    // both costs little more, become one.
    for (bool merged = true; merged;) {
        merged = false;
        for (std::size_t i = 0; i < places.size() && !merged; ++i)
            for (std::size_t j = i + 1; j < places.size() && !merged; ++j) {
                SDL_Rect both{};
                SDL_UnionRect(&places[i], &places[j], &both);
                if (area(both) <= (area(places[i]) + area(places[j])) * 5 / 4 + 1024) {
                    places[i] = both;
                    places.erase(places.begin() + static_cast<std::ptrdiff_t>(j));
                    merged = true;
                }
            }
    }
    long long total = 0;
    for (const SDL_Rect& r : places) total += area(r);
    return places.size() <= 32 && total * 2 <= area(room);
}

void FrameRenderer::render(const Frame& frame, bool changes_only) {
    ++frame_no_;
    // Drawn in output pixels: the viewport stays where the scale put it.
    float sx = 1, sy = 1;
    SDL_RenderGetScale(renderer_, &sx, &sy);
    use_scale(std::min(sx, sy));
    // Pictures stretched while the scale moved are made anew once it has
    // held for a frame.
    const bool remade = stretched_ && std::abs(scale_ - last_scale_) < 1e-12;
    if (remade) drop_sheets();
    SDL_RenderSetScale(renderer_, 1, 1);
    SDL_RenderGetViewport(renderer_, &viewport_);
    if (SDL_GetRendererOutputSize(renderer_, &out_w_, &out_h_) != 0) out_w_ = out_h_ = 0;

    const bool comparable = changes_only && drawn_ && !stretched_ && !remade && frame.background == last_.background &&
                            frame.width == last_.width && frame.height == last_.height &&
                            SDL_RectEquals(&viewport_, &last_viewport_) && std::abs(scale_ - last_scale_) < 1e-12;
    // The commands this frame shares with the last one: those both begin
    // and end with, and between them the shortest edit from one to the
    // other. A shared command lies where it lay then.
    const std::vector<DrawCmd>& was = last_.cmds;
    const std::vector<DrawCmd>& is = frame.cmds;
    std::size_t head = 0, tail = 0;
    std::vector<bool> gone, added;
    bool shared = comparable;
    if (shared) {
        while (head < was.size() && head < is.size() && was[head] == is[head]) ++head;
        while (tail < was.size() - head && tail < is.size() - head &&
               was[was.size() - 1 - tail] == is[is.size() - 1 - tail])
            ++tail;
        shared = edit(std::span(was).subspan(head, was.size() - head - tail),
                      std::span(is).subspan(head, is.size() - head - tail), 64, gone, added);
    }
    places_.assign(is.size(), SDL_Rect{});
    for (std::size_t i = 0, j = 0; i < is.size(); ++i) {
        if (shared && i < head) {
            places_[i] = last_places_[i];
        } else if (shared && i >= is.size() - tail) {
            places_[i] = last_places_[i + was.size() - is.size()];
        } else if (shared && !added[i - head]) {
            while (gone[j]) ++j;  // the last frame's command that this one is
            places_[i] = last_places_[head + j++];
        } else if (!is[i].in_picture) {
            places_[i] = place(is[i]);
        }
    }

    changed_.clear();
    std::vector<SDL_Rect> places;
    if (shared && differences(head, gone, added, places)) {
        for (const SDL_Rect& r : places) {
            SDL_RenderSetClipRect(renderer_, &r);
            SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
            SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
            SDL_RenderFillRect(renderer_, &r);
            if (frame.background != kNoSprite) draw_sprite(frame.background, 0, 0, 0);
            for (std::size_t i = 0; i < is.size(); ++i)
                if (SDL_HasIntersection(&places_[i], &r)) draw(is[i]);
            changed_.push_back(SDL_Rect{r.x + viewport_.x, r.y + viewport_.y, r.w, r.h});
        }
        SDL_RenderSetClipRect(renderer_, nullptr);
    } else {
        draw_all(frame);
        changed_.push_back(SDL_Rect{0, 0, out_w_, out_h_});
    }
    SDL_RenderSetScale(renderer_, sx, sy);

    last_ = frame;
    last_places_.swap(places_);
    last_viewport_ = viewport_;
    last_scale_ = scale_;
    drawn_ = true;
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
