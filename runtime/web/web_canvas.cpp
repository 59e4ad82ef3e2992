/*
 * Turns a recorded frame into drawing calls on the page's canvas, and keeps what it needs to
 * redraw only the places that changed. After resize has set the letterbox, render hands the frame
 * to the frame difference, which calls back into place and part to learn which canvas pixels each
 * command touches, and then replays the commands either once for the whole canvas or once for each
 * changed place. Drawing calls pass room coordinates, while the boxes used for comparing are in
 * canvas pixels, so the two must round alike. Page images and the differences between sprite
 * frames are cached under text keys that include the raster scale.
 */
#include "runtime/web/web_canvas.hpp"

#include <emscripten.h>

#include <algorithm>
#include <cmath>

#include "runtime/web/packs.hpp"

// The page side of these calls is in canvas.js.
EM_JS(void, kw_font, (int id, const char* file, int size), { KenoWeb.font(id, UTF8ToString(file), size); });
EM_JS(void, kw_layout, (int x, int y, int w, int h), { KenoWeb.layout(x, y, w, h); });
// The letterbox comes as scale, corner and size, then the room's size, then the clip rectangle in
// canvas pixels.
EM_JS(void, kw_begin, (double scale, int x, int y, int w, int h, int rw, int rh, int cx, int cy, int cw, int ch),
      { KenoWeb.begin(scale, x, y, w, h, rw, rh, cx, cy, cw, ch); });
EM_JS(void, kw_end, (int whole), { KenoWeb.end(whole); });
// Fills out with one byte for each tile, nonzero where the two frames differ; returns 0 while the
// picture is not loaded yet.
EM_JS(int, kw_part, (int image, int fw, int fh, int frame_a, int frame_b, int w, int h, int tile, unsigned char* out),
      { return KenoWeb.part(image, fw, fh, frame_a, frame_b, w, h, tile, out); });
// Writes four ints to out: x, y, width and height in canvas pixels.
EM_JS(void, kw_text_box,
      (int font, int align, double x, double y, double centre_in, const char* text, double scale, int ox, int oy,
       int* out),
      { KenoWeb.textBox(font, align, x, y, centre_in, UTF8ToString(text), scale, ox, oy, out); });
EM_JS(int, kw_sheet, (const char* url), { return KenoWeb.sheet(UTF8ToString(url)); });
EM_JS(int, kw_packed, (const char* pack, const char* own, int y, int w, int h),
      { return KenoWeb.packed(UTF8ToString(pack), UTF8ToString(own), y, w, h); });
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
        // Only the bare name goes to the page, with its ending swapped: "a/b/Name.ttf" becomes
        // "Name.woff2". The font's index serves as its id in every later text call, so the order
        // of the fonts must not change.
        if (const auto slash = file.rfind('/'); slash != std::string::npos) file.erase(0, slash + 1);
        // The page's copy: only the glyphs the game draws, as WOFF2.
        if (const auto dot = file.rfind('.'); dot != std::string::npos) file.replace(dot, std::string::npos, ".woff2");
        kw_font(static_cast<int>(i), file.c_str(), art_.fonts[i].size);
    }
}

// Neither cache needs clearing here, because the keys hold the raster scale and, for frame
// differences, the size on the canvas; entries for an old size are simply not looked up.
void WebCanvas::resize(int pixel_width, int pixel_height) {
    page_width_ = pixel_width;
    page_height_ = pixel_height;
    box_ = letterbox(room_width_, room_height_, pixel_width, pixel_height);
    kw_layout(box_.x, box_.y, box_.width, box_.height);
}

int WebCanvas::raster_scale() const { return raster_for(art_, box_.scale); }

