// The desktop backend's input and its letterbox on a real SDL renderer, and
// the platform it gives the game.
//
// | behaviour                                   | edges                                             |
// |---------------------------------------------|---------------------------------------------------|
// | events become touches, keys, back, quit     | the bars, other buttons, repeats, Shift+Tab, Alt  |
// | an address goes to the system's browser     | the hook runs first; no warning when it went;     |
// |                                             | one warning naming it when it could not, once     |
// | the languages the user prefers              | the system's list, then LC_ALL, LC_MESSAGES, LANG |
// |                                             | as set: an empty or unset one adds nothing        |
// | the save folder inside the maker's          |                                                   |
// | the picture lost: the next frame drawn whole| exposed, resized, restored; not when nothing lost |
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <ostream>
#include <sstream>
#include <string>

#include "assets/art_provider.hpp"
#include "assets/manifest.hpp"
#include "runtime/posix/dir_storage.hpp"
#include "runtime/sdl/sdl_canvas.hpp"
#include "runtime/sdl/sdl_platform.hpp"
#include "runtime/sdl/sdl_script.hpp"
#include "runtime/sdl/sdl_window.hpp"
#include "tests/game_fixture.hpp"

namespace {

// Builds a key event without a keyboard or a window. The defaults describe a first press with no
// modifier held, so each case names just what differs.
SDL_Event key(Uint32 type, SDL_Keycode sym, Uint8 repeat = 0, Uint16 mod = KMOD_NONE) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = sym;
    e.key.keysym.mod = mod;
    e.key.repeat = repeat;
    return e;
}

// x and y are window positions, not room units; read_event has to convert them through the
// letterbox.
SDL_Event mouse(Uint32 type, Uint8 button, int x, int y) {
    SDL_Event e{};
    e.type = type;
    e.button.button = button;
    e.button.x = x;
    e.button.y = y;
    return e;
}

// For events where the type alone decides the result.
SDL_Event plain(Uint32 type) {
    SDL_Event e{};
    e.type = type;
    return e;
}

// One event and the input it must become. The defaults of 0 for x and y are expectations too,
// since the test compares the position in every case, even for keys and ignored events.
struct EventCase {
    // Ends up in the test's name, so it must be unique and made of letters, digits or underscores,
    // as GoogleTest demands.
    const char* name;
    SDL_Event event;
    rt::Input::Kind kind;
    double x = 0, y = 0;
    rt::Key key = rt::Key::Space;
};

// GoogleTest finds this by its name and argument type; without it a failing case would be printed
// as the raw bytes of the struct.
void PrintTo(const EventCase& c, std::ostream* os) { *os << c.name; }

class ReadEventTest : public testing::TestWithParam<EventCase> {};

// A 1920x1080 window: the room is 1620x1080 from x=150, 1.6875 points per room unit.
TEST_P(ReadEventTest, TurnsEventsIntoTouchesAndTheBackKey) {
    const EventCase& c = GetParam();
    // The scale is the smaller of 1920/960 = 2 and 1080/640 = 1.6875, which leaves bars of (1920 -
    // 1620) / 2 = 150. The press at 960,540 is thus (960 - 150) / 1.6875 = 480 across and 540 /
    // 1.6875 = 320 down.
    const rt::Input in = rt::sdl::read_event(c.event, rt::letterbox(960, 640, 1920, 1080));
    EXPECT_EQ(in.kind, c.kind);
    EXPECT_DOUBLE_EQ(in.x, c.x);
    EXPECT_DOUBLE_EQ(in.y, c.y);
    // The key field has a meaning for key input alone, so other kinds are not held to its default.
    if (c.kind == rt::Input::Kind::Key) {
        EXPECT_EQ(in.key, c.key);
    }
}

