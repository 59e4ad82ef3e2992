#include "app/script/driver.hpp"

#include <istream>
#include <memory>
#include <ostream>
#include <string>

#include "core/keno.hpp"
#include "game/game_def.hpp"
#include "runtime/folder_lock.hpp"
#include "runtime/headless/headless_platform.hpp"
#include "runtime/memory_storage.hpp"
#ifdef _WIN32
#include "runtime/win32/dir_storage.hpp"
#else
#include "runtime/posix/dir_storage.hpp"
#endif

namespace keno {
namespace {

// The folder given, made if need be; none when the files stay in memory.
std::string save_folder(const ScriptOptions& o) {
    if (o.save_dir.empty()) return {};
    std::string problem;
    if (!rt::make_save_folder(o.save_dir, problem)) throw std::runtime_error(problem);
    return o.save_dir;
}

// One launch of the game, headless, in the save directory given, or with
// throwaway files in memory when there is none.
class Launch {
public:
    explicit Launch(const ScriptOptions& o)
        : dir_(save_folder(o)),
          in_memory_(o.save_dir.empty()),
          storage_(dir_),
          platform_(o.platform),
          game_(game_def(),
                rt::Services{in_memory_ ? static_cast<rt::Storage&>(memory_) : storage_, platform_, nullptr}) {
        // One launch per save folder, so that two never write over each other.
        if (!in_memory_) {
            const rt::FolderLock lock = rt::lock_save_folder(storage_, dir_);
            if (lock.refused) throw std::runtime_error(lock.message);
            if (!lock.message.empty()) platform_.warn(lock.message);
        }
        if (o.seed) game_.random().fix_seed(*o.seed);
        game_.lang = o.lang;
        game_.start();
    }

    Keno& game() { return game_; }
    const std::vector<std::string>& opened() const { return platform_.opened; }

private:
    std::string dir_;
    bool in_memory_;
    rt::DirectoryStorage storage_;
    rt::MemoryStorage memory_;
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
    // A line at a time, its output written out before the next is read.
    std::string line, said, why;
    for (long line_no = 1; std::getline(in, line); ++line_no) {
        said.clear();
        const int status = run_commands(launch->game(), launch->opened(), line, said, why, shot, line_no);
        out << said << std::flush;
        if (status != 0) {
            err << why;
            return status;
        }
    }
    return 0;
}

}  // namespace keno
