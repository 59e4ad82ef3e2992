#pragma once
// What the game says aloud for a player who cannot see the table: each
// game's result and each drawn number, in the order they happen. A screen
// reader's page takes them (the browser's live region); nobody else needs
// to, so only the latest few are kept.
#include <deque>
#include <string>
#include <vector>

namespace keno {

class Announcements {
public:
    static constexpr std::size_t kKept = 40;

    // `draw`: a drawn number, said only to a player who asked for them.
    void say(std::string line, bool draw);
    // The lines said since the last call, oldest first; drawn numbers only
    // when `draws`.
    std::vector<std::string> take(bool draws);

private:
    struct Line {
        std::string text;
        bool draw;
    };
    std::deque<Line> lines_;
};

}  // namespace keno