using K = rt::Input::Kind;
INSTANTIATE_TEST_SUITE_P(
    Cases, ReadEventTest,
    testing::Values(
        EventCase{"Close", plain(SDL_QUIT), K::Quit},
        EventCase{"LeftPressInTheRoom", mouse(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 960, 540), K::Touch, 480, 320},
        EventCase{"LeftPressAtTheRoomsCorner", mouse(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 150, 0), K::Touch, 0, 0},
        EventCase{"LeftPressInTheBar", mouse(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 100, 540), K::None},
        EventCase{"RightPress", mouse(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 960, 540), K::None},
        EventCase{"Release", mouse(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 960, 540), K::None},
        EventCase{"Escape", key(SDL_KEYDOWN, SDLK_ESCAPE), K::Back},
        EventCase{"Backspace", key(SDL_KEYDOWN, SDLK_BACKSPACE), K::Back},
        EventCase{"PhoneBackButton", key(SDL_KEYDOWN, SDLK_AC_BACK), K::Back},
        EventCase{"HeldKeyRepeatsNothing", key(SDL_KEYDOWN, SDLK_ESCAPE, 1), K::None},
        EventCase{"KeyRelease", key(SDL_KEYUP, SDLK_ESCAPE), K::None},
        EventCase{"Space", key(SDL_KEYDOWN, SDLK_SPACE), K::Key, 0, 0, rt::Key::Space},
        EventCase{"Enter", key(SDL_KEYDOWN, SDLK_RETURN), K::Key, 0, 0, rt::Key::Enter},
        EventCase{"KeypadEnter", key(SDL_KEYDOWN, SDLK_KP_ENTER), K::Key, 0, 0, rt::Key::Enter},
        EventCase{"Digit", key(SDL_KEYDOWN, SDLK_7), K::Key, 0, 0, rt::Key::Digit7},
        EventCase{"Tab", key(SDL_KEYDOWN, SDLK_TAB), K::Key, 0, 0, rt::Key::Tab},
        EventCase{"ShiftTab", key(SDL_KEYDOWN, SDLK_TAB, 0, KMOD_RSHIFT), K::Key, 0, 0, rt::Key::BackTab},
        EventCase{"ArrowUp", key(SDL_KEYDOWN, SDLK_UP), K::Key, 0, 0, rt::Key::Up},
        EventCase{"ArrowLeft", key(SDL_KEYDOWN, SDLK_LEFT), K::Key, 0, 0, rt::Key::Left},
        EventCase{"HeldSpaceRepeatsNothing", key(SDL_KEYDOWN, SDLK_SPACE, 1), K::None},
        // The fullscreen keys are the window's; Alt+Enter is not also Enter.
        EventCase{"F11", key(SDL_KEYDOWN, SDLK_F11), K::Fullscreen},
        EventCase{"AltEnter", key(SDL_KEYDOWN, SDLK_RETURN, 0, KMOD_LALT), K::Fullscreen},
        EventCase{"RightAltEnter", key(SDL_KEYDOWN, SDLK_RETURN, 0, KMOD_RALT), K::Fullscreen},
        // Every other key still reaches the game as the player's input (it stops an autoplay).
        EventCase{"Letter", key(SDL_KEYDOWN, SDLK_x), K::Key, 0, 0,
                  static_cast<rt::Key>(static_cast<int>(rt::Key::LetterA) + 23)},
        EventCase{"Shift", key(SDL_KEYDOWN, SDLK_LSHIFT), K::Key, 0, 0, rt::Key::Shift},
        EventCase{"RightShift", key(SDL_KEYDOWN, SDLK_RSHIFT), K::Key, 0, 0, rt::Key::Shift},
        EventCase{"OtherKey", key(SDL_KEYDOWN, SDLK_F5), K::Key, 0, 0, rt::Key::Other},
        // A touch arrives as a left press as well; the finger itself is not a second press.
        EventCase{"Finger", plain(SDL_FINGERDOWN), K::None}),
    [](const testing::TestParamInfo<EventCase>& i) { return std::string(i.param.name); });

SDL_Event window_event(Uint8 what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    return e;
}

// The save folder is the maker's folder, and the game's inside it, under the
// user's data folder.
TEST(PrefDir, TheGamesFolderInsideItsMakers) {
    const std::string data = rt::make_temp_dir("keno-pref-");
    const char* old = std::getenv("XDG_DATA_HOME");
    const std::string kept = old ? old : "";
    ::setenv("XDG_DATA_HOME", data.c_str(), 1);
    std::string why;
    const std::string dir = rt::sdl::pref_dir("Maker", "Game", why);
    if (old)
        ::setenv("XDG_DATA_HOME", kept.c_str(), 1);
    else
        ::unsetenv("XDG_DATA_HOME");
    EXPECT_EQ(dir, data + "/Maker/Game/") << why;
    EXPECT_TRUE(std::filesystem::is_directory(data + "/Maker/Game"));
    std::filesystem::remove_all(data);
}

