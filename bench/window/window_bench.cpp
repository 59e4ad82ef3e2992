// What the desktop window costs, measured on the real programs from outside.
//
// Each case starts a program as a child process on the X display and watches
// its window through the X server's DAMAGE extension: the first time the
// window's contents change is its first presented frame, and every later
// change is one more presented frame. The cases:
//
//   minimal SDL window   a window and SDL's own choice of renderer (an
//                        accelerated one: OpenGL, on a machine without a
//                        graphics card rasterised on the processor by the
//                        driver), presenting every 1/60 s
//   sleeping SDL window  the same window presented once, then a loop that
//                        only sleeps 1/60 s at a time and reads its events
//   ... (software)       both again with the renderer the game uses, SDL's
//                        software renderer into the window's own pixels
//                        (what the game's images, fonts and sounds cost
//                        beyond SDL itself; the targets hold against the
//                        first two)
//   keno title (idle)    the game on its title screen, untouched
//   keno table (idle)    the game taken to the table by two clicks (PLAY on
//                        the title, GO on the statistics screen), untouched
//
// For each: the time from starting the program to its first presented frame;
// the CPU time of all its threads (from /proc's per-thread run time, in
// nanoseconds) over an idle stretch after it has settled, as a share of one
// core; the frames it presented per second in that stretch; and its peak
// resident memory, from the rusage that wait4 returns when it has ended.
// The game runs with a fresh save folder of its own, music off, and no
// welcome box, as a returning player sees it.
//
// The game's theme is Classic (1) unless --theme says 2 (Nightmoor). Both
// programs open a window of 960x640 unless --size says another (2560x1440,
// say, on a virtual screen at least as large): the game through the window
// file of its save folder, as if it had been left at that size.
//
// Usage: keno_window_bench [--keno PATH] [--minimal PATH] [--runs N] [--seconds S] [--theme N] [--size WxH]
// Needs an X display; without one run it under xvfb-run (make bench does).
#include <dirent.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/keno.hpp"
#include "core/object_ids.hpp"
#include "game/game_def.hpp"
#include "runtime/headless/headless_platform.hpp"
#include "runtime/letterbox.hpp"

// Xlib's names are macros (KeyPress, None, ...), so it comes after the
// game's headers.
// clang-format off
#include <X11/Xlib.h>
#include <X11/extensions/Xdamage.h>
#include <X11/extensions/XTest.h>
// clang-format on

namespace {

int window_width = 960, window_height = 640;  // the window both programs open

double now() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// CPU time in seconds of every thread the process has now.
double cpu_seconds(pid_t pid) {
    const std::string dir = "/proc/" + std::to_string(pid) + "/task";
    double total = 0;
    std::error_code ec;
    for (const auto& t : std::filesystem::directory_iterator(dir, ec)) {
        std::ifstream in(t.path() / "schedstat");
        unsigned long long ns = 0;
        if (in >> ns) total += static_cast<double>(ns) * 1e-9;
    }
    return total;
}

struct Point {
    int x, y;
};

// Where PLAY on the title and GO on the statistics screen are, from the
// game itself rather than from figures copied here.
struct NoStorage final : rt::Storage {
    Read read(std::string_view, std::string&) override { return Read::Missing; }
    bool write(std::string_view, std::string_view) override { return true; }
};

Point centre(const rt::Instance& in) {
    const rt::Instance::Box b = in.box();
    return {static_cast<int>((b.left + b.right) / 2), static_cast<int>((b.top + b.bottom) / 2)};
}

std::vector<Point> clicks_to_table() {
    NoStorage storage;
    rt::HeadlessPlatform platform{0, true};
    keno::Keno game{keno::game_def(), rt::Services{storage, platform, nullptr}};
    game.start();
    game.s.firstlaunch = 20;
    std::vector<Point> clicks;
    rt::Instance* play = game.first_any(keno::obj::Play);
    clicks.push_back(centre(*play));
    game.press(*play);
    game.step();
    game.step();
    rt::Instance* go = game.first_any(keno::obj::Go);
    clicks.push_back(centre(*go));
    // From room points to the window's pixels.
    const rt::Letterbox box = rt::letterbox(game.room_width(), game.room_height(), window_width, window_height);
    for (Point& p : clicks) p = {box.x + static_cast<int>(p.x * box.scale), box.y + static_cast<int>(p.y * box.scale)};
    return clicks;
}

struct Case {
    const char* name;
    std::vector<std::string> argv;
    bool game = false;
    std::vector<Point> clicks;  // room points touched after the first frame
};

struct Result {
    bool ok = false;
    std::string why;
    double first_frame = 0;  // seconds
    double idle_cpu = 0;     // share of one core
    double presents = 0;     // per second while idle
    double peak_kib = 0;
};

class XWatch {
public:
    XWatch() {
        dpy_ = XOpenDisplay(nullptr);
        if (!dpy_) return;
        int error_base = 0;
        if (!XDamageQueryExtension(dpy_, &damage_event_, &error_base)) {
            XCloseDisplay(dpy_);
            dpy_ = nullptr;
            missing_ = "DAMAGE";
            return;
        }
        int a = 0, b = 0, c = 0, d = 0;
        if (!XTestQueryExtension(dpy_, &a, &b, &c, &d)) {
            XCloseDisplay(dpy_);
            dpy_ = nullptr;
            missing_ = "XTEST";
            return;
        }
        // A window that went away under a request is no reason to stop.
        XSetErrorHandler([](::Display*, XErrorEvent*) { return 0; });
        root_ = DefaultRootWindow(dpy_);
        XSelectInput(dpy_, root_, SubstructureNotifyMask);
        XSync(dpy_, False);
    }
    ~XWatch() {
        if (dpy_) XCloseDisplay(dpy_);
    }
    ::Display* get() const { return dpy_; }
    const char* missing() const { return missing_; }

