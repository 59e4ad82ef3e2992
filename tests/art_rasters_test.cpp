// The art ships as lossless WebP: each file holds, pixel for pixel, the
// raster rsvg-convert made of its SVG (kept by the build in art-png/), the
// colour of clear pixels included, since scaling a picture blends them in.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;
const fs::path kAssets = KENO_ASSETS_DIR;

SDL_Surface* argb(const fs::path& file) {
    SDL_Surface* s = IMG_Load(file.string().c_str());
    if (!s) return nullptr;
    SDL_Surface* c = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(s);
    return c;
}

TEST(ArtRasters, EachWebpHoldsThePixelsOfItsRaster) {
    const fs::path rasters = kAssets.parent_path() / "art-png";
    if (!fs::exists(kAssets / "art") || !fs::exists(rasters)) GTEST_SKIP() << "no rasterised art beside " << kAssets;
    int files = 0;
    for (const auto& e : fs::recursive_directory_iterator(kAssets / "art")) {
        if (e.path().extension() != ".webp") continue;
        const fs::path png =
            rasters / e.path().parent_path().filename() / e.path().filename().replace_extension(".png");
        SDL_Surface* a = argb(e.path());
        SDL_Surface* b = argb(png);
        ASSERT_NE(a, nullptr) << e.path() << ": " << IMG_GetError();
        ASSERT_NE(b, nullptr) << png << ": " << IMG_GetError();
        ASSERT_EQ(a->w, b->w) << e.path();
        ASSERT_EQ(a->h, b->h) << e.path();
        long long differ = 0;
        for (int y = 0; y < a->h; ++y)
            differ += std::memcmp(static_cast<const Uint8*>(a->pixels) + static_cast<std::ptrdiff_t>(y) * a->pitch,
                                  static_cast<const Uint8*>(b->pixels) + static_cast<std::ptrdiff_t>(y) * b->pitch,
                                  static_cast<std::size_t>(a->w) * 4) != 0;
        EXPECT_EQ(differ, 0) << e.path() << ": rows unlike its raster";
        SDL_FreeSurface(a);
        SDL_FreeSurface(b);
        ++files;
    }
    EXPECT_GT(files, 0);
}

}  // namespace
