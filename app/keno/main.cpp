// keno: the game in a desktop window. `keno --help` lists the options.
#include <fstream>
#include <iostream>
#include <optional>
#include <string>

#include "assets/art_provider.hpp"
#include "assets/manifest.hpp"
#include "assets/sounds.hpp"
#include "core/build_info.hpp"
#include "core/keno.hpp"
#include "game/game_def.hpp"
#ifdef _WIN32
#include "runtime/win32/dir_storage.hpp"
#else
#include "runtime/posix/dir_storage.hpp"
#endif
#include "runtime/folder_lock.hpp"
#include "runtime/sdl/sdl_audio.hpp"
#include "runtime/sdl/sdl_canvas.hpp"
#include "runtime/sdl/sdl_platform.hpp"
#include "runtime/sdl/sdl_script.hpp"
#include "runtime/sdl/sdl_window.hpp"
#include "runtime/sdl/window_place.hpp"
#include "runtime/utf8_path.hpp"

namespace {

constexpr const char* kHelp =
    "usage: keno [--save-dir DIR] [--fullscreen | --windowed] [--reduce-motion] [--lang CODE]\n"
    "            [--script FILE]\n"
    "       keno --help | --version\n"
    "\n"
    "Ugmarok Keno, a Keno game for pretend money, in a window.\n"
    "\n"
    "  --save-dir DIR   keep the save file (and the window's place) in DIR, made if need be,\n"
    "                   instead of the per-user folder\n"
    "  --fullscreen     start fullscreen\n"
    "  --windowed       start in a window\n"
    "  --reduce-motion  leave out the creatures and the sparks of a win (the game is the same)\n"
    "  --lang CODE      play in this language: en, es, pt-BR, de, fr or it (by default the\n"
    "                   system's own, else English)\n"
    "  --script FILE    take the input from FILE instead of the player, then quit (for tests;\n"
    "                   lines: step N, touch X Y, key NAME, back)\n"
    "  -h, --help       print this and exit\n"
    "  --version        print the version and exit\n"
    "\n"
    "Keys: Tab, Shift+Tab and the arrows move the focus ring; Enter or Space presses what\n"
    "it rings, or START on the table when nothing is ringed; Escape or Backspace goes back;\n"
    "F11 or Alt+Enter switches fullscreen on and off.\n";

// A program that cannot start says why in one line.
int fail(const std::string& why) {
    std::cerr << "keno: " << why << '\n';
    return 1;
}

// A wrong command line: one line, and status 2.
int wrong(const std::string& why) {
    std::cerr << "keno: " << why << '\n';
    return 2;
}
int usage(const std::string& why) { return wrong(why + " (keno --help lists the options)"); }

// The command line.
struct Options {
    std::string save_dir, script_file;
    std::optional<bool> fullscreen;
    std::optional<keno::Lang> lang;
    bool help = false, version = false, reduce_motion = false;
};

// Reads the command line into `o`; the exit status when the program is to
// stop there (a wrong line, --help, --version), else nothing.
std::optional<int> read_options(int argc, char** argv, Options& o) {
    // The whole line is checked before anything is done: a bad flag or a
    // contradiction fails even beside --help or --version.
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--save-dir" || a == "--script") {
            if (i + 1 >= argc || argv[i + 1][0] == '\0')
                return usage(a == "--save-dir" ? "--save-dir needs a folder" : "--script needs a file");
            (a == "--save-dir" ? o.save_dir : o.script_file) = argv[++i];
        } else if (a == "--fullscreen" || a == "--windowed") {
            if (o.fullscreen && *o.fullscreen != (a == "--fullscreen"))
                return usage("--fullscreen and --windowed cannot be given together");
            o.fullscreen = a == "--fullscreen";
        } else if (a == "--lang") {
            if (i + 1 >= argc) return usage("--lang needs a language code");
            o.lang = keno::lang_of(argv[++i]);
            if (!o.lang) return usage(std::string("unknown language ") + argv[i] + " (en, es, pt-BR, de, fr or it)");
        } else if (a == "--reduce-motion") {
            o.reduce_motion = true;
        } else if (a == "--version") {
            o.version = true;
        } else if (a == "--help" || a == "-h") {
            o.help = true;
        } else {
            return usage("unknown option " + a);
        }
    }
    if (o.help) {
        std::cout << kHelp;
        return 0;
    }
    if (o.version) {
        std::cout << "keno " << keno::build::kVersion << '\n';
        return 0;
    }
    return std::nullopt;
}

}  // namespace

