// keno: the game in a desktop window.
// Usage: keno [--save-dir DIR]
#include <iostream>
#include <string>

#include "assets/art_provider.hpp"
#include "assets/manifest.hpp"
#include "assets/sounds.hpp"
#include "core/build_info.hpp"
#include "core/keno.hpp"
#include "game/game_def.hpp"
#include "runtime/posix/dir_storage.hpp"
#include "runtime/sdl/sdl_audio.hpp"
#include "runtime/sdl/sdl_canvas.hpp"
#include "runtime/sdl/sdl_platform.hpp"
#include "runtime/sdl/sdl_window.hpp"

namespace {

int fail(const std::string& why) {
    std::cerr << "keno: " << why << '\n';
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    std::string save_dir;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--save-dir" && i + 1 < argc)
            save_dir = argv[++i];
        else if (a == "--version") {
            std::cout << "keno " << keno::build::kVersion << '\n';
            return 0;
        } else if (a == "--help" || a == "-h") {
            std::cout << "usage: keno [--save-dir DIR]\n";
            return 0;
        } else
            return fail("unknown argument " + a + " (usage: keno [--save-dir DIR])");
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
    switch (storage.lock()) {
        case rt::DirectoryStorage::Lock::Held: break;
        case rt::DirectoryStorage::Lock::Busy:
            return fail("the save folder " + save_dir + " is in use by another launch of the game");
        case rt::DirectoryStorage::Lock::Failed:
            std::cerr << "keno: cannot lock the save folder " << save_dir << ": " << storage.reason() << '\n';
            break;
    }

    rt::sdl::Window window("Ugmarok Keno", 960, 640);
    if (!window.error().empty()) return fail(window.error());
    window.set_icon(keno::icon_file(assets, 2));
    rt::sdl::FrameRenderer canvas(window.renderer(), keno::manifest(), keno::art_provider(assets));
    if (!canvas.error().empty()) return fail(canvas.error());
    rt::sdl::SdlAudio audio(keno::sound_table(), 44100, keno::synthesize);
    rt::sdl::SdlPlatform platform("keno");

    keno::Keno game(keno::game_def(), rt::Services{storage, platform, audio.open() ? &audio : nullptr});
    game.start();
    window.run(game, canvas);
    return 0;
}
