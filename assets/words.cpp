/*
 * Finds the game's texts in a table with a row for each id and a column for each language, where a
 * null cell means the language has no translation. Most lookups fall back to the English column,
 * while translation and missing_words expose the gap.
 */
#include "assets/words.hpp"

#include <algorithm>
#include <cctype>
#include <map>

namespace keno {
namespace {

constexpr std::size_t kIds = static_cast<std::size_t>(W::Count);
static_assert(std::size(words_data::kTexts) == kIds && std::size(words_data::kIds) == kIds);

const char* cell(Lang l, W id) { return words_data::kTexts[static_cast<std::size_t>(id)][static_cast<std::size_t>(l)]; }

// The ids of the captions, by their English text.
const std::map<std::string_view, W>& captions() {
    // Built once, on the first call. The keys are views of the table's own English texts, and
    // where two captions share a text, emplace keeps the first id.
    static const std::map<std::string_view, W> m = [] {
        std::map<std::string_view, W> out;
        for (std::size_t i = 0; i < kIds; ++i)
            if (std::string_view(words_data::kIds[i]).starts_with("cap_"))
                out.emplace(words_data::kTexts[i][0], static_cast<W>(i));
        return out;
    }();
    return m;
}

}  // namespace

std::string_view lang_code(Lang l) { return words_data::kCodes[static_cast<std::size_t>(l)]; }

std::optional<Lang> lang_of(std::string_view code) {
    // "pt_BR.UTF-8@euro" and "pt-BR" alike: the language is the part before
    // the first '-', '_', '.' or '@'.
    const std::string_view first = code.substr(0, code.find_first_of("-_.@"));
    std::string lower(first);
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    for (int i = 0; i < kLanguageCount; ++i) {
        const auto l = static_cast<Lang>(i);
        // Only the first two letters of our code are compared, so "PT_pt" is cut and lowered to
        // "pt" and matches "pt-BR".
        if (lang_code(l).substr(0, 2) == lower) return l;
    }
    return std::nullopt;
}

Lang pick_lang(std::span<const std::string> wanted) {
    for (const std::string& w : wanted)
        if (const auto l = lang_of(w)) return *l;
    return Lang::En;
}

std::optional<std::string_view> translation(Lang l, W id) {
    if (id >= W::Count) return std::nullopt;
    const char* t = cell(l, id);
    return t ? std::optional<std::string_view>(t) : std::nullopt;
}

std::string_view word(Lang l, W id) {
    if (id >= W::Count) return {};
    const char* t = cell(l, id);
    return t ? t : cell(Lang::En, id);
}

std::string word(Lang l, W id, std::initializer_list<std::string_view> args) {
    const std::string_view pattern = word(l, id);
    std::string out;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        // A brace that does not open a full {1} to {9} is copied as ordinary text.
        if (pattern[i] == '{' && i + 2 < pattern.size() && pattern[i + 2] == '}' && pattern[i + 1] >= '1' &&
            pattern[i + 1] <= '9') {
            const auto k = static_cast<std::size_t>(pattern[i + 1] - '1');
            // A placeholder without an argument vanishes: {3} with two arguments adds nothing.
            // Inserted text is not scanned again, so braces within an argument stay as they are.
            if (k < args.size()) out += *(args.begin() + k);
            // With the loop's own step this passes all three characters of the placeholder.
            i += 2;
            continue;
        }
        out += pattern[i];
    }
    return out;
}

std::string_view word_id(W id) { return id < W::Count ? words_data::kIds[static_cast<std::size_t>(id)] : ""; }

// An unknown caption is returned as the caller's own view, so its characters must outlive the
// result.
std::string_view caption_word(Lang l, std::string_view english) {
    const auto& m = captions();
    const auto it = m.find(english);
    return it == m.end() ? english : word(l, it->second);
}

std::vector<W> missing_words(Lang l) {
    std::vector<W> out;
    // Reads the cells directly, because word would hide a gap behind the English text.
    for (std::size_t i = 0; i < kIds; ++i)
        if (!cell(l, static_cast<W>(i))) out.push_back(static_cast<W>(i));
    return out;
}

}  // namespace keno
