#include "screens/controller_help.hpp"

#include "assets/art_words.hpp"
#include "assets/manifest.hpp"
#include "core/words_draw.hpp"

namespace keno {

void ControllerHelp::draw() {
    rt::World& e = world();
    const double mid = e.room_width() / 2.0;
    draw_fit(e, mid, 30, font::Title, colour::kText, rt::Align::Center, words(W::help_title), 600);
    double y = 110;
    // Each paragraph line by line, all its lines in one face that keeps them
    // between the pictures in the margins (x 132 to 828).
    constexpr double kTextWidth = 692;
    auto paragraph = [&](W id, rt::Color c) {
        const std::vector<std::string> lines = split_lines(words(id));
        draw_fit_lines(e, mid, y, 30, font::Body, c, lines, kTextWidth);
        y += 30.0 * static_cast<double>(lines.size()) + 40;
    };
    paragraph(W::help_play, colour::kText);
    paragraph(W::help_bonus, colour::kHighlight);
    paragraph(W::help_features, colour::kText);
    // Pictures in the margins beside the paragraphs: the board and START,
    // a pay card; the eggs and their multipliers; the book, the music and
    // Nightmoor.
    static constexpr struct {
        int frame;
        double x, y;
    } kPictures[] = {{0, 36, 92}, {2, 828, 92}, {1, 36, 232}, {4, 828, 232}, {5, 36, 372}, {3, 830, 362}};
    for (const auto& p : kPictures) draw_with_word(e, game().lang, spr::sHelpArt, p.frame, p.x, p.y);
}

}  // namespace keno
