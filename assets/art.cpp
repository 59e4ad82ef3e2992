/*
 * Draws sprite pictures in software: a name is looked up in a table, the function in that row
 * paints onto a fresh transparent canvas, and the finished pixels are moved out as an image.
 * Shapes are distance functions, negative inside and measured in pixels, which one shared loop
 * samples at pixel centres and turns into soft-edged coverage. Colours are blended over what is
 * already there, so the order of calls is the stacking order and later shapes cover earlier ones.
 * Nothing is kept between pictures, so the same name, frame and size give the same result.
 */
#include "assets/art.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

namespace keno {
namespace {

constexpr double kPi = 3.14159265358979323846;

// Channels run from 0 to 255 but stay as doubles, so chained mixing and scaling lose nothing to
// rounding. They may leave that range on the way; put() clamps them when it stores the pixel.
struct Rgb {
    double r, g, b;
};
// t = 0 gives a and t = 1 gives b, so a channel going from 100 to 200 at t = 0.25 becomes 125. t
// is not clamped here, and values outside 0..1 run past the two colours.
Rgb mix(Rgb a, Rgb b, double t) { return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t}; }
Rgb scale(Rgb a, double k) { return {a.r * k, a.g * k, a.b * k}; }

// The part of the image a shape can touch.
struct Bounds {
    // The defaults lie far outside a canvas, so a shape without bounds visits every pixel once
    // shape() has clipped them. They are finite because shape() casts them to int, which an
    // infinity would not survive.
    double x0 = -1e9, y0 = -1e9, x1 = 1e9, y1 = 1e9;
};

class Painter {
public:
    // The cast makes the multiplication happen in size_t rather than int. Zero pixels are fully
    // transparent, so whatever a painter leaves untouched stays clear.
    Painter(int w, int h) : img_{w, h, std::vector<std::uint32_t>(static_cast<std::size_t>(w) * h, 0)} {}
    // Hands the pixel buffer over without copying it, so this must be the last call on a painter:
    // the width and height keep their values while the buffer is gone, and the bounds check in
    // put() would no longer protect a write.
    Image take() { return std::move(img_); }
    int w() const { return img_.width; }
    int h() const { return img_.height; }

    // Blends a colour with coverage a (0..1) onto pixel (x, y).
    void put(int x, int y, Rgb c, double a) {
        // Shapes may hang over the canvas edge; the part outside is dropped here.
        if (x < 0 || y < 0 || x >= img_.width || y >= img_.height || a <= 0) return;
        a = std::min(a, 1.0);
        std::uint32_t& p = img_.pixels[static_cast<std::size_t>(y) * img_.width + x];
        const double da = ((p >> 24) & 255) / 255.0;
        const double oa = a + da * (1 - a);
        auto ch = [&](int shift, double src) {
            const double dst = ((p >> shift) & 255) / 255.0;
            // Source-over blending with straight, not premultiplied, colour, hence the division by
            // the resulting alpha. White at a = 0.5 over opaque black gives 0.5, stored as 128;
            // over an empty pixel it gives 0.5 / 0.5 = 1, so the colour stays pure white and only
            // the alpha is halved.
            const double v = oa > 0 ? (src / 255.0 * a + dst * da * (1 - a)) / oa : 0;
            // Clamping comes before the cast because a channel above 255 would spill into its
            // neighbour when the pixel is packed.
            return static_cast<std::uint32_t>(std::clamp(v, 0.0, 1.0) * 255 + 0.5);
        };
        const std::uint32_t r = ch(16, c.r), g = ch(8, c.g), b = ch(0, c.b);
        // p is a reference that ch() reads, so all three channels have to be worked out before
        // this write.
        p = (static_cast<std::uint32_t>(oa * 255 + 0.5) << 24) | (r << 16) | (g << 8) | b;
    }

