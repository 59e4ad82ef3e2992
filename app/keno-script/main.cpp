// keno-script: runs one launch of the game headless, driven by a script.
// Usage: keno-script [--save-dir DIR] [--seed N] [--platform CODE] [--lang CODE] [SCRIPT]
#include <charconv>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <string>
#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#endif

#include "app/script/driver.hpp"
#include "assets/art_provider.hpp"
#include "assets/manifest.hpp"
#include "core/build_info.hpp"
#include "runtime/sdl/sdl_canvas.hpp"
#include "runtime/sdl/sdl_platform.hpp"
#include "runtime/sdl/sdl_window.hpp"
#include "runtime/utf8_path.hpp"
#include "runtime/whole_number.hpp"

namespace {

// Its result is the exit status, so main can refuse a bad command line with a single return. The
// status is 2, the same that run_script gives for a failed script.
int usage(const std::string& why) {
    std::cerr << "keno-script: " << why << "\n"
              << "usage: keno-script [--save-dir DIR] [--seed N] [--platform CODE] [--lang CODE] [SCRIPT]\n";
    return 2;
}

// Handed to run_script as its ShotWriter, so it runs only when the script reaches a shot command.
// Each step takes `why` by reference for its reason, which commands.cpp then puts in its own error
// line.
bool shot(const rt::Frame& frame, keno::Lang lang, const std::string& path, int scale, std::string& why) {
    if (!rt::sdl::start_offscreen(why)) return false;
    // Started here and not in main, so a script without shots needs no video at all.
    const std::string dir = keno::find_assets(rt::sdl::base_dir(), keno::build::kInstalledAssets, why);
    if (dir.empty()) return false;
    return rt::sdl::write_png(frame, keno::manifest(), keno::art_provider(dir, lang), path, why, scale);
}

}  // namespace

int main(int argc, char** argv) {
#ifdef _WIN32
    // Lines end in "\n" on every system, so that outputs compare as they are.
    _setmode(_fileno(stdout), _O_BINARY);
    _setmode(_fileno(stderr), _O_BINARY);
#endif
    keno::ScriptOptions o;
    std::string script;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        // Moves the loop's own index past the value it returns: for `--seed 7 a.txt`, i goes from
        // 1 to 2 here and the loop's ++i then lands on 3, the script. At the end of the command
        // line it returns null and leaves i alone, so callers test for null first.
        auto value = [&]() -> const char* { return i + 1 < argc ? argv[++i] : nullptr; };
        if (a == "--save-dir") {
            const char* v = value();
            if (!v) return usage("--save-dir needs a directory");
            o.save_dir = v;
        } else if (a == "--seed") {
            const char* v = value();
            if (!v) return usage("--seed needs a number");
            const std::optional<std::uint64_t> seed = rt::whole_number<std::uint64_t>(v);
            if (!seed) return usage("bad seed: " + std::string(v));
            o.seed = seed;
        } else if (a == "--platform") {
            const char* v = value();
            if (!v) return usage("--platform needs a code");
            const std::optional<int> code = rt::whole_number<int>(v);
            if (!code) return usage("bad platform code: " + std::string(v));
            o.platform = *code;
        } else if (a == "--lang") {
            const char* v = value();
            if (!v) return usage("--lang needs a language code");
            const std::optional<keno::Lang> lang = keno::lang_of(v);
            if (!lang) return usage("unknown language " + std::string(v) + " (en, es, pt-BR, de, fr or it)");
            o.lang = *lang;
        } else if (a == "--help" || a == "-h") {
            std::cout << "usage: keno-script [--save-dir DIR] [--seed N] [--platform CODE] [--lang CODE] [SCRIPT]\n";
            return 0;
        } else if (!a.empty() && a[0] == '-' && a != "-") {
            // A lone "-" does not come here: it goes on to the script branch and later means
            // standard input.
            return usage("unknown option " + a);
        } else if (script.empty()) {
            script = a;
        } else {
            return usage("only one script can be given");
        }
    }
    std::ifstream file;
    // With no script, or with "-", the file stays closed, and is_open() below then picks standard
    // input.
    if (!script.empty() && script != "-") {
        file.open(rt::utf8_path(script));
        if (!file) return usage("cannot read " + script);
    }
    const int status = keno::run_script(file.is_open() ? file : std::cin, std::cout, std::cerr, o, shot);
    std::cout.flush();
    return status;
}
