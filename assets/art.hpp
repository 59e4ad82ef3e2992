#pragma once
// The sprite art, drawn by code: each sprite's frames are painted into RGBA
// images from a few shapes, so every piece of art can be read and changed
// here. Numbers and captions are drawn over them by the backend.
#include <cstdint>
#include <string_view>
#include <vector>

namespace keno {

struct Image {
    int width = 0, height = 0;
    std::vector<std::uint32_t> pixels;  // 0xAARRGGBB, row by row
};

// Paints frame `frame` of the art called `art` at the given size; an empty
// image (0 x 0) when there is no art of that name.
Image paint_art(std::string_view art, int frame, int width, int height);
bool has_art(std::string_view art);
// The names of every piece of art, in no particular order.
std::vector<std::string_view> art_names();

}  // namespace keno