    Result run(const Case& c, double settle, double seconds, int theme) {
        Result r;
        const std::string save = make_save_dir(theme);
        std::vector<std::string> args = c.argv;
        if (c.game) {
            args.push_back("--save-dir");
            args.push_back(save);
        }
        XSync(dpy_, True);  // forget the windows of earlier cases
        const double start = now();
        const pid_t pid = fork();
        if (pid < 0) return fail(r, "cannot start a program");
        if (pid == 0) {
            setenv("SDL_VIDEODRIVER", "x11", 1);
            std::vector<char*> v;
            for (std::string& a : args) v.push_back(a.data());
            v.push_back(nullptr);
            execv(v[0], v.data());
            std::fprintf(stderr, "keno_window_bench: cannot run %s: %s\n", v[0], std::strerror(errno));
            _exit(127);
        }
        pid_ = pid;
        window_ = 0;
        damage_ = 0;
        presented_ = 0;
        first_ = 0;

        // The first frame.
        if (!pump_until(start + 15, /*until_first=*/true)) {
            finish(r);
            return fail(r, first_ < 0 ? "the program ended before it showed a frame" : "no frame within 15 s");
        }
        r.first_frame = first_ - start;

        double t = now();
        for (const Point& p : c.clicks) {
            t += 0.5;
            if (!pump_until(t)) break;
            click(p);
        }
        t += settle;
        pump_until(t);
        const double cpu0 = cpu_seconds(pid), t0 = now();
        const long frames0 = presented_;
        const bool alive = pump_until(t0 + seconds);
        const double cpu1 = cpu_seconds(pid), t1 = now();
        r.idle_cpu = (cpu1 - cpu0) / (t1 - t0);
        r.presents = static_cast<double>(presented_ - frames0) / (t1 - t0);
        finish(r);
        std::filesystem::remove_all(save);
        if (!alive) return fail(r, "the program ended by itself");
        r.ok = true;
        return r;
    }

private:
    static Result& fail(Result& r, const char* why) {
        r.ok = false;
        r.why = why;
        return r;
    }

    static std::string make_save_dir(int theme) {
        char tmpl[] = "/tmp/keno-bench-XXXXXX";
        const char* dir = mkdtemp(tmpl);
        if (!dir) return "/tmp";
        std::ofstream(std::string(dir) + "/savedata.ini")
            << "[prefs]\nmusic=2\nfirstlaunch=20\ntheme=" << theme << "\n";
        std::ofstream(std::string(dir) + "/window.ini")
            << "[window]\nwidth=" << window_width << "\nheight=" << window_height << "\nfullscreen=0\n";
        return dir;
    }