// An environment variable set (or unset, for nullptr) while it lives.
class EnvVar {
public:
    EnvVar(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old, had_ = true;
        if (value)
            ::setenv(name, value, 1);
        else
            ::unsetenv(name);
    }
    ~EnvVar() {
        if (had_)
            ::setenv(name_, old_.c_str(), 1);
        else
            ::unsetenv(name_);
    }
    EnvVar(const EnvVar&) = delete;
    EnvVar& operator=(const EnvVar&) = delete;

private:
    const char* name_;
    std::string old_;
    bool had_ = false;
};

// What is written to standard error while it lives.
class CaughtErrors {
public:
    CaughtErrors() : old_(std::cerr.rdbuf(text_.rdbuf())) {}
    ~CaughtErrors() { std::cerr.rdbuf(old_); }
    std::string text() const { return text_.str(); }

private:
    std::ostringstream text_;
    std::streambuf* old_;
};

// The address goes to the system's browser (here a stand-in xdg-open on
// the PATH that writes down what it was given), after the program's hook.
// A warning only when it could not be handed over: here SDL cannot learn
// how its helper ended, as children are not waited for.
TEST(OpenUrl, TheAddressGoesToTheBrowserAndOnlyAFailureWarns) {
    const std::string dir = rt::make_temp_dir("keno-url-");
    {
        std::ofstream helper(dir + "/xdg-open");
        helper << "#!/bin/sh\nprintf '%s\\n' \"$1\" >> \"${0%/*}/opened\"\n";
    }
    std::filesystem::permissions(dir + "/xdg-open", std::filesystem::perms::owner_all);
    // The helper runs on its own: waited for until it wrote `n` lines, with a
    // backstop far above its time.
    auto opened = [&](std::size_t n) {
        std::vector<std::string> lines;
        for (int i = 0; i < 1000 && lines.size() < n; ++i) {
            if (i > 0) SDL_Delay(10);
            lines.clear();
            std::ifstream in(dir + "/opened");
            for (std::string l; std::getline(in, l);) lines.push_back(l);
        }
        return lines;
    };
    EnvVar path("PATH", dir.c_str());
    const std::string address = "https://example.org/rate?x=1";
    rt::sdl::SdlPlatform platform("keno");
    int hooked = 0;
    platform.before_open([&] { ++hooked; });
    {
        CaughtErrors errors;
        platform.open_url(address);
        EXPECT_EQ(errors.text(), "");
    }
    EXPECT_EQ(hooked, 1);
    EXPECT_EQ(opened(1), std::vector<std::string>{address});

    void (*old)(int) = std::signal(SIGCHLD, SIG_IGN);
    {
        CaughtErrors errors;
        platform.open_url(address);
        platform.open_url(address);
        const std::string text = errors.text();
        EXPECT_EQ(text.rfind("keno: cannot open " + address + ": ", 0), 0u) << text;
        EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 1) << text;
    }
    std::signal(SIGCHLD, old);
    EXPECT_EQ(hooked, 3);
    EXPECT_EQ(opened(3).size(), 3u);
    std::filesystem::remove_all(dir);
}

// The system's list first, then each of the variables that is set to
// something, in the order of their precedence.
TEST(PreferredLanguages, TheSystemsListThenTheVariablesSet) {
    struct Case {
        const char *all, *messages, *lang;
        std::vector<std::string> tail;
    };
    const Case cases[] = {
        {nullptr, nullptr, "de_DE.UTF-8", {"de_DE.UTF-8"}},
        {"", "fr_FR.UTF-8", "de_DE.UTF-8", {"fr_FR.UTF-8", "de_DE.UTF-8"}},
        {"it_IT.UTF-8", nullptr, "", {"it_IT.UTF-8"}},
        {"it_IT.UTF-8", "pt_PT.UTF-8", "de_DE.UTF-8", {"it_IT.UTF-8", "pt_PT.UTF-8", "de_DE.UTF-8"}},
    };
    for (const Case& c : cases) {
        EnvVar all("LC_ALL", c.all), messages("LC_MESSAGES", c.messages), lang("LANG", c.lang);
        const std::vector<std::string> got = rt::sdl::preferred_languages();
        SCOPED_TRACE(c.tail.front());
        ASSERT_GE(got.size(), c.tail.size());
        EXPECT_EQ(std::vector<std::string>(got.end() - static_cast<std::ptrdiff_t>(c.tail.size()), got.end()), c.tail);
        EXPECT_EQ(std::count(got.begin(), got.end(), ""), 0);
    }
}

