// The desktop window's remembered place: its file of its own, and fitting it
// to the displays there are at the next launch.
//
// | behaviour                                  | edges                                            |
// |--------------------------------------------|--------------------------------------------------|
// | the place is kept in window.ini alone      | savedata.ini untouched                           |
// | written and read back                      | placed, never placed (no x, y: centred again),   |
// |                                            | fullscreen or not, a negative x                  |
// | nonsense reads as each value's default     | text, 0, a fraction, too large, x without y, NaN,|
// |                                            | 100000 taken and 100001 not, for a size or place |
// | a file that cannot be read or written      | one line naming it and why; never written over   |
// | fitted to the displays of the next launch  | larger than all, too small, on a second display, |
// |                                            | unplugged, title bar above, a corner, partly off,|
// |                                            | a display of no width or height limits nothing   |
// | the window opens there or centred          | never placed, placed, off every display; a       |
// |                                            | window that opens fullscreen stays never placed  |
#include <SDL.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "runtime/posix/dir_storage.hpp"
#include "runtime/sdl/sdl_window.hpp"
#include "runtime/sdl/window_place.hpp"

namespace {

using rt::sdl::ScreenRect;
using rt::sdl::WindowPlace;

// Checks the window's place from file to screen: it is read from and written to storage, fitted to
// the displays, and used to open a window. This in-memory storage serves the tests of file
// contents, where a test can plant text or look at what was written. The failure test uses a real
// temporary folder instead, because its messages carry the system's own error text. The last test
// opens real SDL windows on the offscreen driver.
class Files final : public rt::Storage {
public:
    // The transparent comparison lets find() take a string_view without building a string first.
    std::map<std::string, std::string, std::less<>> files;
    Read read(std::string_view name, std::string& out) override {
        auto it = files.find(name);
        // A missing file is an answer of its own, not an error, and out is left as it was.
        if (it == files.end()) return Read::Missing;
        out = it->second;
        return Read::Ok;
    }
    bool write(std::string_view name, std::string_view data) override {
        files[std::string(name)] = data;
        return true;
    }
};

TEST(WindowPlace, KeptInItsOwnFileAndReadBack) {
    Files files;
    // Planted so that the check after the write can show that the save file keeps its exact text.
    files.files["savedata.ini"] = "[prefs]\ndenom=5\n";
    const WindowPlace none = rt::sdl::read_window_place(files);
    EXPECT_EQ(none.width, 960);
    EXPECT_EQ(none.height, 640);
    EXPECT_FALSE(none.positioned);
    EXPECT_FALSE(none.fullscreen);

    // The negative x matters: a window may stand partly off the left side, so the sign has to
    // survive the round trip.
    ASSERT_TRUE(rt::sdl::write_window_place(files, WindowPlace{1200, 800, true, -30, 45, true}));
    EXPECT_EQ(files.files["savedata.ini"], "[prefs]\ndenom=5\n") << "the game's save file is never touched";
    const WindowPlace back = rt::sdl::read_window_place(files);
    EXPECT_EQ(back.width, 1200);
    EXPECT_EQ(back.height, 800);
    EXPECT_TRUE(back.positioned);
    EXPECT_EQ(back.x, -30);
    EXPECT_EQ(back.y, 45);
    EXPECT_TRUE(back.fullscreen);
}

// What is written is what comes back: a window never placed is written
// without a place, so it opens centred again, never at (0, 0).
TEST(WindowPlace, WhatIsWrittenComesBack) {
    struct Case {
        const char* what;
        WindowPlace place;
        bool has_x;
    };
    const Case cases[] = {
        {"placed", {1200, 800, true, -30, 45, false}, true},
        {"placed at the corner", {1200, 800, true, 0, 0, false}, true},
        {"never placed", {960, 640, false, 0, 0, false}, false},
        {"never placed, fullscreen", {1000, 700, false, 0, 0, true}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Files files;
        ASSERT_TRUE(rt::sdl::write_window_place(files, c.place));
        const std::string& text = files.files[rt::sdl::kWindowFile];
        EXPECT_EQ(text.find("x=") != std::string::npos, c.has_x) << text;
        EXPECT_EQ(text.find("y=") != std::string::npos, c.has_x) << text;
        const WindowPlace back = rt::sdl::read_window_place(files);
        EXPECT_EQ(back.width, c.place.width);
        EXPECT_EQ(back.height, c.place.height);
        EXPECT_EQ(back.positioned, c.place.positioned);
        EXPECT_EQ(back.x, c.place.x);
        EXPECT_EQ(back.y, c.place.y);
        EXPECT_EQ(back.fullscreen, c.place.fullscreen);
    }
}

// A hand-edited or damaged file gives the default of each value it spoils.
TEST(WindowPlace, NonsenseInTheFileReadsAsTheDefault) {
    struct Case {
        const char* text;
        int width, height;
        bool positioned, fullscreen;
    };
    const Case cases[] = {
        {"[window]\nwidth=abc\nheight=700\n", 960, 700, false, false},
        {"[window]\nwidth=0\nheight=700\n", 960, 700, false, false},
        {"[window]\nwidth=800.5\nheight=700\n", 960, 700, false, false},
        {"[window]\nwidth=1e300\nheight=700\n", 960, 700, false, false},
        {"[window]\nwidth=800\nheight=700\nx=10\n", 800, 700, false, false},
        {"[window]\nx=nan\ny=5\nfullscreen=2\n", 960, 640, false, false},
        {"[window]\nx=5\ny=6\nfullscreen=1\n", 960, 640, true, true},
        {"not an ini file at all\n\x01\x02", 960, 640, false, false},
        // Sizes from 1 and places up to 100000 either way are taken (the
        // displays then fit them); one more is nonsense.
        {"[window]\nwidth=1\nheight=1\n", 1, 1, false, false},
        {"[window]\nwidth=100000\nheight=100001\n", 100000, 640, false, false},
        {"[window]\nx=-100000\ny=100000\n", 960, 640, true, false},
        {"[window]\nx=100001\ny=5\n", 960, 640, false, false},
        {"[window]\nx=5\ny=-100001\n", 960, 640, false, false},
    };
    for (const Case& c : cases) {
        Files files;
        files.files[rt::sdl::kWindowFile] = c.text;
        const WindowPlace p = rt::sdl::read_window_place(files);
        EXPECT_EQ(p.width, c.width) << c.text;
        EXPECT_EQ(p.height, c.height) << c.text;
        EXPECT_EQ(p.positioned, c.positioned) << c.text;
        EXPECT_EQ(p.fullscreen, c.fullscreen) << c.text;
    }
}

// A window file that cannot be read or written: one line that names the file
// in its folder and says why; an unreadable one is never written over.
TEST(WindowPlace, AFileThatFailsSaysWhichAndWhy) {
    const std::string dir = rt::make_temp_dir("keno-window-");
    rt::DirectoryStorage storage(dir);
    // A folder under the file's name exists but cannot be read as a file, which forces a read
    // error and not a missing file.
    std::filesystem::create_directory(dir + "/window.ini");
    std::string problem;
    const WindowPlace p = rt::sdl::read_window_place(storage, &problem);
    EXPECT_EQ(p.width, 960);
    EXPECT_EQ(problem, "cannot read the window file " + dir +
                           "/window.ini: Is a directory; the window opens at its default place, and the file is "
                           "left as it is");
    std::filesystem::remove(dir + "/window.ini");
    // Reading through this dangling link finds no file, which counts as missing and reports
    // nothing. Writing through it fails, because the folder it points into does not exist.
    std::filesystem::create_symlink(dir + "/gone/window.ini", dir + "/window.ini");  // into a folder not there
    problem.clear();
    rt::sdl::read_window_place(storage, &problem);
    EXPECT_EQ(problem, "");
    EXPECT_FALSE(rt::sdl::write_window_place(storage, WindowPlace{}, &problem));
    EXPECT_EQ(problem, "cannot write the window file " + dir +
                           "/window.ini: No such file or directory; the window's place is not kept");
    std::filesystem::remove_all(dir);
}

TEST(WindowPlace, FitsTheDisplaysThereAreNow) {
    const std::vector<ScreenRect> one{{0, 0, 1920, 1050}};
    const std::vector<ScreenRect> two{{0, 0, 1920, 1050}, {1920, 0, 1280, 1000}};
    struct Case {
        const char* what;
        WindowPlace place;
        std::vector<ScreenRect> displays;
        WindowPlace want;
    };
    const Case cases[] = {
        {"fits as it is", {1200, 800, true, 100, 50, false}, one, {1200, 800, true, 100, 50, false}},
        {"larger than any display", {4000, 3000, true, 0, 0, false}, one, {1920, 1050, true, 0, 0, false}},
        {"too small to use", {10, 5, true, 100, 50, false}, one, {240, 160, true, 100, 50, false}},
        {"on the second display", {1000, 700, true, 2000, 100, false}, two, {1000, 700, true, 2000, 100, false}},
        {"on a display since unplugged",
         {1000, 700, true, 2000, 100, false},
         one,
         {1000, 700, false, 2000, 100, false}},
        {"title bar above the screen", {1000, 700, true, 100, -50, false}, one, {1000, 700, false, 100, -50, false}},
        {"only a corner on the screen", {1000, 700, true, -980, 100, false}, one, {1000, 700, false, -980, 100, false}},
        {"partly off the side", {1000, 700, true, -500, 100, false}, one, {1000, 700, true, -500, 100, false}},
        {"just enough of the top edge on it",
         {1000, 700, true, -936, 100, false},
         one,
         {1000, 700, true, -936, 100, false}},
        {"one point too little of it", {1000, 700, true, -937, 100, false}, one, {1000, 700, false, -937, 100, false}},
        {"a narrow window wholly on it", {240, 700, true, 1680, 100, false}, one, {240, 700, true, 1680, 100, false}},
        {"top edge on the display's last row",
         {1000, 700, true, 100, 1049, false},
         one,
         {1000, 700, true, 100, 1049, false}},
        {"top edge just below the display",
         {1000, 700, true, 100, 1050, false},
         one,
         {1000, 700, false, 100, 1050, false}},
        {"top edge at the display's top", {1000, 700, true, 100, 0, false}, one, {1000, 700, true, 100, 0, false}},
        {"the size of the display", {1920, 1050, true, 0, 0, false}, one, {1920, 1050, true, 0, 0, false}},
        {"the smallest size", {240, 160, true, 100, 50, false}, one, {240, 160, true, 100, 50, false}},
        {"taller than the display", {1000, 2000, true, 100, 50, false}, one, {1000, 1050, true, 100, 50, false}},
        {"never placed stays centred", {960, 640, false, 0, 0, true}, one, {960, 640, false, 0, 0, true}},
        {"no display known", {1200, 800, true, 100, 50, false}, {}, {1200, 800, false, 100, 50, false}},
        // A display that reports no height or no width limits no size.
        {"a display of no height",
         {1200, 800, true, 100, 50, false},
         {{0, 0, 1920, 0}},
         {1200, 800, false, 100, 50, false}},
        {"a display of no width",
         {1200, 800, true, 100, 50, false},
         {{0, 0, 0, 1050}},
         {1200, 800, false, 100, 50, false}},
    };
    for (const Case& c : cases) {
        const WindowPlace got = rt::sdl::fit_to_displays(c.place, c.displays);
        EXPECT_EQ(got.width, c.want.width) << c.what;
        EXPECT_EQ(got.height, c.want.height) << c.what;
        EXPECT_EQ(got.positioned, c.want.positioned) << c.what;
        if (got.positioned) {
            EXPECT_EQ(got.x, c.want.x) << c.what;
            EXPECT_EQ(got.y, c.want.y) << c.what;
        }
        EXPECT_EQ(got.fullscreen, c.want.fullscreen) << c.what;
    }
}

// The window opens where it was, or centred on the display when it was
// never placed (or its place is gone), never at the display's corner.
TEST(WindowPlace, TheWindowOpensThereOrCentred) {
    std::string why;
    ASSERT_TRUE(rt::sdl::start_offscreen(why)) << why;
    SDL_Rect display{};
    ASSERT_EQ(SDL_GetDisplayUsableBounds(0, &display), 0) << SDL_GetError();
    ASSERT_GE(display.w, 600);
    ASSERT_GE(display.h, 400);
    struct Case {
        const char* what;
        WindowPlace place;
        int x, y;
    };
    const int w = 480, h = 320;
    const Case cases[] = {
        {"never placed", {w, h, false, 0, 0, false}, display.x + (display.w - w) / 2, display.y + (display.h - h) / 2},
        {"placed", {w, h, true, display.x + 30, display.y + 40, false}, display.x + 30, display.y + 40},
        {"placed off every display",
         {w, h, true, display.x - 5000, display.y, false},
         display.x + (display.w - w) / 2,
         display.y + (display.h - h) / 2},
    };
    for (const Case& c : cases) {
        rt::sdl::Window window("test", 960, 640, c.place);
        ASSERT_EQ(window.error(), "") << c.what;
        EXPECT_EQ(window.place().x, c.x) << c.what;
        EXPECT_EQ(window.place().y, c.y) << c.what;
        EXPECT_EQ(window.place().width, w) << c.what;
        EXPECT_EQ(window.place().height, h) << c.what;
    }
    // Opened fullscreen, never placed: it has no place to keep, and comes
    // back centred when it leaves fullscreen at the next launch.
    rt::sdl::Window full("test", 960, 640, {w, h, false, 0, 0, true});
    ASSERT_EQ(full.error(), "");
    EXPECT_FALSE(full.place().positioned);
    Files files;
    ASSERT_TRUE(rt::sdl::write_window_place(files, full.place()));
    EXPECT_FALSE(rt::sdl::read_window_place(files).positioned);
}

}  // namespace