int main(int argc, char** argv) {
    Options o;
    if (const std::optional<int> status = read_options(argc, argv, o)) return *status;
    std::string& save_dir = o.save_dir;
    const std::string& script_file = o.script_file;
    if (!save_dir.empty()) {
        std::string problem;
        if (!rt::make_save_folder(save_dir, problem)) return wrong(problem);
    }
    rt::sdl::ScriptedInput script;
    if (!script_file.empty()) {
        std::ifstream in(rt::utf8_path(script_file));
        std::string why;
        if (!in) return wrong("cannot read the script " + script_file);
        if (!script.load(in, why)) return wrong("script " + script_file + ", " + why);
    }

    rt::sdl::Video video;
    if (!video.error().empty()) return fail(video.error());
    std::string why;
    const std::string assets = keno::find_assets(rt::sdl::base_dir(), keno::build::kInstalledAssets, why);
    if (assets.empty()) return fail(why);
    if (save_dir.empty()) {
        save_dir = rt::sdl::pref_dir("Ugmarok", "Keno", why);
        if (save_dir.empty()) return fail("no place for the save file: " + why);
    }
    // One launch per save folder, so that two never write over each other.
    rt::DirectoryStorage storage(save_dir);
    if (const rt::FolderLock lock = rt::lock_save_folder(storage, save_dir); lock.refused)
        return fail(lock.message);
    else if (!lock.message.empty())
        std::cerr << "keno: " << lock.message << '\n';

    rt::sdl::SdlPlatform platform("keno");
    // The browser that the Website button starts inherits none of our files.
    platform.before_open(rt::close_on_exec_all);

    // The window's place is the desktop's own, in a file of its own.
    std::string window_problem;
    const rt::sdl::WindowPlace remembered = rt::sdl::read_window_place(storage, &window_problem);
    if (!window_problem.empty()) platform.warn(window_problem);
    rt::sdl::WindowPlace wanted = remembered;
    if (o.fullscreen) wanted.fullscreen = *o.fullscreen;
    const rt::GameDef& def = keno::game_def();
    rt::sdl::Window window("Ugmarok Keno", def.room_width, def.room_height, wanted);
    if (!window.error().empty()) return fail(window.error());
    window.set_icon(keno::icon_file(assets, 2));
    const keno::Lang lang = o.lang ? *o.lang : keno::pick_lang(rt::sdl::preferred_languages());
    rt::sdl::FrameRenderer canvas(window.renderer(), keno::manifest(), keno::art_provider(assets, lang));
    if (!canvas.error().empty()) return fail(canvas.error());
    rt::sdl::LateAudio audio(keno::sound_table(), assets, keno::sound_file);
    if (!audio.error().empty()) return fail("missing asset " + audio.error());

    // The sound device is opened once the first frame shows: it takes a
    // while, and the game's first sounds wait for it.
    keno::Keno game(def, rt::Services{storage, platform, &audio});
    game.reduce_motion(o.reduce_motion);
    game.lang = lang;
    game.start();
    window.run(game, canvas, script_file.empty() ? nullptr : &script, [&] {
        audio.start();
        if (!audio.silent().empty())
            platform.warn("no sound device (" + audio.silent() + "), playing silently");
        else if (!audio.error().empty())
            platform.warn("cannot play the sound " + audio.error());
    });

    // A mode given on the command line holds for this launch only, unless
    // the player switched it.
    rt::sdl::WindowPlace place = window.place();
    if (!window.toggled()) place.fullscreen = remembered.fullscreen;
    // A file that could not be read is not written over; that was said.
    if (window_problem.empty() && !rt::sdl::write_window_place(storage, place, &window_problem))
        platform.warn(window_problem);
    return 0;
}
