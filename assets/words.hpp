#pragma once
// The game in the player's language: one table of every text the game draws,
// says to a screen reader or writes on its page (assets/words.txt), each with
// its English text and its translations. English is the game's own; a text a
// language lacks is shown in English. Figures are put in already written by
// the game's one number-to-text rule, in every language alike.
#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "assets/words_table.hpp"

namespace keno {

enum class Lang : std::uint8_t { En, Es, PtBr, De, Fr, It };
inline constexpr int kLanguageCount = words_data::kLanguages;

// "en", "es", "pt-BR", "de", "fr", "it".
std::string_view lang_code(Lang l);
// The language a device's code asks for ("pt-PT", "es_MX.UTF-8", "de"): by
// its first part, pt of any country being pt-BR; none for one we do not have.
std::optional<Lang> lang_of(std::string_view code);
// The first of the device's languages that we have; English when none is.
Lang pick_lang(std::span<const std::string> wanted);

// The text of `id` in `l`, or its English text where `l` has none.
std::string_view word(Lang l, W id);
// The same with {1}, {2}, ... replaced by `args` in order.
std::string word(Lang l, W id, std::initializer_list<std::string_view> args);
// The translation itself; empty where the language has none.
std::optional<std::string_view> translation(Lang l, W id);
std::string_view word_id(W id);  // "table_bet"

// A caption over a sprite's art, given by its English text ("MUSIC ON"), in
// `l`; a caption the table lacks (a number, a name) stays as it is.
std::string_view caption_word(Lang l, std::string_view english);

// The ids a language lacks, in table order.
std::vector<W> missing_words(Lang l);

}  // namespace keno
