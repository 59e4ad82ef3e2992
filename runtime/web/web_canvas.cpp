#include "runtime/web/web_canvas.hpp"

#include <emscripten.h>

#include <cmath>

// The page side of these calls is in web.js.
EM_JS(void, kw_font, (int id, const char* file, int size), { KenoWeb.font(id, UTF8ToString(file), size); });
EM_JS(void, kw_layout, (int x, int y, int w, int h), { KenoWeb.layout(x, y, w, h); });
EM_JS(void, kw_begin, (double scale, int x, int y, int w, int h, int rw, int rh),
      { KenoWeb.begin(scale, x, y, w, h, rw, rh); });
EM_JS(void, kw_end, (), { KenoWeb.end(); });
EM_JS(int, kw_sheet, (const char* url), { return KenoWeb.sheet(UTF8ToString(url)); });
EM_JS(void, kw_draw_part, (int image, int sx, int sy, int sw, int sh, double x, double y, double w, double h),
      { KenoWeb.drawPart(image, sx, sy, sw, sh, x, y, w, h); });
EM_JS(void, kw_surround, (int image, int sw, int sh, double x, double y, double w, double h),
      { KenoWeb.surround(image, sw, sh, x, y, w, h); });
EM_JS(void, kw_rect, (double x, double y, double w, double h, int r, int g, int b, int a),
      { KenoWeb.rect(x, y, w, h, r, g, b, a); });
EM_JS(void, kw_text,
      (int font, int r, int g, int b, int a, int align, double x, double y, double centre_in, const char* text),
      { KenoWeb.text(font, r, g, b, a, align, x, y, centre_in, UTF8ToString(text)); });

namespace rt::web {

WebCanvas::WebCanvas(Manifest manifest, ArtProvider art, int room_width, int room_height)
    : manifest_(manifest), art_(std::move(art)), room_width_(room_width), room_height_(room_height) {
    for (std::size_t i = 0; i < art_.fonts.size(); ++i) {
        std::string file = art_.fonts[i].path;
        if (const auto slash = file.rfind('/'); slash != std::string::npos) file.erase(0, slash + 1);
        kw_font(static_cast<int>(i), file.c_str(), art_.fonts[i].size);
    }
}

void WebCanvas::resize(int pixel_width, int pixel_height) {
    box_ = letterbox(room_width_, room_height_, pixel_width, pixel_height);
    kw_layout(box_.x, box_.y, box_.width, box_.height);
}

int WebCanvas::raster_scale() const {
    // The smallest raster at or above the canvas's scale, else the largest.
    int raster = art_.scales.empty() ? 1 : art_.scales.back();
    for (int sc : art_.scales)
        if (sc + 1e-6 >= box_.scale) {
            raster = sc;
            break;
        }
    return raster;
}

int WebCanvas::image(SpriteId s, int raster) {
    const SpriteDef& def = manifest_[static_cast<std::size_t>(s)];
    std::string key(def.art_name());
    key += '@';
    key += std::to_string(raster);
    if (auto it = images_.find(key); it != images_.end()) return it->second;
    const int id = art_.sheet ? kw_sheet(art_.sheet(s, raster).c_str()) : -1;
    images_[key] = id;
    return id;
}

void WebCanvas::text(FontId font, Color c, Align a, double x, double y, double centre_in, const std::string& s) {
    if (s.empty() || font >= art_.fonts.size()) return;
    kw_text(font, c.r, c.g, c.b, c.a, static_cast<int>(a), x, y, centre_in, s.c_str());
}

namespace {

bool same(const DrawCmd& a, const DrawCmd& b) {
    return a.kind == b.kind && a.align == b.align && a.font == b.font && a.sprite == b.sprite && a.frame == b.frame &&
           a.x == b.x && a.y == b.y && a.x2 == b.x2 && a.y2 == b.y2 && a.color.r == b.color.r &&
           a.color.g == b.color.g && a.color.b == b.color.b && a.color.a == b.color.a && a.text == b.text;
}

bool same(const Frame& a, const Frame& b) {
    if (a.background != b.background || a.cmds.size() != b.cmds.size()) return false;
    for (std::size_t i = 0; i < a.cmds.size(); ++i)
        if (!same(a.cmds[i], b.cmds[i])) return false;
    return true;
}

}  // namespace

void WebCanvas::render(const Frame& frame, bool force) {
    if (box_.scale <= 0) return;
    // A frame like the one on the canvas is not drawn again.
    if (!force && shown_ && same(frame, last_)) return;
    last_ = frame;
    shown_ = true;
    kw_begin(box_.scale, box_.x, box_.y, box_.width, box_.height, room_width_, room_height_);
    auto sprite = [&](SpriteId s, int f, double x, double y) {
        if (s < 0 || static_cast<std::size_t>(s) >= manifest_.size()) return;
        const SpriteDef& def = manifest_[static_cast<std::size_t>(s)];
        const double left = x - def.origin_x, top = y - def.origin_y;
        const int raster = raster_scale();
        if (const int img = image(s, raster); img >= 0) {
            const int frame = def.frames > 0 ? ((f % def.frames) + def.frames) % def.frames : 0;
            const int fw = def.width * raster, fh = def.height * raster;
            kw_draw_part(img, frame * fw, 0, fw, fh, left, top, def.width, def.height);
        }
        if (!art_.overlay) return;
        if (auto o = art_.overlay(s, f)) {
            const double cx = o->x >= 0 ? left + o->x : left + def.width / 2.0;
            // A caption with a top of its own stands there; otherwise it is
            // centred in the image's height.
            if (o->y >= 0)
                text(o->font, o->color, Align::Center, cx, top + o->y, 0, o->text);
            else
                text(o->font, o->color, Align::Center, cx, top, def.height, o->text);
        }
    };
    if (frame.background != kNoSprite) {
        // The background's art carried on into the bars around the room.
        const SpriteId around = manifest_[static_cast<std::size_t>(frame.background)].surround;
        if (around != kNoSprite && (box_.x > 0 || box_.y > 0)) {
            const SpriteDef& d = manifest_[static_cast<std::size_t>(around)];
            const int raster = raster_scale();
            if (const int img = image(around, raster); img >= 0)
                kw_surround(img, d.width * raster, d.height * raster, -d.origin_x * kSurroundScale,
                            -d.origin_y * kSurroundScale, d.width * kSurroundScale, d.height * kSurroundScale);
        }
        sprite(frame.background, 0, 0, 0);
    }
    for (const DrawCmd& c : frame.cmds) {
        if (c.in_picture) continue;  // the background picture shows it
        switch (c.kind) {
            case DrawCmd::Kind::Sprite: sprite(c.sprite, c.frame, c.x, c.y); break;
            case DrawCmd::Kind::Rect:
                kw_rect(c.x, c.y, c.x2 - c.x, c.y2 - c.y, c.color.r, c.color.g, c.color.b, c.color.a);
                break;
            case DrawCmd::Kind::Text: text(c.font, c.color, c.align, c.x, c.y, 0, c.text); break;
        }
    }
    kw_end();
}

}  // namespace rt::web