// A true answer means that what the window shows can no longer be relied on, so the next frame may
// not be drawn in part. Moving, focus changes and minimising leave the picture as it was. The int
// cast makes a failure print the event's number, as a Uint8 would print as a character.
TEST(LosesPicture, OnlyEventsThatSpoilOrMoveWhatTheWindowShows) {
    for (Uint8 what :
         {SDL_WINDOWEVENT_SHOWN, SDL_WINDOWEVENT_EXPOSED, SDL_WINDOWEVENT_RESIZED, SDL_WINDOWEVENT_SIZE_CHANGED,
          SDL_WINDOWEVENT_MAXIMIZED, SDL_WINDOWEVENT_RESTORED, SDL_WINDOWEVENT_DISPLAY_CHANGED})
        EXPECT_TRUE(rt::sdl::loses_picture(window_event(what))) << int(what);
    // These two are event types of their own and not window events, so a check of the window field
    // alone would miss them.
    EXPECT_TRUE(rt::sdl::loses_picture(plain(SDL_RENDER_TARGETS_RESET)));
    EXPECT_TRUE(rt::sdl::loses_picture(plain(SDL_RENDER_DEVICE_RESET)));
    for (Uint8 what : {SDL_WINDOWEVENT_MOVED, SDL_WINDOWEVENT_ENTER, SDL_WINDOWEVENT_LEAVE,
                       SDL_WINDOWEVENT_FOCUS_GAINED, SDL_WINDOWEVENT_MINIMIZED})
        EXPECT_FALSE(rt::sdl::loses_picture(window_event(what))) << int(what);
    EXPECT_FALSE(rt::sdl::loses_picture(mouse(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 10, 10)));
    EXPECT_FALSE(rt::sdl::loses_picture(plain(SDL_MOUSEMOTION)));
}

// A 3x2 surface of `format` filled with `fill`, one pixel set to `odd`.
struct Surface {
    // Owned by this struct. Temporaries below live until the end of their full expression, so the
    // surface is still there while opaque reads it.
    SDL_Surface* s;
    Surface(Uint32 format, Uint8 alpha, Uint8 odd_alpha) : s(SDL_CreateRGBSurfaceWithFormat(0, 3, 2, 32, format)) {
        const Uint32 fill = SDL_MapRGBA(s->format, 10, 120, 30, alpha);
        SDL_FillRect(s, nullptr, fill);
        // The last pixel of the 3x2 surface, so a scan that stops a row or a column early misses
        // it. SDL_FillRect stores the value without blending, which keeps the alpha as given.
        const SDL_Rect one{2, 1, 1, 1};
        SDL_FillRect(s, &one, SDL_MapRGBA(s->format, 10, 120, 30, odd_alpha));
    }
    ~Surface() { SDL_FreeSurface(s); }
};

