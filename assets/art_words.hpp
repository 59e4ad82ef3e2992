#pragma once
// The art that has an English word drawn into it: the NO WIN stamp, the word
// COIN on the coin button, the banners of the win's plaque and the help
// page's eggs (EGG HIT) and pay card (HITS, WIN). English shows
// that art as drawn; another language shows the same art without its word
// (its "Plain" sprite) with the word of the table of words set over it, in
// the art's typeface and colour, in a smaller face where it is wider than
// the art leaves it.
#include <optional>

#include "assets/manifest.hpp"
#include "assets/words.hpp"
#include "runtime/world.hpp"

namespace keno {

// Where the word of a frame of a plain sprite goes, in image pixels: the
// word's band (the text is centred in it and stays inside it), its face at
// the largest and its colour.
struct ArtWord {
    W word;
    rt::FontId font;
    rt::Color color;
    double left, top, right, bottom;
};
std::optional<ArtWord> art_word(rt::SpriteId plain, int frame);
// The plain sprite of art with a word in it; kNoSprite for any other.
rt::SpriteId plain_art(rt::SpriteId s);
// Draws sprite `s` (frame, place) as `lang` shows it.
void draw_with_word(rt::World& w, Lang lang, rt::SpriteId s, int frame, double x, double y);

}  // namespace keno
