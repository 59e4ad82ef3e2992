/*
 * Turns a settled game into one line of text and back, and keeps the list of such games together
 * with the number of the last change it took. A game taken from the running state and one read
 * from text pass the same check that their figures agree, or no record comes out. The list holds
 * each game's text beside the game, so saving only joins texts. Changes go through the kept file,
 * which reads the list before the first change and then writes it whole.
 */
#include "core/own_games.hpp"

#include <algorithm>
#include <optional>

#include "core/money.hpp"
#include "runtime/whole_number.hpp"

namespace keno {
namespace {

template <class T>
bool whole(std::string_view s, T& out) {
    // A refused number leaves out as it was, so callers must go by the result.
    const std::optional<T> v = rt::whole_number<T>(trim_blanks(s));
    if (v) out = *v;
    return v.has_value();
}

// Comma-separated numbers from 1 to 80, all different.
bool spots(std::string_view list, std::vector<int>& out) {
    out.clear();
    // Index 0 stays unused, so a number is its own index; the range test below comes before the
    // lookup to keep it inside the array.
    std::array<bool, 81> seen{};
    while (true) {
        // With no comma left, substr takes the rest: "12,5" gives 12, then 5, and ends there.
        const std::size_t comma = list.find(',');
        int v = 0;
        if (!whole(list.substr(0, comma), v) || v < 1 || v > 80 || seen[static_cast<std::size_t>(v)]) return false;
        seen[static_cast<std::size_t>(v)] = true;
        out.push_back(v);
        if (comma == std::string_view::npos) return true;
        list.remove_prefix(comma + 1);
    }
}

template <class Seq>
std::string list_text(const Seq& values) {
    std::string out;
    for (int v : values) {
        if (!out.empty()) out += ',';
        out += std::to_string(v);
    }
    return out;
}

// Whether a record could have been settled: its own figures agree.
bool whole_game(const OwnGame& g) {
    if (!coin_known(g.coin) || g.bet < 1 || g.bet > 10 || g.paid < 0) return false;
    if (g.marks.size() < 2 || g.marks.size() > 10 || !std::is_sorted(g.marks.begin(), g.marks.end())) return false;
    std::array<int, 81> seen{};
    for (int v : g.draw) {
        if (v < 1 || v > 80 || seen[static_cast<std::size_t>(v)]) return false;
        seen[static_cast<std::size_t>(v)] = 1;
    }
    int hits = 0;
    // Marks index seen without a range test, so callers must hand over marks from 1 to 80, as
    // spots() and the loop in own_game_of() do. Marks 3, 7 and 12 with 7 and 12 drawn add up to 2,
    // which the recorded hits must equal.
    for (int m : g.marks) hits += seen[static_cast<std::size_t>(m)];
    if (hits != g.hits) return false;
    for (std::size_t i = 0; i < g.eggs.size(); ++i) {
        const int e = g.eggs[i];
        // An egg needs an unmarked spot of its own; whether that spot was drawn does not matter
        // here.
        if (e < 1 || e > 80 || std::find(g.marks.begin(), g.marks.end(), e) != g.marks.end()) return false;
        for (std::size_t j = 0; j < i; ++j)
            if (g.eggs[j] == e) return false;
    }
    return true;
}

}  // namespace

std::optional<OwnGame> parse_own_game(std::string_view text) {
    OwnGame g;
    // One bit for each field: a repeated field finds its bit set and is refused, and only all
    // eight together make 255. Fields may so come in any order, but none may be missing.
    unsigned have = 0;
    enum : unsigned { kTime = 1, kCoin = 2, kBet = 4, kMarks = 8, kDraw = 16, kEggs = 32, kHits = 64, kPaid = 128 };
    while (!text.empty()) {
        const std::size_t semi = text.find(';');
        const std::string_view field = text.substr(0, semi);
        text.remove_prefix(semi == std::string_view::npos ? text.size() : semi + 1);
        const std::size_t eq = field.find('=');
        if (eq == std::string_view::npos) return std::nullopt;
        const std::string_view key = trim_blanks(field.substr(0, eq)), value = field.substr(eq + 1);
        std::vector<int> list;
        unsigned bit = 0;
        // An unknown key matches no case below, so ok stays false and the whole record is refused.
        bool ok = false;
        if (key == "time") bit = kTime, ok = whole(value, g.time);
        if (key == "coin") bit = kCoin, ok = whole(value, g.coin);
        if (key == "bet") bit = kBet, ok = whole(value, g.bet);
        if (key == "hits") bit = kHits, ok = whole(value, g.hits);
        if (key == "paid") bit = kPaid, ok = whole(value, g.paid);
        if (key == "marks") bit = kMarks, ok = spots(value, g.marks);
        if (key == "draw") {
            bit = kDraw;
            // The count is tested before the copy, as the array has a fixed size.
            ok = spots(value, list) && list.size() == g.draw.size();
            if (ok) std::copy(list.begin(), list.end(), g.draw.begin());
        }
        if (key == "eggs") {
            bit = kEggs;
            ok = spots(value, list) && list.size() == g.eggs.size();
            if (ok) std::copy(list.begin(), list.end(), g.eggs.begin());
        }
        if (!ok || (have & bit)) return std::nullopt;
        have |= bit;
    }
    if (have != 255 || !whole_game(g)) return std::nullopt;
    return g;
}

std::string own_game_text(const OwnGame& g) {
    return "time=" + std::to_string(g.time) + ";coin=" + std::to_string(g.coin) + ";bet=" + std::to_string(g.bet) +
           ";marks=" + list_text(g.marks) + ";draw=" + list_text(g.draw) + ";eggs=" + list_text(g.eggs) +
           ";hits=" + std::to_string(g.hits) + ";paid=" + std::to_string(g.paid);
}

int OwnGame::cracked() const {
    int c = 0;
    for (int e : eggs) c += std::find(draw.begin(), draw.end(), e) != draw.end();
    return c;
}

// Both figures are in coins, and a loss comes out negative: 5 bet and 20 paid with the 25-cent
// coin is 15 * 0.25 = 3.75 dollars.
double OwnGame::net() const { return dollars((paid - bet) * coin_dollars(coin)); }

std::optional<OwnGame> own_game_of(const State& s, const std::array<int, 3>& eggs, long long time) {
    OwnGame g;
    g.time = time;
    g.coin = s.denom;
    g.bet = s.bet;
    // Counting upwards leaves the marks sorted, which whole_game() demands.
    for (int k = 1; k <= 80; ++k)
        if (s.n[k] == 1 || s.n[k] == 2) g.marks.push_back(k);
    const std::optional<Draw> draw = draw_of(s.z);
    if (!draw) return std::nullopt;
    g.draw = *draw;
    g.eggs = eggs;
    g.hits = s.hit;
    g.paid = s.paid;
    if (!whole_game(g)) return std::nullopt;
    return g;
}

void OwnGames::add(OwnGame game) {
    // The text is made before the game is moved away. Both containers grow and shrink together, so
    // an index means the same game in each, and the oldest drop out first.
    texts_.push_back(own_game_text(game));
    games_.push_back(std::move(game));
    while (games_.size() > kKept) games_.pop_front(), texts_.pop_front();
}

double OwnGames::net() const {
    double sum = 0;
    // Snapped after each addition, so binary noise cannot build up along the list.
    for (const OwnGame& g : games_) sum = dollars(sum + g.net());
    return sum;
}

std::string OwnGames::text() const {
    std::string out = "[games]\n";
    if (last_change_ > 0) out += "last=" + std::to_string(last_change_) + "\n";
    for (std::size_t i = 0; i < texts_.size(); ++i) {
        // Numbered afresh from 1, oldest first; parse() ignores these numbers and goes by the
        // order of the lines.
        out += "game";
        out += std::to_string(i + 1);
        out += '=';
        out += texts_[i];
        out += '\n';
    }
    return out;
}

OwnGames OwnGames::parse(std::string_view text, int* damaged) {
    OwnGames out;
    bool have_last = false;
    const std::size_t bad = read_entries(text, "games", [&](std::string_view key, std::string_view value) {
        if (key == "last") {
            const std::optional<long long> last = rt::whole_number<long long>(trim_blanks(value));
            // A second number, or one not above zero, counts as a damaged line and leaves the
            // stored one alone.
            if (have_last || !last || *last <= 0) return false;
            have_last = true;
            out.last_change_ = *last;
            return true;
        }
        std::optional<OwnGame> g = key.starts_with("game") ? parse_own_game(value) : std::nullopt;
        if (g) out.add(std::move(*g));
        return g.has_value();
    });
    if (damaged) *damaged = static_cast<int>(bad);
    return out;
}

GamesFile::GamesFile(rt::Storage& storage, rt::Platform& platform)
    : file_(storage, platform,
            KeptFileWords{kGamesFile, "games file", "the games of this launch are kept in memory only",
                          "playing on with the games in memory"},
            [](std::string_view text, std::size_t& damaged) {
                int bad = 0;
                OwnGames g = OwnGames::parse(text, &bad);
                damaged = static_cast<std::size_t>(bad);
                return g;
            }) {}

void GamesFile::record(OwnGame game) {
    file_.change([&](OwnGames& g) { g.add(std::move(game)); });
}

void GamesFile::clear() {
    file_.change([](OwnGames& g) { g.clear(); });
}

void GamesFile::record(const std::optional<OwnGame>& game, long long change) {
    file_.change([&](OwnGames& g) {
        // The change number is stored even when there is no game, and in the same write as the
        // list, so the file shows that it took the change.
        if (game) g.add(*game);
        g.set_last_change(change);
    });
}

void GamesFile::clear(long long change) {
    file_.change([&](OwnGames& g) {
        g.clear();
        g.set_last_change(change);
    });
}

std::string game_time_text(long long time, Lang l) {
    static constexpr W kMonths[] = {W::month_1, W::month_2, W::month_3, W::month_4,  W::month_5,  W::month_6,
                                    W::month_7, W::month_8, W::month_9, W::month_10, W::month_11, W::month_12};
    // The civil date of a day count (the inverse of days_from_civil).
    // Whole days and the seconds of the last, counted down from the time
    // itself so that no time, however far from 1970, overflows.
    long long days = time / 86400, secs = time % 86400;
    // Division rounds towards zero, so a time before 1970 leaves negative seconds: -1 becomes day
    // -1 and second 86399, which is 23:59.
    if (secs < 0) {
        secs += 86400;
        days -= 1;
    }
    // Moves day 0 from 1 January 1970 to 1 March of year 0, so that a leap day ends its year.
    days += 719468;
    const long long era = (days >= 0 ? days : days - 146096) / 146097;
    const long long doe = days - era * 146097;
    const long long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const long long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    // Months count from March as 0. Time 0 gives day of year 306, so mp is 10, d is 1 and m is 1:
    // the first of January.
    const long long mp = (5 * doy + 2) / 153;
    const long long d = doy - (153 * mp + 2) / 5 + 1;
    const long long m = mp < 10 ? mp + 3 : mp - 9;
    auto two = [](long long v) {
        std::string s = std::to_string(v);
        if (v < 10) s.insert(s.begin(), '0');
        return s;
    };
    return std::to_string(d) + " " + std::string(word(l, kMonths[m - 1])) + " " + two(secs / 3600) + ":" +
           two(secs / 60 % 60);
}

}  // namespace keno
