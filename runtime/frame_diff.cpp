#include "runtime/frame_diff.hpp"

#include <algorithm>
#include <cmath>
#include <span>

namespace rt {

PixelRect intersection(const PixelRect& a, const PixelRect& b) {
    const int x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const int x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
    if (x1 <= x0 || y1 <= y0) return {};
    return {x0, y0, x1 - x0, y1 - y0};
}

PixelRect bounding(const PixelRect& a, const PixelRect& b) {
    if (a.empty()) return b;
    if (b.empty()) return a;
    const int x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
    const int x1 = std::max(a.x + a.w, b.x + b.w), y1 = std::max(a.y + a.h, b.y + b.h);
    return {x0, y0, x1 - x0, y1 - y0};
}

bool overlap(const PixelRect& a, const PixelRect& b) { return !intersection(a, b).empty(); }

std::vector<PixelRect> tile_places(const std::vector<bool>& on, int columns, int tile, int w, int h) {
    std::vector<PixelRect> out;
    if (columns <= 0 || tile <= 0) return out;
    const int rows = static_cast<int>(on.size()) / columns;
    std::vector<PixelRect> open;  // the runs of the row above, still growing downwards
    for (int r = 0; r < rows; ++r) {
        std::vector<PixelRect> runs;
        for (int c = 0; c < columns; ++c) {
            if (!on[static_cast<std::size_t>(r * columns + c)]) continue;
            const int c0 = c;
            while (c + 1 < columns && on[static_cast<std::size_t>(r * columns + c + 1)]) ++c;
            runs.push_back({c0 * tile, r * tile, (c - c0 + 1) * tile, tile});
        }
        std::vector<PixelRect> next;
        for (PixelRect run : runs) {
            for (auto it = open.begin(); it != open.end(); ++it)
                if (it->x == run.x && it->w == run.w) {
                    run = PixelRect{it->x, it->y, it->w, it->h + tile};
                    open.erase(it);
                    break;
                }
            next.push_back(run);
        }
        out.insert(out.end(), open.begin(), open.end());  // ended in the row above
        open = std::move(next);
    }
    out.insert(out.end(), open.begin(), open.end());
    for (PixelRect& p : out) p = intersection(p, PixelRect{0, 0, w, h});
    return out;
}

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

// The same sprite at the same place, showing another frame.
bool other_frame(const DrawCmd& a, const DrawCmd& b) {
    if (a.kind != DrawCmd::Kind::Sprite || b.kind != DrawCmd::Kind::Sprite || a.frame == b.frame) return false;
    DrawCmd c = b;
    c.frame = a.frame;
    return c == a;
}

}  // namespace

bool FrameDiff::compare(const Frame& frame, const PixelRect& output, double scale, const Place& place,
                        const Part& part) {
    const bool comparable = known_ && frame.background == last_.background && frame.width == last_.width &&
                            frame.height == last_.height && output == output_ && std::abs(scale - scale_) < 1e-12;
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
    // A shared command lies where it lay then; the others are placed anew.
    std::vector<PixelRect> now(is.size());
    for (std::size_t i = 0, j = 0; i < is.size(); ++i) {
        if (shared && i < head) {
            now[i] = cmd_places_[i];
        } else if (shared && i >= is.size() - tail) {
            now[i] = cmd_places_[i + was.size() - is.size()];
        } else if (shared && !added[i - head]) {
            while (gone[j]) ++j;  // the last frame's command that this one is
            now[i] = cmd_places_[head + j++];
        } else {
            now[i] = place(is[i]);
        }
    }

    places_.clear();
    bool in_part = false;
    if (shared) {
        auto add = [&](const PixelRect& r) {
            if (PixelRect in = intersection(r, output); !in.empty()) places_.push_back(in);
        };
        // Between two commands both frames share lie a run of commands gone
        // and a run of new ones; the k-th of each, when it is the same
        // sprite in another frame, changes only where the frames differ.
        const std::size_t n = gone.size(), m = added.size();
        for (std::size_t x = 0, y = 0; x < n || y < m;) {
            if (x < n && y < m && !gone[x] && !added[y]) {
                ++x, ++y;
                continue;
            }
            const std::size_t x0 = x, y0 = y;
            while (x < n && gone[x]) ++x;
            while (y < m && added[y]) ++y;
            for (std::size_t k = 0; k < std::max(x - x0, y - y0); ++k) {
                const bool old_one = k < x - x0, new_one = k < y - y0;
                const DrawCmd* a = old_one ? &was[head + x0 + k] : nullptr;
                const DrawCmd* b = new_one ? &is[head + y0 + k] : nullptr;
                if (a && b && part && other_frame(*a, *b) && cmd_places_[head + x0 + k] == now[head + y0 + k]) {
                    if (const auto p = part(*a, *b)) {
                        for (const PixelRect& r : *p) add(intersection(r, now[head + y0 + k]));
                        continue;
                    }
                }
                if (a) add(cmd_places_[head + x0 + k]);
                if (b) add(now[head + y0 + k]);
            }
        }
        // Places that overlap, or that lie so close that one rectangle around
        // both costs little more, become one.
        for (bool merged = true; merged;) {
            merged = false;
            for (std::size_t i = 0; i < places_.size() && !merged; ++i)
                for (std::size_t j = i + 1; j < places_.size() && !merged; ++j) {
                    const PixelRect both = bounding(places_[i], places_[j]);
                    if (both.area() <= (places_[i].area() + places_[j].area()) * 5 / 4 + 1024) {
                        places_[i] = both;
                        places_.erase(places_.begin() + static_cast<std::ptrdiff_t>(j));
                        merged = true;
                    }
                }
        }
        long long total = 0;
        for (const PixelRect& r : places_) total += r.area();
        // So much of the room that drawing the whole is simpler.
        in_part = places_.size() <= 32 && total * 2 <= output.area();
    }
    if (!in_part) places_.clear();

    last_ = frame;
    cmd_places_.swap(now);
    output_ = output;
    scale_ = scale;
    known_ = true;
    return in_part;
}

}  // namespace rt
