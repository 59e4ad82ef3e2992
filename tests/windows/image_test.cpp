// The Windows build's SDL2_image reads WebP as well as PNG (the PNG art is
// read by every script case and game under wine).
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A lossless WebP of two pixels: red, then blue.
constexpr unsigned char kRedBlue[] = {0x52, 0x49, 0x46, 0x46, 0x1e, 0x00, 0x00, 0x00, 0x57, 0x45, 0x42, 0x50, 0x56,
                                      0x50, 0x38, 0x4c, 0x11, 0x00, 0x00, 0x00, 0x2f, 0x01, 0x00, 0x00, 0x00, 0x0f,
                                      0x10, 0xf3, 0xbf, 0xff, 0xf3, 0x1f, 0x0e, 0x32, 0xa2, 0xff, 0x01, 0x00};

// Unless it was built without (scripts/windows-deps with KENO_WIN_WEBP=0).
TEST(Images, WebPIsRead) {
    if (const char* webp = SDL_getenv("KENO_WIN_WEBP"); webp && std::string(webp) == "0")
        GTEST_SKIP() << "SDL2_image was built without WebP";
    SDL_RWops* in = SDL_RWFromConstMem(kRedBlue, sizeof kRedBlue);
    ASSERT_TRUE(IMG_isWEBP(in));
    SDL_Surface* loaded = IMG_Load_RW(in, 1);
    ASSERT_NE(loaded, nullptr) << IMG_GetError();
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    ASSERT_NE(rgba, nullptr);
    ASSERT_EQ(rgba->w, 2);
    ASSERT_EQ(rgba->h, 1);
    const auto* p = static_cast<const unsigned char*>(rgba->pixels);
    EXPECT_EQ(std::vector<int>(p, p + 8), (std::vector<int>{255, 0, 0, 255, 0, 0, 255, 255}));
    SDL_FreeSurface(rgba);
}

}  // namespace