    // Fills every pixel whose centre the shape function covers (with a
    // one-pixel soft edge from the signed distance it returns).
    template <class Dist, class Colour>
    void shape(Dist dist, Colour colour, double alpha = 1, Bounds b = {}) {
        // The box grows by one pixel on each side to leave room for the soft edge, then is clipped
        // to the canvas. The upper ends are exclusive: x0 = 10 and x1 = 20 visit columns 9 to 20.
        const int ya = std::max(0, static_cast<int>(std::floor(b.y0)) - 1);
        const int yb = std::min(img_.height, static_cast<int>(std::ceil(b.y1)) + 1);
        const int xa = std::max(0, static_cast<int>(std::floor(b.x0)) - 1);
        const int xb = std::min(img_.width, static_cast<int>(std::ceil(b.x1)) + 1);
        for (int y = ya; y < yb; ++y)
            for (int x = xa; x < xb; ++x) {
                const double px = x + 0.5, py = y + 0.5;
                const double d = dist(px, py);
                // Coverage falls from 1 at d = -0.5 through 0.5 on the outline to 0 at d = 0.5.
                // This gives a one-pixel edge only if the distance is in pixels, so a new shape
                // must not return a bare ratio.
                if (d < 0.5) put(x, y, colour(px, py), alpha * std::clamp(0.5 - d, 0.0, 1.0));
            }
    }
    void fill(Rgb c) {
        // A constant distance of -1 counts as deep inside everywhere, so every pixel gets full
        // coverage.
        shape([](double, double) { return -1.0; }, [c](double, double) { return c; });
    }
    void vgradient(Rgb top, Rgb bottom) {
        const double hh = h();
        // Capturing by reference works because shape() calls the function only before it returns.
        // On a canvas 100 high the first row is sampled at y = 0.5, a mix of 0.005.
        shape([](double, double) { return -1.0; }, [&](double, double y) { return mix(top, bottom, y / hh); });
    }
    void round_rect(double x0, double y0, double x1, double y1, double r, Rgb c, double alpha = 1) {
        shape([=](double x, double y) { return rr_dist(x, y, x0, y0, x1, y1, r); }, [c](double, double) { return c; },
              alpha, {x0, y0, x1, y1});
    }
    // A rounded rectangle shaded from top to bottom, with a rim.
    void button(double x0, double y0, double x1, double y1, double r, Rgb top, Rgb bottom, Rgb rim) {
        // The whole area is painted in the rim colour first; the face, inset by 3 pixels, then
        // covers all but a 3-pixel border. The gloss goes on last, so it lightens the shaded face.
        round_rect(x0, y0, x1, y1, r, rim);
        const double hh = y1 - y0;
        shape([=](double x, double y) { return rr_dist(x, y, x0 + 3, y0 + 3, x1 - 3, y1 - 3, r - 2); },
              [=](double, double y) { return mix(top, bottom, (y - y0) / hh); });
        // a soft gloss on the upper half
        shape([=](double x, double y) { return rr_dist(x, y, x0 + 6, y0 + 5, x1 - 6, y0 + hh * 0.45, r - 4); },
              [](double, double) {
                  return Rgb{255, 255, 255};
              },
              0.18);
    }
    void circle(double cx, double cy, double r, Rgb c, double alpha = 1) {
        shape([=](double x, double y) { return std::hypot(x - cx, y - cy) - r; }, [c](double, double) { return c; },
              alpha, {cx - r, cy - r, cx + r, cy + r});
    }
    void ball(double cx, double cy, double r, Rgb base) {
        shape([=](double x, double y) { return std::hypot(x - cx, y - cy) - r; },
              [=](double x, double y) {
                  // The light spot sits up and to the left of the centre by 0.35 r each way. The
                  // farthest point of the ball is about 1.495 r from it, which divided by 1.6 r
                  // gives 0.93, so the shading darkens right up to the edge without a flat band.
                  const double d = std::hypot(x - (cx - r * 0.35), y - (cy - r * 0.35)) / (r * 1.6);
                  return mix(mix(base, Rgb{255, 255, 255}, 0.55), scale(base, 0.55), std::clamp(d, 0.0, 1.0));
              },
              1, {cx - r, cy - r, cx + r, cy + r});
    }
    void ring(double cx, double cy, double r, double width, Rgb c, double alpha = 1) {
        const double o = r + width;
        shape([=](double x, double y) { return std::abs(std::hypot(x - cx, y - cy) - r) - width / 2; },
              [c](double, double) { return c; }, alpha, {cx - o, cy - o, cx + o, cy + o});
    }
    void ellipse(double cx, double cy, double rx, double ry, Rgb c, double alpha = 1) {
        shape(
            [=](double x, double y) {
                // k is 1 on the outline, and multiplying by the smaller radius brings it roughly
                // to pixels. That is exact along the short axis; along the long one it reads low,
                // so the edge is softer there: with radii 50 and 32, one pixel beyond the long end
                // gives 0.64. Neither radius may be zero.
                const double k = std::hypot((x - cx) / rx, (y - cy) / ry);
                return (k - 1) * std::min(rx, ry);
            },
            [c](double, double) { return c; }, alpha, {cx - rx, cy - ry, cx + rx, cy + ry});
    }
    void line(double x0, double y0, double x1, double y1, double width, Rgb c, double alpha = 1) {
        shape(
            [=](double x, double y) {
                const double dx = x1 - x0, dy = y1 - y0;
                // t is the nearest point along the segment, held to its two ends, which gives the
                // line round caps. The tiny addend avoids 0 / 0 when both ends coincide; the line
                // then becomes a dot as wide as the stroke.
                const double t = std::clamp(((x - x0) * dx + (y - y0) * dy) / (dx * dx + dy * dy + 1e-9), 0.0, 1.0);
                return std::hypot(x - (x0 + t * dx), y - (y0 + t * dy)) - width / 2;
            },
            [c](double, double) { return c; }, alpha,
            {std::min(x0, x1) - width, std::min(y0, y1) - width, std::max(x0, x1) + width, std::max(y0, y1) + width});
    }
    void triangle(double ax, double ay, double bx, double by, double cx, double cy, Rgb c, double alpha = 1) {
        shape(
            [=](double x, double y) {
                // Signed distance to the endless line through two corners, which must differ
                // because the length is a divisor.
                auto edge = [&](double x0, double y0, double x1, double y1) {
                    const double nx = y1 - y0, ny = x0 - x1, len = std::hypot(nx, ny);
                    return ((x - x0) * nx + (y - y0) * ny) / len;
                };
                // The sign of the cross product tells which way round the corners were given, and
                // s flips the edges to match, so callers may list them in either order. A point is
                // inside only when it is inside all three edges, hence the largest value.
                const double s = (bx - ax) * (cy - ay) - (by - ay) * (cx - ax) > 0 ? 1 : -1;
                return std::max({s * edge(ax, ay, bx, by), s * edge(bx, by, cx, cy), s * edge(cx, cy, ax, ay)});
            },
            [c](double, double) { return c; }, alpha,
            {std::min({ax, bx, cx}), std::min({ay, by, cy}), std::max({ax, bx, cx}), std::max({ay, by, cy})});
    }

private:
    // Shrinks the rectangle by r on each side, measures the distance to that inner box and
    // subtracts r, which rounds the corners. r should not exceed half the shorter side, or the
    // inner box turns negative. For a 100 by 40 box with r = 10, the centre gives qx = -40 and qy
    // = -10, so -10 - 10 = -20, its distance to the nearest side; the bare corner gives 14.1 - 10
    // = 4.1, outside.
    static double rr_dist(double x, double y, double x0, double y0, double x1, double y1, double r) {
        const double cx = (x0 + x1) / 2, cy = (y0 + y1) / 2;
        const double hx = (x1 - x0) / 2 - r, hy = (y1 - y0) / 2 - r;
        const double qx = std::abs(x - cx) - hx, qy = std::abs(y - cy) - hy;
        return std::hypot(std::max(qx, 0.0), std::max(qy, 0.0)) + std::min(std::max(qx, qy), 0.0) - r;
    }
    Image img_;
};

// A few stars for the night backgrounds, placed by a fixed little generator.
void stars(Painter& p, int count, double max_y) {
    std::uint32_t s = 12345;
    for (int i = 0; i < count; ++i) {
        // Unsigned overflow wraps by definition, so the stars fall in the same places on every
        // run. The low eight bits are shifted away before use because they repeat in short cycles
        // in this kind of generator. The canvas width and max_y must be at least 1, as both are
        // divisors.
        s = s * 1103515245 + 12345;
        const double x = (s >> 8) % static_cast<std::uint32_t>(p.w());
        s = s * 1103515245 + 12345;
        const double y = (s >> 8) % static_cast<std::uint32_t>(max_y);
        p.circle(x, y, 1 + (i % 3) * 0.4, {255, 255, 230}, 0.8);
    }
}

void felt(Painter& p, bool night) {
    if (night) {
        p.vgradient({28, 14, 48}, {8, 4, 18});
        stars(p, 90, 640);
        p.circle(880, 70, 40, {240, 236, 200});
        // A second disc in the sky's top colour bites into the first and leaves a crescent. Change
        // it together with the gradient above, or the bite will show as a disc of its own.
        p.circle(895, 60, 36, {28, 14, 48});
    } else {
        p.vgradient({18, 96, 52}, {6, 48, 24});
    }
}

void table_background(Painter& p, bool night) {
    felt(p, night);
    const Rgb panel = night ? Rgb{40, 20, 60} : Rgb{10, 60, 30};
    // the board's panel, the glass tube and the bottom bar
    p.round_rect(282, 92, 948, 542, 12, night ? Rgb{120, 60, 150} : Rgb{200, 160, 60});
    // Lies 3 pixels inside the slab painted just before, which stays visible as a border. These
    // positions are fixed pixels and do not follow the canvas size.
    p.round_rect(285, 95, 945, 539, 10, panel);
    p.round_rect(194, 0, 286, 584, 14, {200, 220, 230}, 0.25);
    p.round_rect(198, 0, 282, 580, 12, {10, 20, 30}, 0.45);
    p.round_rect(290, 545, 950, 636, 10, {0, 0, 0}, 0.35);
}

// Gives the base colour only; paint_button() derives the lighter top and darker bottom from it and
// changes it by frame. Names not listed get the blue at the end.
Rgb theme_button_colour(std::string_view art) {
    if (art == "sNightmoor") return {110, 50, 150};
    if (art == "sClassic") return {30, 130, 70};
    if (art == "sBetOne" || art == "sBetMax") return {190, 120, 20};
    if (art == "sQuickPick" || art == "sErase") return {30, 100, 170};
    if (art == "sSpeedPick") return {150, 40, 40};
    if (art == "sStartRoll") return {200, 30, 30};
    if (art == "sPlay" || art == "sGo") return {210, 40, 40};
    if (art == "sYesButton") return {40, 150, 60};
    if (art == "sNoButton") return {170, 40, 40};
    return {60, 90, 160};
}

void paint_button(Painter& p, std::string_view art, int frame) {
    Rgb c = theme_button_colour(art);
    Rgb rim{250, 220, 130};
    // For these four, frame 1 is the greyed-out look.
    const bool two_state_disabled = art == "sBetOne" || art == "sBetMax" || art == "sQuickPick" || art == "sErase";
    if (two_state_disabled && frame == 1) {
        c = {90, 90, 90};
        rim = {140, 140, 140};
    }
    // Here the frames work the other way round: frame 0 is dimmed and frame 1 keeps its full
    // colour and gets a bright rim. The dimmed sClassic goes from 30, 130, 70 to 16.5, 71.5, 38.5.
    if ((art == "sClassic" || art == "sNightmoor") && frame == 0) {
        c = scale(c, 0.55);
        rim = {120, 110, 90};
    }
    if (art == "sClassic" || art == "sNightmoor") {
        if (frame == 1) rim = {255, 255, 160};
    }
    if (art == "sMusic" && frame == 1) c = {80, 80, 90};
    if ((art == "sPlay" || art == "sGo") && frame == 1) c = mix(c, Rgb{255, 200, 60}, 0.35);
    // Each frame moves the colour another 18% towards orange: frame 0 leaves it alone and frame 3
    // is at 54%.
    if (art == "sStartRoll") c = mix(c, Rgb{255, 190, 40}, 0.18 * frame);
    // The corner radius is a third of the height up to 16, so a button 36 high gets 12 and one 60
    // high gets 16. That keeps it below half the height, as rr_dist() needs.
    p.button(0, 0, p.w(), p.h(), std::min(16.0, p.h() / 3.0), mix(c, Rgb{255, 255, 255}, 0.25), scale(c, 0.7), rim);
}

void paint_cell(Painter& p, std::string_view, int frame) {
    const Rgb colours[4] = {{250, 244, 224}, {170, 210, 255}, {255, 206, 70}, {226, 150, 140}};
    // The mask keeps the index within the four colours whatever the frame, so frame 5 uses the
    // second one.
    p.round_rect(1, 1, p.w() - 1, p.h() - 1, 6, colours[frame & 3]);
    p.round_rect(1, p.h() * 0.55, p.w() - 1, p.h() - 1, 6, {0, 0, 0}, 0.06);
}

void paint_wheel(Painter& p, std::string_view, int frame) {
    // A red frame around the cell with a light running round it.
    const double w = p.w(), h = p.h();
    p.shape(
        [&](double x, double y) {
            // The same rounded-box distance as rr_dist(), for a box 2 pixels inside the cell with
            // radius 8. Taking abs(d) - 2 turns it into a 4-pixel band along the cell's edge and
            // leaves the middle clear.
            const double qx = std::abs(x - w / 2) - (w / 2 - 10), qy = std::abs(y - h / 2) - (h / 2 - 10);
            const double d = std::hypot(std::max(qx, 0.0), std::max(qy, 0.0)) + std::min(std::max(qx, qy), 0.0) - 8;
            return std::abs(d) - 2;
        },
        [](double, double) {
            return Rgb{210, 20, 40};
        });
    // Eight frames make one lap, clockwise from the top left, on a path 4 pixels inside the cell.
    // Each test below first takes off the side already passed, so the order of the branches
    // matters. In a 48 by 48 cell the lap is 160: frame 3 gives d = 60, less 40 for the top leaves
    // 20, and the light is at x = 44, y = 24.
    const double t = frame / 8.0;
    const double per = 2 * (w - 8) + 2 * (h - 8);
    double d = t * per, x = 4, y = 4;
    if (d < w - 8)
        x += d;
    else if ((d -= w - 8) < h - 8)
        x = w - 4, y += d;
    else if ((d -= h - 8) < w - 8)
        x = w - 4 - d, y = h - 4;
    else
        d -= w - 8, y = h - 4 - d;
    p.circle(x, y, 4, {255, 240, 120});
}

void paint_egg(Painter& p, std::string_view, int frame) {
    // The egg stands on the right of its cell, clear of the cell's number.
    const double cx = 22, cy = p.h() / 2.0 + 4;
    p.ellipse(cx, cy, 10, 13, {250, 246, 232});
    p.ellipse(cx - 4, cy - 6, 4, 5, {255, 255, 255}, 0.7);
    p.circle(cx + 4, cy + 3, 2, {200, 160, 90}, 0.6);
    if (frame > 0) {
        // cracks open wider frame by frame, the yolk shows, then sparkles
        const double open = frame * 1.6;
        // The four strokes share their end points and so form one zigzag. Only the two upper
        // points move, by 0.48 pixels a frame; a change to one stroke's end must be repeated in
        // its neighbour.
        p.line(cx - 10, cy - 1, cx - 5, cy - 5 - open * 0.3, 2, {120, 90, 60});
        p.line(cx - 5, cy - 5 - open * 0.3, cx + 1, cy + 1, 2, {120, 90, 60});
        p.line(cx + 1, cy + 1, cx + 7, cy - 5 - open * 0.3, 2, {120, 90, 60});
        p.line(cx + 7, cy - 5 - open * 0.3, cx + 10, cy - 1, 2, {120, 90, 60});
        if (frame >= 3) p.circle(cx, cy - 2, 2 + frame, {255, 190, 30});
        if (frame % 2 == 1) p.circle(cx + 9, cy - 12, 2, {255, 255, 180});
    }
}

void paint_creature(Painter& p, std::string_view art, int frame) {
    const double w = p.w(), h = p.h();
    // Runs through 0, 3, 0, -3 over four frames. y grows downwards, so a positive value lowers the
    // figure.
    const double bob = std::sin(frame * kPi / 2) * 3;
    if (art == "sSpider") {
        for (int i = 0; i < 4; ++i) {
            // Legs are spaced 6 apart around the body and shifted by 2 in alternating directions.
            // Frame 0 puts the feet at -11, -1, 1, 11 and frame 1 at -7, -5, 5, 7, which reads as
            // walking.
            const double off = (i - 1.5) * 6 + ((frame + i) % 2 ? 2 : -2);
            p.line(w / 2, h / 2, 4, h / 2 + off, 2, {40, 40, 40});
            p.line(w / 2, h / 2, w - 4, h / 2 + off, 2, {40, 40, 40});
        }
        p.ellipse(w / 2, h / 2, 10, 8, {20, 20, 20});
        p.circle(w / 2 - 3, h / 2 - 3, 1.5, {255, 40, 40});
        p.circle(w / 2 + 3, h / 2 - 3, 1.5, {255, 40, 40});
    } else if (art == "sGhosts") {
        // Where the head and the body overlap, the two layers of 0.8 add up to 0.96, so that part
        // is denser.
        p.circle(w / 2, 26 + bob, 22, {235, 235, 255}, 0.8);
        p.round_rect(8, 26 + bob, w - 8, h - 6 + bob, 4, {235, 235, 255}, 0.8);
        p.circle(w / 2 - 8, 22 + bob, 4, {20, 20, 40});
        p.circle(w / 2 + 8, 22 + bob, 4, {20, 20, 40});
        p.ellipse(w / 2, 36 + bob, 4, 6, {20, 20, 40});
    } else if (art == "sDinosaur") {
        const Rgb g{70, 150, 60};
        p.ellipse(70, 90, 50, 32, g);
        p.triangle(20, 95, 0, 120, 40, 105, g);
        p.round_rect(95, 30, 125, 90, 10, g);
        p.ellipse(125, 35, 30, 20, g);
        const double jaw = (frame % 3) * 4;
        p.triangle(120, 45, 158, 45 + jaw, 120, 55 + jaw, {200, 60, 60});
        p.circle(130, 27, 4, {255, 255, 255});
        p.circle(131, 27, 2, {0, 0, 0});
        p.round_rect(45, 110, 60, 138, 4, g);
        p.round_rect(85, 110, 100, 138, 4, g);
    } else if (art == "sWolfman") {
        const Rgb fur{90, 70, 60};
        p.ellipse(70, 100 + bob, 38, 45, fur);
        p.circle(70, 45 + bob, 28, fur);
        p.triangle(48, 30 + bob, 52, 2 + bob, 64, 24 + bob, fur);
        p.triangle(92, 30 + bob, 88, 2 + bob, 76, 24 + bob, fur);
        p.circle(60, 42 + bob, 4, {255, 220, 40});
        p.circle(80, 42 + bob, 4, {255, 220, 40});
        p.triangle(58, 58 + bob, 82, 58 + bob, 70, 70 + bob + frame, {220, 60, 60});
        // The shoulder end is fixed while the other end drops 6 pixels a frame. The arms do not
        // take part in the bobbing.
        p.line(40, 90, 10, 60 + frame * 6, 10, fur);
        p.line(100, 90, 130, 60 + frame * 6, 10, fur);
    } else if (art == "sPterodactyl" || art == "sMonster") {
        const bool monster = art == "sMonster";
        const Rgb body = monster ? Rgb{90, 20, 110} : Rgb{150, 100, 60};
        // The wing tips stay 14 pixels above the middle for two frames, then 14 below it for two.
        const double wing = (frame % 4 < 2 ? -1 : 1) * 14;
        p.triangle(w / 2, h / 2, 4, h / 2 + wing, w / 2 - 10, h / 2 + 6, body);
        p.triangle(w / 2, h / 2, w - 4, h / 2 + wing, w / 2 + 10, h / 2 + 6, body);
        p.ellipse(w / 2, h / 2 + 4, 14, 8, body);
        p.triangle(w / 2 - 10, h / 2, w / 2 - 30, h / 2 + 2, w / 2 - 10, h / 2 + 6, scale(body, 0.8));
        p.circle(w / 2 - 8, h / 2 + 1, 2, monster ? Rgb{255, 40, 40} : Rgb{255, 255, 255});
    } else if (art == "sCrown") {
        const Rgb gold{255, 200, 40};
        p.round_rect(10, 40, 70, 62, 4, gold);
        // The points reach down to y = 44 while the band starts at 40, so no gap shows between
        // them.
        p.triangle(10, 44, 16, 10, 30, 44, gold);
        p.triangle(28, 44, 40, 4, 52, 44, gold);
        p.triangle(50, 44, 64, 10, 70, 44, gold);
        p.circle(40, 52, 5, {220, 30, 60});
        p.circle(22, 52, 4, {40, 120, 220});
        p.circle(58, 52, 4, {40, 180, 80});
    } else if (art == "sAlien") {
        const Rgb skin{110, 220, 110};
        p.ellipse(40, 32, 26, 28, skin);
        // Frame 3 squashes the eyes from a half height of 9 to 1.5.
        const double blink = frame == 3 ? 1.5 : 9;
        p.ellipse(29, 32, 8, blink, {10, 10, 10});
        p.ellipse(51, 32, 8, blink, {10, 10, 10});
        p.line(30, 8, 22, -2 + frame, 2, skin);
        p.line(50, 8, 58, -2 + frame, 2, skin);
        p.ellipse(40, 50, 6, 2, {40, 90, 40});
    }
}

// Each piece of art by name: a sprite's own name, or its family's (sNormal,
// sBs). Every sprite of the manifest has its row here; a sprite without one
// is drawn as nothing and fails the asset test.
using Paint = void (*)(Painter& p, std::string_view art, int frame);

void title_background(Painter& p, std::string_view, int) {
    p.vgradient({110, 20, 20}, {30, 6, 6});
    for (int i = 0; i < 12; ++i)
        p.ball(60 + i * 80, 584 - (i % 3) * 6, 12, i % 2 ? Rgb{240, 240, 240} : Rgb{220, 40, 40});
    p.round_rect(4, 4, p.w() - 4, p.h() - 4, 18, {255, 210, 90}, 0.12);
}
void page_background(Painter& p, std::string_view art, int) {
    if (art == "bgStats2") {
        felt(p, true);
        p.round_rect(10, 70, p.w() - 10, 530, 14, {0, 0, 0}, 0.3);
        return;
    }
    felt(p, false);
    // This gradient is opaque and hides the felt completely, so it has to come before the
    // translucent panel.
    if (art == "bgHelp") p.vgradient({16, 30, 70}, {4, 10, 30});
    p.round_rect(10, 70, p.w() - 10, 530, 14, {0, 0, 0}, 0.25);
}
void table_art(Painter& p, std::string_view art, int) { table_background(p, art == "bgTable2"); }
void ball_art(Painter& p, std::string_view, int frame) {
    const double w = p.w(), h = p.h();
    p.ball(w / 2, h / 2, w / 2 - 1.5, frame == 1 ? Rgb{230, 40, 40} : Rgb{236, 236, 236});
    p.circle(w / 2, h / 2, w / 2 - 9, {255, 255, 255}, 0.85);
}
void false_top_art(Painter& p, std::string_view, int) {
    // Only the part under the tube shows; the rest of the floor is clear.
    p.round_rect(118, 0, p.w(), p.h(), 3, {170, 180, 190});
    p.round_rect(118, 0, p.w(), p.h() / 2.0, 3, {230, 235, 240});
}
void payout_box_art(Painter& p, std::string_view art, int frame) {
    const bool night = art == "sPayoutBoxNightmoor";
    // Only the night box changes with the frame: its rim goes from purple at frame 0 to full pink
    // at frame 3.
    const Rgb rim = night ? mix(Rgb{150, 60, 200}, Rgb{255, 120, 255}, frame / 3.0) : Rgb{220, 180, 70};
    p.round_rect(0, 0, p.w(), p.h(), 12, rim);
    p.round_rect(4, 4, p.w() - 4, p.h() - 4, 10, night ? Rgb{30, 10, 45} : Rgb{20, 40, 25});
}
void message_box_art(Painter& p, std::string_view, int) {
    p.round_rect(0, 0, p.w(), p.h(), 18, {250, 210, 100});
    p.round_rect(5, 5, p.w() - 5, p.h() - 5, 15, {40, 24, 60});
}
void open_button_art(Painter& p, std::string_view, int) {
    p.round_rect(0, 0, p.w(), p.h(), 10, {255, 220, 120}, 0.35);
    p.round_rect(3, 3, p.w() - 3, p.h() - 3, 8, {0, 0, 0}, 0.5);
}
void bonus_flash_art(Painter& p, std::string_view, int frame) {
    const double w = p.w(), h = p.h();
    p.circle(w / 2, h / 2, h / 2 - 2, frame == 0 ? Rgb{255, 220, 40} : Rgb{255, 120, 20});
    p.ellipse(w / 2, h / 2, w / 2 - 2, h / 4, {255, 255, 200}, 0.5);
}
void bonus_text_art(Painter& p, std::string_view, int frame) {
    p.round_rect(0, 0, p.w(), p.h(), 12, frame == 0 ? Rgb{140, 20, 20} : Rgb{180, 40, 20});
}

// The buttons of the odds and history pages: frame 1 is the disabled look.
void page_button_art(Painter& p, std::string_view art, int frame) {
    Rgb c = art == "sHistoryClear" ? Rgb{170, 40, 40} : Rgb{60, 90, 160};
    Rgb rim{250, 220, 130};
    if (frame == 1) c = {90, 90, 90}, rim = {140, 140, 140};
    p.button(0, 0, p.w(), p.h(), std::min(16.0, p.h() / 3.0), mix(c, Rgb{255, 255, 255}, 0.25), scale(c, 0.7), rim);
}
// A four-pointed spark with a glow, dimmer frame by frame.
void spark_art(Painter& p, std::string_view, int frame) {
    // k fades the whole spark: 1, 0.78, 0.56, 0.34 for frames 0 to 3. From frame 5 it would be
    // negative, and put() then draws nothing.
    const double w = p.w(), h = p.h(), k = 1 - 0.22 * frame;
    const Rgb gold = mix(Rgb{255, 180, 20}, Rgb{235, 70, 20}, frame / 3.0);
    p.circle(w / 2, h / 2, w / 2 - 2, {230, 90, 10}, 0.3 * k);
    p.triangle(w / 2, 1, w / 2 - 5, h / 2, w / 2 + 5, h / 2, gold, k);
    p.triangle(w / 2, h - 1, w / 2 - 4, h / 2, w / 2 + 4, h / 2, gold, k);
    p.triangle(1, h / 2, w / 2, h / 2 - 4, w / 2, h / 2 + 4, gold, k);
    p.triangle(w - 1, h / 2, w / 2, h / 2 - 4, w / 2, h / 2 + 4, gold, k);
    // Drawn last to cover the place where the bases of the four triangles cross.
    p.circle(w / 2, h / 2, 4.5, {255, 255, 255}, k);
}
// The badge the big egg multiplier is written on.
void multiplier_art(Painter& p, std::string_view, int frame) {
    const Rgb rim = frame == 0 ? Rgb{255, 200, 60} : Rgb{255, 120, 40};
    p.round_rect(0, 0, p.w(), p.h(), 30, rim, 0.45);
    p.round_rect(6, 6, p.w() - 6, p.h() - 6, 26, rim);
    p.round_rect(12, 12, p.w() - 12, p.h() / 2.0, 20, {255, 255, 255}, 0.3);
}

struct ArtRow {
    std::string_view name;
    Paint paint;
};

// The order is free, but names must match exactly and the first match wins. Painters shared by
// several rows tell them apart by name, so a new row for paint_creature() also needs a branch
// there or its picture stays transparent.
constexpr ArtRow kArt[] = {
    {"bgTitle", title_background},
    {"bgStats1", page_background},
    {"bgStats2", page_background},
    {"bgHelp", page_background},
    {"bgTable1", table_art},
    {"bgTable2", table_art},
    {"sDe1", paint_button},
    {"sClassic", paint_button},
    {"sNightmoor", paint_button},
    {"sMusic", paint_button},
    {"sWebsite", paint_button},
    {"sInfo", paint_button},
    {"sPlay", paint_button},
    {"sGo", paint_button},
    {"sReturn", paint_button},
    {"sHomeButton", paint_button},
    {"sMessageBox", message_box_art},
    {"sMessageBox2", message_box_art},
    {"sYesButton", paint_button},
    {"sNoButton", paint_button},
    {"sWheel", paint_wheel},
    {"sBetOne", paint_button},
    {"sBetMax", paint_button},
    {"sSpeedPick", paint_button},
    {"sOpenButtonLong", open_button_art},
    {"sQuickPick", paint_button},
    {"sErase", paint_button},
    {"sStartRoll", paint_button},
    {"sFalseTop", false_top_art},
    {"sEgg", paint_egg},
    {"sCrown", paint_creature},
    {"sAlien", paint_creature},
    {"sSpider", paint_creature},
    {"sGhosts", paint_creature},
    {"sDinosaur", paint_creature},
    {"sWolfman", paint_creature},
    {"sPterodactyl", paint_creature},
    {"sMonster", paint_creature},
    {"sBonusFlash", bonus_flash_art},
    {"sBonusText", bonus_text_art},
    {"sPayoutBox", payout_box_art},
    {"sPayoutBoxNightmoor", payout_box_art},
    {"sWinSpark", spark_art},
    {"sWinMultiplier", multiplier_art},
    {"sOddsButton", paint_button},
    {"sHistoryButton", paint_button},
    {"sOddsLess", page_button_art},
    {"sOddsMore", page_button_art},
    {"sHistoryClear", page_button_art},
    {"sNormal", paint_cell},
    {"sBs", ball_art},
};

// The pointer leads into the constant table, so it stays valid for the whole run; null means there
// is no such name.
const ArtRow* find_art(std::string_view art) {
    for (const ArtRow& row : kArt)
        if (row.name == art) return &row;
    return nullptr;
}

}  // namespace

bool has_art(std::string_view art) { return find_art(art) != nullptr; }

// The views point at string literals and outlive the returned vector.
std::vector<std::string_view> art_names() {
    std::vector<std::string_view> v;
    for (const ArtRow& row : kArt) v.push_back(row.name);
    return v;
}

Image paint_art(std::string_view art, int frame, int width, int height) {
    const ArtRow* row = find_art(art);
    // Checked before the canvas is made, so an unknown name costs no allocation. The frame is not
    // checked: each painter decides what an unexpected one looks like.
    if (!row) return {};
    Painter p(width, height);
    row->paint(p, art, frame);
    return p.take();
}

}  // namespace keno
