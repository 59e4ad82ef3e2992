#include "runtime/sdl/sdl_canvas.hpp"

#include <SDL_image.h>

#include <cmath>

namespace rt::sdl {

FrameRenderer::FrameRenderer(SDL_Renderer* renderer, Manifest manifest, ArtProvider art)
    : renderer_(renderer), manifest_(manifest), art_(std::move(art)) {
    if (!TTF_WasInit() && TTF_Init() != 0) {
        error_ = std::string("cannot start the font library: ") + TTF_GetError();
        return;
    }
    for (const FontSpec& f : art_.fonts) {
        TTF_Font* font = TTF_OpenFont(f.path.c_str(), f.size);
        if (!font) {
            error_ = "cannot load the font " + f.path + ": " + TTF_GetError();
            return;
        }
        fonts_.push_back(font);
    }
}

FrameRenderer::~FrameRenderer() {
    for (auto& [k, t] : sprites_) SDL_DestroyTexture(t);
    for (auto& [k, t] : texts_) SDL_DestroyTexture(t.tex);
    for (TTF_Font* f : fonts_) TTF_CloseFont(f);
}

SDL_Texture* FrameRenderer::sprite_texture(SpriteId s, int frame) {
    const SpriteDef& def = manifest_[static_cast<std::size_t>(s)];
    std::string key(def.art_name());
    key += '#';
    key += std::to_string(frame);
    if (auto it = sprites_.find(key); it != sprites_.end()) return it->second;
    SpriteArt a = art_.paint(s, frame);
    SDL_Texture* tex = nullptr;
    if (a.width > 0 && a.height > 0) {
        SDL_Surface* surf = SDL_CreateRGBSurfaceWithFormatFrom(a.argb.data(), a.width, a.height, 32, a.width * 4,
                                                               SDL_PIXELFORMAT_ARGB8888);
        if (surf) {
            tex = SDL_CreateTextureFromSurface(renderer_, surf);
            SDL_FreeSurface(surf);
            if (tex) SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
        }
    }
    sprites_[key] = tex;
    return tex;
}

SDL_Texture* FrameRenderer::text_texture(FontId font, Color c, const std::string& text, int& w, int& h) {
    if (text.empty() || font >= fonts_.size()) return nullptr;
    std::string key = std::to_string(font) + ':' + std::to_string(c.r) + ',' + std::to_string(c.g) + ',' +
                      std::to_string(c.b) + ',' + std::to_string(c.a) + ':' + text;
    if (auto it = texts_.find(key); it != texts_.end()) {
        it->second.used = frame_no_;
        w = it->second.w;
        h = it->second.h;
        return it->second.tex;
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
    SDL_Surface* surf = TTF_RenderUTF8_Blended(fonts_[font], text.c_str(), SDL_Color{c.r, c.g, c.b, c.a});
    if (!surf) return nullptr;
    SDL_Texture* tex = SDL_CreateTextureFromSurface(renderer_, surf);
    w = surf->w;
    h = surf->h;
    SDL_FreeSurface(surf);
    if (!tex) return nullptr;
    texts_[key] = Text{tex, w, h, frame_no_};
    return tex;
}

void FrameRenderer::draw_text(FontId font, Color c, Align a, double x, double y, const std::string& text) {
    int w = 0, h = 0;
    SDL_Texture* tex = text_texture(font, c, text, w, h);
    if (!tex) return;
    double left = x;
    if (a == Align::Center) left = x - w / 2.0;
    if (a == Align::Right) left = x - w;
    SDL_FRect dst{static_cast<float>(std::round(left)), static_cast<float>(std::round(y)), static_cast<float>(w),
                  static_cast<float>(h)};
    SDL_RenderCopyF(renderer_, tex, nullptr, &dst);
}

void FrameRenderer::render(const Frame& frame) {
    ++frame_no_;
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    auto draw_sprite = [&](SpriteId s, int f, double x, double y) {
        if (s < 0 || static_cast<std::size_t>(s) >= manifest_.size()) return;
        const SpriteDef& def = manifest_[static_cast<std::size_t>(s)];
        const double left = x - def.origin_x, top = y - def.origin_y;
        if (SDL_Texture* tex = sprite_texture(s, f)) {
            SDL_FRect dst{static_cast<float>(left), static_cast<float>(top), static_cast<float>(def.width),
                          static_cast<float>(def.height)};
            SDL_RenderCopyF(renderer_, tex, nullptr, &dst);
        }
        if (art_.overlay) {
            if (auto o = art_.overlay(s, f)) {
                int w = 0, h = 0;
                if (text_texture(o->font, o->color, o->text, w, h)) {
                    const double ty = o->y >= 0 ? top + o->y : top + (def.height - h) / 2.0;
                    draw_text(o->font, o->color, Align::Center, o->x >= 0 ? left + o->x : left + def.width / 2.0, ty,
                              o->text);
                }
            }
        }
    };
    if (frame.background != kNoSprite) draw_sprite(frame.background, 0, 0, 0);
    for (const DrawCmd& c : frame.cmds) {
        switch (c.kind) {
            case DrawCmd::Kind::Sprite: draw_sprite(c.sprite, c.frame, c.x, c.y); break;
            case DrawCmd::Kind::Rect: {
                SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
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

bool write_png(const Frame& frame, Manifest manifest, const ArtProvider& art, const std::string& path,
               std::string& why) {
    SDL_Surface* surf = SDL_CreateRGBSurfaceWithFormat(0, frame.width, frame.height, 32, SDL_PIXELFORMAT_ARGB8888);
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
