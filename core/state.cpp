/*
 * Gives the state's globals names, so that code can look one up by text and read or write it
 * through a pointer. fields builds the list over one State, taking the statistics book from the
 * save-key table, and find_field searches that list. The duplicate test for drawn numbers stands
 * apart from both.
 */
#include "core/state.hpp"

#include "core/save.hpp"

namespace keno {

// Each entry points into s, so the list must not outlive it. The array spans begin at slot 1:
// element 0 of "n" is s.n[1] and element 79 is s.n[80].
std::vector<Field> fields(State& s) {
    std::vector<Field> f = {
        {"denom", &s.denom},
        {"music", &s.music},
        {"theme", &s.theme},
        {"speedpick", &s.speedpick},
        {"showcredits", &s.showcredits},
        {"firstlaunch", nullptr, &s.firstlaunch},
        {"credit", nullptr, &s.credit},
        {"credits", nullptr, &s.credits},
        {"denom2", nullptr, &s.denom2},
        {"bet", &s.bet},
        {"paid", &s.paid},
        {"hit", &s.hit},
        {"numberspicked", &s.numberspicked},
        {"session", nullptr, &s.session},
        {"ispicking", &s.ispicking},
        {"gameover", &s.gameover},
        {"runthru", &s.runthru},
        {"shuffleup", &s.shuffleup},
        {"n", nullptr, nullptr, std::span<int>(s.n + 1, 80)},
        {"z", nullptr, nullptr, std::span<int>(s.z + 1, 20)},
        {"marked", &s.marked},
        {"same", &s.same},
        {"tempsound", &s.tempsound},
        {"hitball", nullptr, nullptr, std::span<int>(s.hitball + 1, 80)},
        {"falldown", &s.falldown},
        {"leftside", &s.leftside},
        {"e", nullptr, nullptr, std::span<int>(s.e + 1, 80)},
        {"egg1", &s.egg1},
        {"eggs", &s.eggs},
        {"e1", &s.e1},
        {"e2", &s.e2},
        {"overall", nullptr, &s.overall},
        {"wins", nullptr, &s.wins},
        {"losses", nullptr, &s.losses},
        {"bestwin", nullptr, &s.bestwin},
        {"zerohits", nullptr, &s.zerohits},
        {"bonuscredits", nullptr, &s.bonuscredits},
        {"bonuswins", nullptr, &s.bonuswins},
        {"bonuslosses", nullptr, &s.bonuslosses},
        {"bonus4", nullptr, &s.bonus4},
        {"bonus8", nullptr, &s.bonus8},
    };
    // the book by spots marked, under their save keys' names
    for (const SaveKey& k : keys())
        if (k.section == "stats") f.push_back(k.field(s));
    return f;
}

// Looks at z[1] to z[slots] only, so slots may be at most 20, the last index of z.
bool already_drawn(const State& s, int number, int slots) {
    for (int i = 1; i <= slots; ++i)
        if (s.z[i] == number) return true;
    return false;
}

// The result points into fs and holds only while that vector lives unchanged; null when no name
// matches.
const Field* find_field(const std::vector<Field>& fs, std::string_view name) {
    for (const Field& f : fs)
        if (f.name == name) return &f;
    return nullptr;
}

}  // namespace keno