    // Reads X events until `deadline` (or the first frame). False when the
    // program ended or the first frame did not come.
    bool pump_until(double deadline, bool until_first = false) {
        for (;;) {
            while (XPending(dpy_)) {
                XEvent ev;
                XNextEvent(dpy_, &ev);
                handle(ev);
            }
            if (until_first && first_ > 0) return true;
            int status = 0;
            if (wait4(pid_, &status, WNOHANG, &usage_) == pid_) {
                reaped_ = true;
                if (until_first) first_ = -1;
                return false;
            }
            const double left = deadline - now();
            if (left <= 0) return !until_first;
            pollfd p{ConnectionNumber(dpy_), POLLIN, 0};
            poll(&p, 1, std::min(50, std::max(1, static_cast<int>(left * 1000))));
        }
    }

    void handle(const XEvent& ev) {
        if (ev.type == CreateNotify && !window_) {
            const XCreateWindowEvent& c = ev.xcreatewindow;
            if (c.parent == root_ && !c.override_redirect && c.width == window_width && c.height == window_height) {
                window_ = c.window;
                mapped_ = false;
                damage_ = XDamageCreate(dpy_, window_, XDamageReportNonEmpty);
                XFlush(dpy_);
            }
        } else if (ev.type == DestroyNotify && ev.xdestroywindow.window == window_ && window_) {
            // SDL makes the window again when its renderer needs another
            // kind of window; the damage watch went with the old one.
            window_ = 0;
            damage_ = 0;
        } else if (ev.type == MapNotify && ev.xmap.window == window_) {
            mapped_ = true;
        } else if (ev.type == damage_event_ + XDamageNotify) {
            const auto& d = reinterpret_cast<const XDamageNotifyEvent&>(ev);
            if (d.drawable != window_) return;
            XDamageSubtract(dpy_, damage_, None, None);  // report the next change too
            XFlush(dpy_);
            if (!mapped_) return;  // nothing is shown before the window is
            if (first_ == 0) first_ = now();
            ++presented_;
        }
    }

    void click(Point p) {
        int x = 0, y = 0;
        ::Window child = 0;
        XTranslateCoordinates(dpy_, window_, root_, p.x, p.y, &x, &y, &child);
        XTestFakeMotionEvent(dpy_, -1, x, y, 0);
        XTestFakeButtonEvent(dpy_, 1, True, 0);
        XTestFakeButtonEvent(dpy_, 1, False, 20);
        XFlush(dpy_);
    }

    // Ends the program (SIGTERM, as closing the window does) and takes its
    // peak memory.
    void finish(Result& r) {
        if (damage_) XDamageDestroy(dpy_, damage_);
        damage_ = 0;
        XSync(dpy_, False);
        if (!reaped_) {
            kill(pid_, SIGTERM);
            const double deadline = now() + 5;
            int status = 0;
            pid_t got = 0;
            while ((got = wait4(pid_, &status, WNOHANG, &usage_)) == 0 && now() < deadline) usleep(5000);
            if (got == 0) {
                kill(pid_, SIGKILL);
                wait4(pid_, &status, 0, &usage_);
            }
        }
        r.peak_kib = static_cast<double>(usage_.ru_maxrss);  // KiB on Linux
        reaped_ = false;
        usage_ = {};
    }

    ::Display* dpy_ = nullptr;
    const char* missing_ = nullptr;
    ::Window root_ = 0;
    int damage_event_ = 0;
    pid_t pid_ = 0;
    ::Window window_ = 0;
    bool mapped_ = false;
    Damage damage_ = 0;
    long presented_ = 0;
    double first_ = 0;
    bool reaped_ = false;
    rusage usage_{};
};

double median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

std::string beside_me(const char* name) {
    std::error_code ec;
    const auto me = std::filesystem::read_symlink("/proc/self/exe", ec);
    return (ec ? std::filesystem::path(".") : me.parent_path()) / name;
}

}  // namespace