// The caller must pass a sprite id inside the manifest, since it is used as an index unchecked.
// Sprites that share an art name also share one image.
int WebCanvas::image(SpriteId s, int raster) {
    const SpriteDef& def = manifest_[static_cast<std::size_t>(s)];
    std::string key(def.art_name());
    key += '@';
    key += std::to_string(raster);
    if (auto it = images_.find(key); it != images_.end()) return it->second;
    int id = -1;
    if (art_.sheet) {
        const std::string own = art_.sheet(s, raster);
        if (const PackPlace* p = pack_place(def.art_name(), raster)) {
            // The pack lies beside the picture's own raster.
            std::string pack = own;
            const auto slash = pack.rfind('/');
            // Keeps the folder and swaps the file name: "x/2/ball.png" with the pack "p.png"
            // becomes "x/2/p.png". With no slash the whole text is replaced.
            pack.replace(slash == std::string::npos ? 0 : slash + 1, std::string::npos, p->pack);
            id = kw_packed(pack.c_str(), own.c_str(), p->y, p->width, p->height);
        } else {
            id = kw_sheet(own.c_str());
        }
    }
    // A result of -1 is remembered too, so a picture that could not be had is not asked for again
    // at this scale.
    images_[key] = id;
    return id;
}

void WebCanvas::prefetch(const std::vector<SpriteId>& sprites) {
    if (box_.scale <= 0) return;
    // The range check also drops kNoSprite, which the frame version below may add for a background
    // without a surround.
    for (SpriteId s : sprites)
        if (s >= 0 && static_cast<std::size_t>(s) < manifest_.size()) image(s, raster_scale());
}

void WebCanvas::prefetch(const Frame& frame) {
    if (box_.scale <= 0) return;
    std::vector<SpriteId> sprites;
    if (frame.background != kNoSprite) {
        sprites.push_back(frame.background);
        // The surround is seen only in the bars, so it is fetched only when the letterbox leaves
        // some.
        if (box_.x > 0 || box_.y > 0) sprites.push_back(manifest_[static_cast<std::size_t>(frame.background)].surround);
    }
    for (const DrawCmd& c : frame.cmds)
        if (c.kind == DrawCmd::Kind::Sprite && !c.in_picture) sprites.push_back(c.sprite);
    prefetch(sprites);
}

void WebCanvas::text(FontId font, Color c, Align a, double x, double y, double centre_in, const std::string& s) {
    if (s.empty() || font >= art_.fonts.size()) return;
    kw_text(font, c.r, c.g, c.b, c.a, static_cast<int>(a), x, y, centre_in, s.c_str());
}

namespace {

// Math.round of the page: halves go up.
int page_round(double v) { return static_cast<int>(std::floor(v + 0.5)); }

}  // namespace

PixelRect WebCanvas::sprite_box(SpriteId s, double x, double y) const {
    // As the page draws a frame: scaled once to whole canvas pixels and
    // copied to a whole pixel.
    const SpriteDef& def = manifest_[static_cast<std::size_t>(s)];
    const double sc = box_.scale;
    // Position and size are rounded separately. With the box at 10 and a scale of 1.5, a left edge
    // at room x 21 gives 41.5 and so pixel 42, and a width of 5 gives 7.5 and so 8.
    return PixelRect{page_round(box_.x + (x - def.origin_x) * sc), page_round(box_.y + (y - def.origin_y) * sc),
                     std::max(1, page_round(def.width * sc)), std::max(1, page_round(def.height * sc))};
}

PixelRect WebCanvas::text_box(FontId font, Align a, double x, double y, double centre_in, const std::string& s) const {
    if (s.empty() || font >= art_.fonts.size()) return {};
    int out[4] = {0, 0, 0, 0};
    kw_text_box(font, static_cast<int>(a), x, y, centre_in, s.c_str(), box_.scale, box_.x, box_.y, out);
    return PixelRect{out[0], out[1], out[2], out[3]};
}

