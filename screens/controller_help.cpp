/*
 * Draws the help page anew each frame: a title, three paragraphs flowing down the middle and six
 * pictures at fixed places beside them. The paragraphs share one running height, so their order in
 * the code is their order on the page.
 */
#include "screens/controller_help.hpp"

#include "assets/manifest.hpp"

namespace keno {
namespace {

constexpr const char* kHowToPlay[] = {
    "PLACE A BET of 1 to 10 credits, MARK 2 through 10 numbers, then press START.",
    "Luck decides the draw: the goal is to hit as many of your picked numbers",
    "as you can, because more hits pay more, just as in a lottery.",
};
constexpr const char* kBonus[] = {
    "Ugmarok Keno has the same odds as Keno in a casino, plus the EGG HIT BONUS:",
    "if 2 or 3 eggs crack in a winning game, the payout is multiplied x4 or x8.",
    "It makes a fun variation on Keno.",
};
constexpr const char* kFeatures[] = {
    "Familiar to anyone who knows the casino game, this version adds background",
    "music, sound effects, graphics, an updated payout board and a complete",
    "statistical database that tracks your play.",
    "Try the Nightmoor theme: eerie music and sound, ghoulish images and haunting spirits!",
};

}  // namespace

void ControllerHelp::draw() {
    rt::World& e = world();
    const double mid = e.room_width() / 2.0;
    e.draw_text(mid, 30, font::Title, colour::kText, rt::Align::Center, "GAME HELP & RULES");
    double y = 110;
    // Captures y by reference, so each call starts where the last one ended. Three lines from 110
    // stand at 110, 140 and 170, and the next paragraph starts at 240; the third starts at 370.
    auto paragraph = [&](const auto& lines, rt::Color c) {
        for (const char* line : lines) {
            e.draw_text(mid, y, font::Body, c, rt::Align::Center, line);
            y += 30;
        }
        y += 40;
    };
    paragraph(kHowToPlay, colour::kText);
    paragraph(kBonus, colour::kHighlight);
    paragraph(kFeatures, colour::kText);
    // Pictures in the margins beside the paragraphs: the board and START,
    // a pay card; the eggs and their multipliers; the book, the music and
    // Nightmoor.
    static constexpr struct {
        // These positions don't follow the text: a line added to a paragraph moves the later
        // paragraphs down but leaves the pictures where they are.
        int frame;
        double x, y;
    } kPictures[] = {{0, 36, 92}, {2, 828, 92}, {1, 36, 232}, {4, 828, 232}, {5, 36, 372}, {3, 830, 362}};
    for (const auto& p : kPictures) e.draw_sprite(spr::sHelpArt, p.frame, p.x, p.y);
}

}  // namespace keno