int main(int argc, char** argv) {
    std::string keno = beside_me("keno"), minimal = beside_me("keno_minimal_window");
    int runs = 3, theme = 1;
    double seconds = 4, settle = 1;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        const char* v = i + 1 < argc ? argv[i + 1] : nullptr;
        if (a == "--keno" && v)
            keno = argv[++i];
        else if (a == "--minimal" && v)
            minimal = argv[++i];
        else if (a == "--runs" && v)
            runs = std::max(1, std::atoi(argv[++i]));
        else if (a == "--seconds" && v)
            seconds = std::max(0.5, std::atof(argv[++i]));
        else if (a == "--theme" && v)
            theme = std::atoi(argv[++i]);
        else if (a == "--size" && v && std::sscanf(v, "%dx%d", &window_width, &window_height) == 2 &&
                 window_width > 0 && window_height > 0)
            ++i;
        else {
            std::fprintf(stderr,
                         "usage: keno_window_bench [--keno PATH] [--minimal PATH] [--runs N] [--seconds S] [--theme N] "
                         "[--size WxH]\n");
            return 2;
        }
    }
    XWatch x;
    if (!x.get()) {
        if (x.missing())
            std::fprintf(stderr, "keno_window_bench: the X display has no %s extension\n", x.missing());
        else
            std::fprintf(stderr, "keno_window_bench: no X display; run it under xvfb-run\n");
        return 1;
    }

    const std::string size = std::to_string(window_width) + "x" + std::to_string(window_height);
    const std::vector<Case> cases = {
        {"minimal SDL window", {minimal, "present", "accelerated", size}, false, {}},
        {"sleeping SDL window", {minimal, "sleep", "accelerated", size}, false, {}},
        {"minimal (software)", {minimal, "present", "software", size}, false, {}},
        {"sleeping (software)", {minimal, "sleep", "software", size}, false, {}},
        {"keno title (idle)", {keno}, true, {}},
        {"keno table (idle)", {keno}, true, clicks_to_table()},
    };
    std::printf("window benchmark: %d run%s of each at %s, idle over %.1f s after %.1f s settling; medians\n", runs,
                runs == 1 ? "" : "s", size.c_str(), seconds, settle);
    std::printf("%-22s %12s %10s %12s %12s\n", "", "first frame", "idle CPU", "presents/s", "peak memory");
    std::vector<Result> med;
    for (const Case& c : cases) {
        std::vector<double> first, cpu, pres, peak;
        std::string why;
        for (int i = 0; i < runs; ++i) {
            const Result r = x.run(c, settle, seconds, theme);
            if (!r.ok) {
                why = r.why;
                break;
            }
            first.push_back(r.first_frame);
            cpu.push_back(r.idle_cpu);
            pres.push_back(r.presents);
            peak.push_back(r.peak_kib);
        }
        if (!why.empty()) {
            std::printf("%-22s failed: %s\n", c.name, why.c_str());
            std::fflush(stdout);
            return 1;
        }
        Result m;
        m.first_frame = median(first);
        m.idle_cpu = median(cpu);
        m.presents = median(pres);
        m.peak_kib = median(peak);
        med.push_back(m);
        std::printf("%-22s %9.1f ms %8.2f %% %12.1f %8.1f MiB\n", c.name, m.first_frame * 1e3, m.idle_cpu * 100,
                    m.presents, m.peak_kib / 1024);
        std::fflush(stdout);
    }
    const Result &minimal_r = med[0], &sleeping = med[1], &minimal_sw = med[2], &sleeping_sw = med[3], &title = med[4],
                 &table = med[5];
    auto ratio = [](const char* what, double a, double b, double target) {
        const double q = b > 0 ? a / b : 0;
        std::printf("  %-44s %7.2fx  (target %.1fx: %s)\n", what, q, target, q <= target ? "met" : "not met");
    };
    auto against = [&](const char* heading, const Result& minimal_w, const Result& sleeping_w, bool presenting) {
        std::printf("%s\n", heading);
        ratio("idle title CPU / sleeping window", title.idle_cpu, sleeping_w.idle_cpu, 2.0);
        ratio("idle table CPU / sleeping window", table.idle_cpu, sleeping_w.idle_cpu, 2.0);
        if (presenting) {
            ratio("idle title CPU / minimal window", title.idle_cpu, minimal_w.idle_cpu, 2.0);
            ratio("idle table CPU / minimal window", table.idle_cpu, minimal_w.idle_cpu, 2.0);
        }
        ratio("first frame / minimal window", title.first_frame, minimal_w.first_frame, 1.3);
        ratio("peak memory (title) / minimal window", title.peak_kib, minimal_w.peak_kib, 1.2);
        ratio("peak memory (table) / minimal window", table.peak_kib, minimal_w.peak_kib, 1.2);
    };
    against("against the yardsticks:", minimal_r, sleeping, true);
    against("against the same window drawn the game's way (software), for reading the game's own cost:", minimal_sw,
            sleeping_sw, false);
    return 0;
}
