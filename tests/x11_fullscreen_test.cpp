// Fullscreen on an X server without a window manager (a bare Xvfb): the
// server keeps the window at the size it was made with while SDL takes it
// for the whole screen's, and the picture must fit the window it really has,
// the whole room in sight. Starts its own Xvfb; skipped where there is none.
#include <SDL.h>
#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <sstream>
#include <string>

#include <sys/wait.h>
#include <unistd.h>

#include "assets/art_provider.hpp"
#include "assets/manifest.hpp"
#include "runtime/sdl/sdl_canvas.hpp"
#include "runtime/sdl/sdl_script.hpp"
#include "runtime/sdl/sdl_window.hpp"
#include "runtime/sdl/x11_size.hpp"
#include "tests/game_fixture.hpp"

namespace keno::test {
namespace {

const std::string kAssets = KENO_ASSETS_DIR "/";

bool on_path(const char* program) {
    std::istringstream path(std::getenv("PATH") ? std::getenv("PATH") : "");
    for (std::string dir; std::getline(path, dir, ':');)
        if (access((dir + "/" + program).c_str(), X_OK) == 0) return true;
    return false;
}

// An Xvfb of its own, on the display it picks; stopped at the end.
class Xvfb {
public:
    Xvfb() {
        int fds[2];
        if (pipe(fds) != 0) return;
        pid_ = fork();
        if (pid_ == 0) {
            dup2(fds[1], 3);
            execlp("Xvfb", "Xvfb", "-displayfd", "3", "-screen", "0", "1600x1000x24", "-nolisten", "tcp",
                   static_cast<char*>(nullptr));
            _exit(127);
        }
        close(fds[1]);
        char buf[32] = {};
        const ssize_t n = read(fds[0], buf, sizeof buf - 1);  // the display's number, once it is ready
        close(fds[0]);
        if (n > 0) display_.append(":").append(buf, static_cast<std::size_t>(n - (buf[n - 1] == '\n')));
    }
    ~Xvfb() {
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            waitpid(pid_, nullptr, 0);
        }
    }
    const std::string& display() const { return display_; }

private:
    pid_t pid_ = -1;
    std::string display_;
};

TEST(X11Fullscreen, WithoutAWindowManagerThePictureFitsTheRealWindow) {
    if (!on_path("Xvfb")) GTEST_SKIP() << "no Xvfb";
    if (!std::filesystem::exists(kAssets + "art/1x")) GTEST_SKIP() << "no rasterised art in " << kAssets;
    Xvfb x;
    ASSERT_FALSE(x.display().empty()) << "Xvfb did not start";
    setenv("DISPLAY", x.display().c_str(), 1);
    setenv("SDL_VIDEODRIVER", "x11", 1);
    ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
    {
        GameFixture f("[prefs]\nfirstlaunch=1\n");
        rt::sdl::WindowPlace place;
        place.fullscreen = true;
        rt::sdl::Window w("keno test", 960, 640, place);
        ASSERT_EQ(w.error(), "");
        rt::sdl::FrameRenderer canvas(w.renderer(), manifest(), art_provider(kAssets));
        ASSERT_EQ(canvas.error(), "");
        rt::sdl::ScriptedInput script;
        std::istringstream lines("step 3\n");
        std::string why;
        ASSERT_TRUE(script.load(lines, why)) << why;
        w.run(f.g(), canvas, &script);
        int real_w = 0, real_h = 0;
        ASSERT_TRUE(rt::sdl::x11_window_size(SDL_RenderGetWindow(w.renderer()), real_w, real_h));
        // What the screen shows of the window: the top-left real_w x real_h
        // of what was drawn. The whole room stands in it, letterboxed.
        const rt::Letterbox box = rt::letterbox(960, 640, real_w, real_h);
        EXPECT_LE(box.x + box.width, real_w);
        EXPECT_LE(box.y + box.height, real_h);
        EXPECT_DOUBLE_EQ(canvas.scale(), box.scale);
        // The room's lower right corner, drawn where it belongs: not the black
        // of an empty output.
        SDL_Rect corner{box.x + box.width - 40, box.y + box.height - 40, 30, 30};
        std::vector<Uint32> px(30 * 30);
        SDL_RenderSetViewport(w.renderer(), nullptr);
        SDL_RenderSetScale(w.renderer(), 1, 1);
        ASSERT_EQ(SDL_RenderReadPixels(w.renderer(), &corner, SDL_PIXELFORMAT_ARGB8888, px.data(), 30 * 4), 0)
            << SDL_GetError();
        long long lit = 0;
        for (Uint32 p : px) lit += (p & 0xffffff) != 0;
        EXPECT_GT(lit, 800);
    }
    // The real size of the smallest window there is, one pixel a side, and
    // of an ordinary one.
    for (const auto& [w, h] : {std::pair{1, 1}, std::pair{1, 300}, std::pair{300, 1}, std::pair{640, 480}}) {
        SDL_Window* small = SDL_CreateWindow("keno test", 0, 0, w, h, 0);
        ASSERT_NE(small, nullptr) << SDL_GetError();
        int real_w = 0, real_h = 0;
        EXPECT_TRUE(rt::sdl::x11_window_size(small, real_w, real_h)) << w << "x" << h;
        EXPECT_EQ(real_w, w);
        EXPECT_EQ(real_h, h);
        SDL_DestroyWindow(small);
    }
    SDL_Quit();
    unsetenv("SDL_VIDEODRIVER");
    unsetenv("DISPLAY");
}

}  // namespace
}  // namespace keno::test
