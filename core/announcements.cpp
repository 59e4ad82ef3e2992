/*
 * Holds lines in a queue that drops its oldest past kKept; take empties it whole, so a draw line
 * left out is gone for later calls.
 */
#include "core/announcements.hpp"

namespace keno {

void Announcements::say(std::string line, bool draw) {
    lines_.push_back({std::move(line), draw});
    while (lines_.size() > kKept) lines_.pop_front();
}

std::vector<std::string> Announcements::take(bool draws) {
    std::vector<std::string> out;
    for (Line& l : lines_)
        if (draws || !l.draw) out.push_back(std::move(l.text));
    lines_.clear();
    return out;
}

}  // namespace keno
