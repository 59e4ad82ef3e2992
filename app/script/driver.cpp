#include "app/script/driver.hpp"

#include <filesystem>
#include <istream>
#include <memory>
#include <ostream>

#include "core/keno.hpp"
#include "game/game_def.hpp"
#include "runtime/headless/headless_platform.hpp"
#ifdef _WIN32
#include "runtime/win32/dir_storage.hpp"
#else
#include "runtime/posix/dir_storage.hpp"
#endif
#include "runtime/utf8_path.hpp"

namespace keno {
namespace {

// A throwaway save folder, removed once the storage has let go of it (a
// folder with an open file inside cannot be removed on Windows).
struct TempDir {
    std::string path;
    ~TempDir() {
        std::error_code ec;
        if (!path.empty()) std::filesystem::remove_all(rt::utf8_path(path), ec);
    }
};

// One launch of the game, headless, in a save directory of its own.
class Launch {
public:
    explicit Launch(const ScriptOptions& o)
        : dir_(o.save_dir.empty() ? rt::make_temp_dir("keno-script-") : o.save_dir),
          temp_dir_(o.save_dir.empty()),
          temp_{temp_dir_ ? dir_ : std::string()},
          storage_(dir_),
          platform_(o.platform),
          game_(game_def(), rt::Services{storage_, platform_, nullptr}) {
        // One launch per save folder, so that two never write over each other.
        switch (storage_.lock()) {
            case rt::DirectoryStorage::Lock::Held: break;
            case rt::DirectoryStorage::Lock::Busy:
                throw std::runtime_error("the save folder " + dir_ + " is in use by another launch of the game");
            case rt::DirectoryStorage::Lock::Failed:
                platform_.warn("cannot lock the save folder " + dir_ + ": " + storage_.reason());
                break;
        }
        // A folder of our own that goes at exit needs no flushing to disk.
        if (temp_dir_) storage_.set_durable(false);
        if (o.seed) game_.random().fix_seed(*o.seed);
        game_.start();
    }
    Keno& game() { return game_; }
    const std::vector<std::string>& opened() const { return platform_.opened; }

private:
    std::string dir_;
    bool temp_dir_;
    TempDir temp_;  // goes after the storage
    rt::DirectoryStorage storage_;
    rt::HeadlessPlatform platform_;
    Keno game_;
};

}  // namespace

int run_script(std::istream& in, std::ostream& out, std::ostream& err, const ScriptOptions& options,
               const ShotWriter& shot) {
    std::unique_ptr<Launch> launch;
    try {
        launch = std::make_unique<Launch>(options);
    } catch (const std::exception& e) {
        err << "keno-script: " << e.what() << '\n';
        return 2;
    }
    return run_commands(launch->game(), launch->opened(), in, out, err, shot);
}

}  // namespace keno