// An empty rectangle means the command draws nothing. What is returned must cover every pixel that
// draw may touch for the same command, or stale pixels would stay on the canvas.
PixelRect WebCanvas::place(const DrawCmd& c) {
    if (c.in_picture) return {};
    switch (c.kind) {
        case DrawCmd::Kind::Sprite: {
            if (c.sprite < 0 || static_cast<std::size_t>(c.sprite) >= manifest_.size()) return {};
            PixelRect r = sprite_box(c.sprite, c.x, c.y);
            if (art_.overlay)
                if (auto o = art_.overlay(c.sprite, c.frame)) {
                    const CaptionPlace p = caption_place(manifest_[static_cast<std::size_t>(c.sprite)], *o, c.x, c.y);
                    // The caption may reach past the picture, so the box grows to hold both.
                    r = bounding(r, text_box(o->font, Align::Center, p.centre_x, p.top, p.band, o->text));
                }
            return r;
        }
        case DrawCmd::Kind::Rect: {
            // Filled at the scale, so its edges may be shaded into the next pixel.
            const double sc = box_.scale;
            const double x0 = box_.x + std::min(c.x, c.x2) * sc, x1 = box_.x + std::max(c.x, c.x2) * sc;
            const double y0 = box_.y + std::min(c.y, c.y2) * sc, y1 = box_.y + std::max(c.y, c.y2) * sc;
            // One pixel is added on each side: edges at 10.4 and 20.2 give a left of 9 and a right
            // end of 22, so a width of 13.
            const int l = static_cast<int>(std::floor(x0)) - 1, t = static_cast<int>(std::floor(y0)) - 1;
            return PixelRect{l, t, static_cast<int>(std::ceil(x1)) + 1 - l, static_cast<int>(std::ceil(y1)) + 1 - t};
        }
        case DrawCmd::Kind::Text: return text_box(c.font, c.align, c.x, c.y, 0, c.text);
    }
    return {};
}

// Gives the canvas rectangles where two frames of one sprite differ, placed where the new command
// puts it; nullopt means no such finer answer can be given.
std::optional<std::vector<PixelRect>> WebCanvas::part(const DrawCmd& was, const DrawCmd& is) {
    if (is.sprite < 0 || static_cast<std::size_t>(is.sprite) >= manifest_.size()) return std::nullopt;
    const SpriteDef& def = manifest_[static_cast<std::size_t>(is.sprite)];
    if (def.frames <= 1) return std::nullopt;
    // A caption that is not the same over both frames changes as a whole.
    if (!same_caption(art_, is.sprite, was.frame, is.frame)) return std::nullopt;
    const int raster = raster_scale();
    const int img = image(is.sprite, raster);
    if (img < 0) return std::nullopt;
    // Wraps any frame number into range, negative ones too: with 4 frames, -1 becomes 3 and 5
    // becomes 1.
    auto norm = [&](int f) { return ((f % def.frames) + def.frames) % def.frames; };
    // Ordered low to high, so going from frame 3 to 1 and from 1 to 3 share one cache entry.
    const int fa = std::min(norm(was.frame), norm(is.frame)), fb = std::max(norm(was.frame), norm(is.frame));
    const PixelRect at = sprite_box(is.sprite, is.x, is.y);
    // Where the two frames differ, as the page has scaled them, by tiles.
    constexpr int kTile = 16;
    std::string key(def.art_name());
    key += '@' + std::to_string(raster) + ':' + std::to_string(at.w) + 'x' + std::to_string(at.h) + ':' +
           std::to_string(fa) + ',' + std::to_string(fb);
    auto it = parts_.find(key);
    if (it == parts_.end()) {
        // Rounded up so that a partial tile at the edge counts: a width of 50 needs 4 columns, the
        // last covering 2 pixels.
        const int columns = (at.w + kTile - 1) / kTile, rows = (at.h + kTile - 1) / kTile;
        std::vector<unsigned char> mask(static_cast<std::size_t>(columns * rows));
        // Returning before anything is stored lets a later frame ask again once the picture has
        // loaded.
        if (!kw_part(img, def.width * raster, def.height * raster, fa, fb, at.w, at.h, kTile, mask.data()))
            return std::nullopt;  // not loaded yet
        std::vector<bool> on(mask.begin(), mask.end());
        it = parts_.emplace(key, tile_places(on, columns, kTile, at.w, at.h)).first;
    }
    std::vector<PixelRect> out = it->second;
    // The cached rectangles are relative to the picture's corner, so one entry serves every
    // position; the copy is shifted, not the cache.
    for (PixelRect& r : out) r = PixelRect{at.x + r.x, at.y + r.y, r.w, r.h};
    return out;
}