// Alpha sits in different bits in each format, so several layouts are tried. A single pixel at 254
// already rules out copying without blending.
TEST(Opaque, CopiesWithoutBlendingOnlyWhatHasNoSeeThroughPixel) {
    EXPECT_TRUE(rt::sdl::opaque(Surface(SDL_PIXELFORMAT_ARGB8888, 255, 255).s));
    EXPECT_FALSE(rt::sdl::opaque(Surface(SDL_PIXELFORMAT_ARGB8888, 255, 254).s));  // the last pixel
    EXPECT_FALSE(rt::sdl::opaque(Surface(SDL_PIXELFORMAT_ARGB8888, 0, 255).s));
    EXPECT_TRUE(rt::sdl::opaque(Surface(SDL_PIXELFORMAT_ABGR8888, 255, 255).s));
    EXPECT_FALSE(rt::sdl::opaque(Surface(SDL_PIXELFORMAT_RGBA8888, 255, 0).s));
    EXPECT_TRUE(rt::sdl::opaque(Surface(SDL_PIXELFORMAT_ARGB4444, 255, 255).s));
    // Four bits of alpha hold 0 to 15: 255 becomes 15, which is full, while 200 becomes 12 and
    // stays see-through.
    EXPECT_FALSE(rt::sdl::opaque(Surface(SDL_PIXELFORMAT_ARGB4444, 255, 200).s));
    EXPECT_TRUE(rt::sdl::opaque(Surface(SDL_PIXELFORMAT_RGB888, 0, 0).s));  // no alpha at all
    Surface keyed(SDL_PIXELFORMAT_RGB888, 255, 255);
    // The key is the fill colour, so these pixels are skipped when copied although the format has
    // no alpha.
    SDL_SetColorKey(keyed.s, SDL_TRUE, SDL_MapRGB(keyed.s->format, 10, 120, 30));
    EXPECT_FALSE(rt::sdl::opaque(keyed.s));
    // The pixels here are palette numbers and not colours. Such a surface counts as not opaque,
    // and so does a null one.
    SDL_Surface* indexed = SDL_CreateRGBSurfaceWithFormat(0, 3, 2, 8, SDL_PIXELFORMAT_INDEX8);
    EXPECT_FALSE(rt::sdl::opaque(indexed));
    SDL_FreeSurface(indexed);
    EXPECT_FALSE(rt::sdl::opaque(nullptr));
}

// For 32-bit surfaces only. The pitch is in bytes and can exceed the row's width, hence the
// division by 4. The mask drops the top byte, so colours compare without alpha.
Uint32 pixel(SDL_Surface* s, int x, int y) {
    return static_cast<const Uint32*>(s->pixels)[y * (s->pitch / 4) + x] & 0xFFFFFF;
}

// The software renderer draws into an ordinary surface, so the result can be read back pixel by
// pixel without a window.
TEST(ShowIn, DrawsTheRoomScaledIntoTheBoxAndNothingInTheBars) {
    SDL_Surface* surf = SDL_CreateRGBSurfaceWithFormat(0, 1920, 1080, 32, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_NE(surf, nullptr);
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(surf);
    ASSERT_NE(r, nullptr) << SDL_GetError();
    SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
    // Cleared before show_in limits drawing to the room, so the bars start out black as well.
    SDL_RenderClear(r);
    rt::sdl::show_in(r, rt::letterbox(960, 640, 1920, 1080));
    SDL_SetRenderDrawColor(r, 255, 0, 0, 255);
    // Given in room units: after show_in, 960x640 has to cover 1620x1080 pixels from x=150.
    const SDL_Rect room{0, 0, 960, 640};
    SDL_RenderFillRect(r, &room);
    SDL_SetRenderDrawColor(r, 0, 255, 0, 255);
    // Unclipped, its 40 units would reach 67.5 pixels into the left bar, from 82.5 to 150, and
    // turn the pixels read at 100 and 149 green.
    const SDL_Rect beyond{-40, 0, 40, 640};  // left of the room: clipped away
    SDL_RenderFillRect(r, &beyond);
    // SDL may hold drawing commands back, so they are carried out here before the surface is read.
    SDL_RenderPresent(r);

    // Both sides of each edge are read: 149 is the last pixel of the left bar and 150 the first of
    // the room, 1769 = 150 + 1620 - 1 is its last and 1770 starts the right bar.
    EXPECT_EQ(pixel(surf, 149, 540), 0x000000u);
    EXPECT_EQ(pixel(surf, 150, 540), 0xFF0000u);
    EXPECT_EQ(pixel(surf, 1769, 540), 0xFF0000u);
    EXPECT_EQ(pixel(surf, 1770, 540), 0x000000u);
    EXPECT_EQ(pixel(surf, 960, 0), 0xFF0000u);
    EXPECT_EQ(pixel(surf, 960, 1079), 0xFF0000u);
    EXPECT_EQ(pixel(surf, 100, 540), 0x000000u);
    // The renderer goes first, since it draws into the surface.
    SDL_DestroyRenderer(r);
    SDL_FreeSurface(surf);
}

}  // namespace

