#include "assets/art_words.hpp"

#include <string>

#include "assets/text_fit.hpp"

namespace keno {

// A word keeps this far from either end of its band.
constexpr double kWordMargin = 6;

std::optional<ArtWord> art_word(rt::SpriteId plain, int frame) {
    switch (plain) {
        case spr::sNoWinPlain: {
            // The stamp's inner frame (sNoWinPlain.svg), in the colour of
            // its theme's word.
            const rt::Color c = frame == 1 ? rt::Color{230, 244, 255, 255} : rt::Color{255, 233, 228, 255};
            return ArtWord{W::art_no_win, font::Title, c, 33, 26, 307, 80};
        }
        case spr::sDe1Plain:
            // Over the button's gloss, between the two coins.
            return ArtWord{W::art_coin, font::LabelSmall, {255, 231, 163, 255}, 34, 8, 126, 27};
        case spr::sWinAmountPlain: {
            // The banner at the plaque's top (sWinAmountPlain.svg).
            struct Banner {
                W word;
                double width, top;
            };
            constexpr Banner kBanners[] = {
                {W::art_win, 130, 10}, {W::art_win, 130, 4}, {W::art_big_win, 170, 0}, {W::art_jackpot, 170, 0}};
            const Banner& b = kBanners[frame >= 0 && frame < 4 ? frame : 0];
            const rt::Color c = frame == 3 ? rt::Color{255, 246, 200, 255} : rt::Color{58, 34, 0, 255};
            return ArtWord{b.word, font::TitleTiny, c, 230 - b.width / 2, b.top, 230 + b.width / 2, b.top + 30};
        }
        case spr::sHelpArtPlain:
            // Under the eggs, across the picture's width; over the pay card's
            // rule, its title (one word where the English card has two).
            if (frame == 1) return ArtWord{W::art_egg_hit, font::LabelSmall, {255, 246, 160, 255}, 0, 92, 96, 108};
            if (frame == 2) return ArtWord{W::art_pay_card, font::LabelSmall, {255, 214, 96, 255}, 6, 8, 90, 26};
            return std::nullopt;
        default: return std::nullopt;
    }
}

rt::SpriteId plain_art(rt::SpriteId s) {
    switch (s) {
        case spr::sNoWin: return spr::sNoWinPlain;
        case spr::sDe1: return spr::sDe1Plain;
        case spr::sWinAmount: return spr::sWinAmountPlain;
        case spr::sHelpArt: return spr::sHelpArtPlain;
        default: return rt::kNoSprite;
    }
}

void draw_with_word(rt::World& w, Lang lang, rt::SpriteId s, int frame, double x, double y) {
    const rt::SpriteId plain = lang == Lang::En ? rt::kNoSprite : plain_art(s);
    if (plain == rt::kNoSprite) {
        w.draw_sprite(s, frame, x, y);
        return;
    }
    w.draw_sprite(plain, frame, x, y);
    const auto a = art_word(plain, frame);
    if (!a) return;
    const rt::SpriteDef& d = manifest()[static_cast<std::size_t>(plain)];
    const std::string text(word(lang, a->word));
    const rt::FontId f = fit_font(a->font, text, a->right - a->left - 2 * kWordMargin);
    // The line centred in the band, less the space under its descenders.
    const double top = a->top + (a->bottom - a->top - 0.85 * line_height(f)) / 2;
    w.draw_text(x - d.origin_x + (a->left + a->right) / 2, y - d.origin_y + top, f, a->color, rt::Align::Center, text);
}

}  // namespace keno
