#pragma once
// The page fetches some pictures together, in packs: one file holding the
// rasters of many sprites stacked top to bottom (app/web/packs.txt, made by
// tools/art/pack_art.py), since on a phone's link every file costs a round
// trip. The page cuts each picture out of its pack pixel for pixel.
#include <span>
#include <string_view>

namespace rt::web {

struct PackPlace {
    const char* art;       // the sprite's art name
    int raster;            // the raster scale
    const char* pack;      // the pack's file name, beside the rasters of that scale
    int y, width, height;  // where the picture lies in the pack, in its pixels
};

// Every packed picture at every raster scale (made with the build).
std::span<const PackPlace> pack_places();

// Where a sprite's raster at that scale lies; nullptr if it comes alone.
inline const PackPlace* pack_place(std::string_view art, int raster) {
    for (const PackPlace& p : pack_places())
        if (p.raster == raster && art == p.art) return &p;
    return nullptr;
}

}  // namespace rt::web