// The window's loop, on SDL's display-less driver: after an event that
// spoils the window's picture the next frame is drawn whole, whatever it
// shares with the last one; without one, a frame on the title screen is
// drawn in part. The event comes with the script's last key, so that the
// loop's last frame is the one that follows it.
namespace spoil {

// Shared between the test, which sets it before each run, and the event watch, which clears it.
// Zero means that no event is sent.
Uint8 pending = 0;  // the window event to send with the next digit key

// SDL calls this for events as they are added. Key 5 is the key the test's script presses, and
// other events pass without effect.
int send_with_the_key(void*, SDL_Event* e) {
    if (pending && e->type == SDL_KEYDOWN && e->key.keysym.sym == SDLK_5) {
        SDL_Event w{};
        w.type = SDL_WINDOWEVENT;
        w.window.event = pending;
        // Cleared before the push, because SDL_PushEvent calls the watches again; the event is
        // sent once.
        pending = 0;
        SDL_PushEvent(&w);
    }
    // SDL ignores what an event watch returns, so the key is delivered as usual.
    return 1;
}

}  // namespace spoil

TEST(WindowLoop, AfterTheWindowLostItsPictureTheWholeFrameIsDrawn) {
    const std::string assets = KENO_ASSETS_DIR "/";
    if (!std::filesystem::exists(assets + "art/1x")) GTEST_SKIP() << "no rasterised art in " << assets;
    std::string why;
    // The display-less driver has to be running before the first window is made.
    ASSERT_TRUE(rt::sdl::start_offscreen(why)) << why;
    struct Case {
        const char* what;
        Uint8 event;
        bool whole;
    };
    // The first case is the control: a loop that drew every frame whole would pass the other
    // three.
    const Case cases[] = {
        {"nothing lost", 0, false},
        {"exposed", SDL_WINDOWEVENT_EXPOSED, true},
        {"resized", SDL_WINDOWEVENT_SIZE_CHANGED, true},
        {"restored", SDL_WINDOWEVENT_RESTORED, true},
    };
    SDL_AddEventWatch(spoil::send_with_the_key, nullptr);
    for (const Case& c : cases) {
        // Window, canvas and game are new for each case, so no earlier picture carries over. The
        // canvas uses the window's renderer and is declared after it, so it is destroyed before
        // it.
        rt::sdl::Window window("test", 960, 640, rt::sdl::WindowPlace{960, 640, false, 0, 0, false});
        ASSERT_EQ(window.error(), "") << c.what;
        // Where the renderer does not keep its pixels between frames, partial drawing is
        // impossible and the control case could not hold.
        if (!window.keeps_pixels()) GTEST_SKIP() << "this renderer draws every frame whole";
        rt::sdl::FrameRenderer canvas(window.renderer(), keno::manifest(), keno::art_provider(assets));
        keno::test::GameFixture f;
        rt::sdl::ScriptedInput script;
        // The 40 steps put earlier frames on the window, so the last frame has something to be
        // compared with; a first frame could not tell the cases apart.
        std::istringstream lines("step 40\nkey 5\n");
        ASSERT_TRUE(script.load(lines, why)) << why;
        spoil::pending = c.event;
        window.run(f.g(), canvas, &script);
        int w = 0, h = 0;
        SDL_GetRendererOutputSize(window.renderer(), &w, &h);
        // Holds the places drawn in the last frame, so it is read after run has returned.
        const auto& drawn = canvas.changed();
        // Whole means a single rectangle that starts at or before the top left corner and is at
        // least as large as the renderer's output. Several smaller places do not count, even if
        // together they cover everything.
        const bool whole =
            drawn.size() == 1 && drawn[0].x <= 0 && drawn[0].y <= 0 && drawn[0].w >= w && drawn[0].h >= h;
        EXPECT_EQ(whole, c.whole) << c.what << ": " << drawn.size() << " places drawn";
    }
    SDL_DelEventWatch(spoil::send_with_the_key, nullptr);
}