void WebCanvas::draw_sprite(SpriteId s, int f, double x, double y) {
    if (s < 0 || static_cast<std::size_t>(s) >= manifest_.size()) return;
    const SpriteDef& def = manifest_[static_cast<std::size_t>(s)];
    const double left = x - def.origin_x, top = y - def.origin_y;
    const int raster = raster_scale();
    if (const int img = image(s, raster); img >= 0) {
        const int frame = def.frames > 0 ? ((f % def.frames) + def.frames) % def.frames : 0;
        const int fw = def.width * raster, fh = def.height * raster;
        // The frames lie side by side in one row: at raster 2, frame 3 of a sprite 40 wide starts
        // at pixel 240.
        kw_draw_part(img, frame * fw, 0, fw, fh, left, top, def.width, def.height);
    }
    if (!art_.overlay) return;
    // The caption is drawn even when there is no image, and is given the frame number as recorded,
    // not wrapped.
    if (auto o = art_.overlay(s, f)) {
        const CaptionPlace p = caption_place(def, *o, x, y);
        text(o->font, o->color, Align::Center, p.centre_x, p.top, p.band, o->text);
    }
}

void WebCanvas::draw(const DrawCmd& c) {
    if (c.in_picture) return;  // the background picture shows it
    switch (c.kind) {
        case DrawCmd::Kind::Sprite: draw_sprite(c.sprite, c.frame, c.x, c.y); break;
        case DrawCmd::Kind::Rect:
            kw_rect(c.x, c.y, c.x2 - c.x, c.y2 - c.y, c.color.r, c.color.g, c.color.b, c.color.a);
            break;
        case DrawCmd::Kind::Text: text(c.font, c.color, c.align, c.x, c.y, 0, c.text); break;
    }
}

// Reads the manifest at the frame's background, so the frame must have one.
void WebCanvas::draw_surround(const Frame& frame) {
    // The background's art carried on into the bars around the room; only
    // a whole frame reaches the bars.
    const SpriteId around = manifest_[static_cast<std::size_t>(frame.background)].surround;
    if (around == kNoSprite || (box_.x <= 0 && box_.y <= 0)) return;
    const SpriteDef& d = manifest_[static_cast<std::size_t>(around)];
    const int raster = raster_scale();
    if (const int img = image(around, raster); img >= 0)
        kw_surround(img, d.width * raster, d.height * raster, -d.origin_x * kSurroundScale,
                    -d.origin_y * kSurroundScale, d.width * kSurroundScale, d.height * kSurroundScale);
}

void WebCanvas::render(const Frame& frame, Redraw what) {
    drawn_pixels_ = 0;
    if (box_.scale <= 0) return;
    if (what == Redraw::Whole) diff_.forget();
    const PixelRect output{box_.x, box_.y, box_.width, box_.height};
    const bool in_part = diff_.compare(
        frame, output, box_.scale, [&](const DrawCmd& c) { return place(c); },
        [&](const DrawCmd& was, const DrawCmd& is) { return part(was, is); });
    // Opens one clipped pass, which must be closed by kw_end before the next begins. Areas add up
    // over the passes, so pixels in overlapping places would count twice.
    auto begin = [&](const PixelRect& clip) {
        kw_begin(box_.scale, box_.x, box_.y, box_.width, box_.height, room_width_, room_height_, clip.x, clip.y, clip.w,
                 clip.h);
        drawn_pixels_ += clip.area();
    };
    if (!in_part) {
        // The clip is the whole canvas rather than the room, so the bars are redrawn as well.
        begin(PixelRect{0, 0, page_width_, page_height_});
        if (frame.background != kNoSprite) {
            draw_surround(frame);
            draw_sprite(frame.background, 0, 0, 0);
        }
        for (const DrawCmd& c : frame.cmds) draw(c);
        kw_end(1);
        return;
    }
    // Runs parallel to the frame's commands: entry i is the box of command i.
    const std::vector<PixelRect>& at = diff_.command_places();
    for (const PixelRect& p : diff_.places()) {
        begin(p);
        if (frame.background != kNoSprite) draw_sprite(frame.background, 0, 0, 0);
        // Commands keep their recorded order within each place, so whatever lies on top in a whole
        // frame does so here too.
        for (std::size_t i = 0; i < frame.cmds.size(); ++i)
            if (overlap(at[i], p)) draw(frame.cmds[i]);
        kw_end(0);
    }
}

}  // namespace rt::web
