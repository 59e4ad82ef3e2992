// The frame difference every backend that draws in part uses: which places
// of the output a frame changes, from the commands two frames share.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "runtime/frame_diff.hpp"

namespace rt {
// It stands in the namespace of its type because gtest finds PrintTo by argument-dependent lookup.
// A failed comparison then shows a place as 204,5 2x3 instead of raw bytes.
void PrintTo(const PixelRect& r, std::ostream* os) { *os << r.x << ',' << r.y << ' ' << r.w << 'x' << r.h; }
}  // namespace rt

namespace {

// Sprites are 10 x 10 at their x, y; a rectangle covers its corners. The
// output is the room at scale 1, 400 x 300.
const rt::PixelRect kOutput{0, 0, 400, 300};

// The defaults, frame 0 of sprite 1, make the plain board command. Passing sprite 3 instead gives
// a command that matches none of the board's, even at the same position.
rt::DrawCmd sprite(double x, double y, int frame = 0, rt::SpriteId s = 1) {
    rt::DrawCmd c;
    c.kind = rt::DrawCmd::Kind::Sprite;
    c.sprite = s;
    c.frame = frame;
    c.x = x;
    c.y = y;
    return c;
}

rt::DrawCmd rect(double x, double y, double x2, double y2) {
    rt::DrawCmd c;
    c.kind = rt::DrawCmd::Kind::Rect;
    c.x = x, c.y = y, c.x2 = x2, c.y2 = y2;
    return c;
}

// The callback the diff uses to learn where a command lands. It ignores the scale and does not cut
// to the output, so whatever cutting a case expects has to come from the diff itself.
rt::PixelRect place(const rt::DrawCmd& c) {
    // This test comes before the kind is looked at: a command already in the picture has an empty
    // place, so even a rectangle over the whole output counts as no change.
    if (c.in_picture) return {};
    if (c.kind == rt::DrawCmd::Kind::Rect)
        return {static_cast<int>(c.x), static_cast<int>(c.y), static_cast<int>(c.x2 - c.x),
                static_cast<int>(c.y2 - c.y)};
    return {static_cast<int>(c.x), static_cast<int>(c.y), 10, 10};
}

// Sprite 1's frames differ only in a 2 x 3 patch at (4, 5); sprite 2's
// frames are alike; of sprite 3 nothing is known.
std::optional<std::vector<rt::PixelRect>> part(const rt::DrawCmd& was, const rt::DrawCmd& is) {
    // The patch is given in output coordinates, so it moves with the sprite: for a sprite at 200,
    // 0 it is 204, 5 with size 2 x 3.
    if (is.sprite == 1)
        return std::vector<rt::PixelRect>{{static_cast<int>(is.x) + 4, static_cast<int>(is.y) + 5, 2, 3}};
    // An empty list and no list mean different things. Empty says the two frames are known to look
    // the same, so nothing is redrawn; nullopt says the difference is unknown, so the sprite's
    // full 10 x 10 place is redrawn.
    if (is.sprite == 2) return std::vector<rt::PixelRect>{};
    (void)was;
    return std::nullopt;
}

rt::Frame frame_of(std::vector<rt::DrawCmd> cmds) {
    rt::Frame f;
    f.width = 400;
    f.height = 300;
    f.cmds = std::move(cmds);
    return f;
}

// One step from a first frame to a second. `in_part` is the result expected from the second
// compare. `places` is matched in order as well as in content, and is empty when the frame is to
// be drawn whole.
struct DiffCase {
    const char* name;
    std::vector<rt::DrawCmd> before, after;
    bool in_part;
    std::vector<rt::PixelRect> places;
};

void PrintTo(const DiffCase& c, std::ostream* os) { *os << c.name; }

class FrameDiffTest : public testing::TestWithParam<DiffCase> {};

TEST_P(FrameDiffTest, ListsThePlacesThatChanged) {
    const DiffCase& c = GetParam();
    rt::FrameDiff diff;
    EXPECT_FALSE(diff.compare(frame_of(c.before), kOutput, 1, place, part)) << "the first frame is drawn whole";
    // The same FrameDiff must serve both calls, since it is the first one that gives it a frame to
    // compare with.
    EXPECT_EQ(diff.compare(frame_of(c.after), kOutput, 1, place, part), c.in_part);
    EXPECT_EQ(diff.places(), c.places);
    // What the backend draws in a place: the frame's commands where they lie now.
    std::vector<rt::PixelRect> now;
    for (const rt::DrawCmd& cmd : c.after) now.push_back(place(cmd));
    // This is checked in the cases drawn whole too. There is one entry for each command in order,
    // with an empty rectangle for a command in the picture, so an index into the commands also
    // fits this list.
    EXPECT_EQ(diff.command_places(), now);
}

// Forty of these span only 0 to 166 across, and since they overlap, their places can join. Moving
// them from y 0 to y 100 touches about 3,320 of 120,000 pixels, so neither the area nor the number
// of places explains the whole draw, only the number of edits.
std::vector<rt::DrawCmd> many(int n, double y) {
    std::vector<rt::DrawCmd> v;
    for (int i = 0; i < n; ++i) v.push_back(sprite(i * 4, y, 0, 3));
    return v;
}

// n rules across the output, 9 apart: too far apart to become one place.
std::vector<rt::DrawCmd> rules(int n) {
    std::vector<rt::DrawCmd> v;
    // Each rule is 1 pixel high, leaving 8 free rows before the next. With 33 rules the last ends
    // at 289, inside the 300 rows, and they cover 13,200 pixels, far below half the output, so the
    // count of places alone decides the case.
    for (int i = 0; i < n; ++i) v.push_back(rect(0, 9 * i, 400, 9 * i + 1));
    return v;
}
std::vector<rt::PixelRect> rule_places(int n) {
    std::vector<rt::PixelRect> v;
    for (int i = 0; i < n; ++i) v.push_back({0, 9 * i, 400, 1});
    return v;
}

// The sprites stand 90 pixels apart, so changes to two of them stay separate places.
std::vector<rt::DrawCmd> board() { return {sprite(0, 0), sprite(100, 0), sprite(200, 0), sprite(300, 0)}; }

// The list is taken by value, so the caller's own stays as it was. The index must be below its
// size, as nothing checks it.
std::vector<rt::DrawCmd> with(std::vector<rt::DrawCmd> v, std::size_t i, const rt::DrawCmd& c) {
    v[i] = c;
    return v;
}

// The numbers sit close to the limits. Sprites at 0 and 12 leave a gap of 2 and join into a place
// 22 wide. A sprite at 395, 295 keeps only 5 x 5 inside the output. A rectangle of 400 x 160
// covers 64,000 pixels, just over the half of 60,000. The case names become test names, so they
// hold letters and digits only.
INSTANTIATE_TEST_SUITE_P(
    Cases, FrameDiffTest,
    testing::Values(
        DiffCase{"TheSameFrameChangesNothing", board(), board(), true, {}},
        DiffCase{"AMovedSpriteChangesWhereItWasAndWhereItIs",
                 board(),
                 with(board(), 1, sprite(100, 200)),
                 true,
                 {{100, 0, 10, 10}, {100, 200, 10, 10}}},
        DiffCase{"ACommandAddedBeforeOthersChangesOnlyItsPlace",
                 board(),
                 {sprite(50, 50, 0, 3), sprite(0, 0), sprite(100, 0), sprite(200, 0), sprite(300, 0)},
                 true,
                 {{50, 50, 10, 10}}},
        DiffCase{"ACommandGoneChangesWhereItWas",
                 board(),
                 {sprite(0, 0), sprite(200, 0), sprite(300, 0)},
                 true,
                 {{100, 0, 10, 10}}},
        DiffCase{"ASpriteInAnotherFrameChangesOnlyWhereItsFramesDiffer",
                 board(),
                 with(board(), 2, sprite(200, 0, 3)),
                 true,
                 {{204, 5, 2, 3}}},
        DiffCase{"FramesAlikeChangeNothing", {sprite(0, 0, 0, 2)}, {sprite(0, 0, 1, 2)}, true, {}},
        DiffCase{
            "FramesNotKnownChangeTheWholeSprite", {sprite(0, 0, 0, 3)}, {sprite(0, 0, 1, 3)}, true, {{0, 0, 10, 10}}},
        DiffCase{"AnotherFrameElsewhereIsAMove",
                 board(),
                 with(board(), 3, sprite(300, 200, 1)),
                 true,
                 {{300, 0, 10, 10}, {300, 200, 10, 10}}},
        DiffCase{"NearPlacesBecomeOne",
                 {sprite(0, 0), sprite(12, 0)},
                 {sprite(0, 0, 0, 3), sprite(12, 0, 0, 3)},
                 true,
                 {{0, 0, 22, 10}}},
        DiffCase{"APlaceIsCutToTheOutput", {sprite(395, 295)}, {}, true, {{395, 295, 5, 5}}},
        DiffCase{"ARuleThePictureShowsChangesNothing",
                 {},
                 {[] {
                     // Without the flag this rectangle would cover the whole output and force a
                     // whole draw.
                     rt::DrawCmd c = rect(0, 0, 400, 300);
                     c.in_picture = true;
                     return c;
                 }()},
                 true,
                 {}},
        DiffCase{"MoreThanHalfTheOutputIsDrawnWhole", {}, {rect(0, 0, 400, 160)}, false, {}},
        DiffCase{"TooManyEditsAreDrawnWhole", many(40, 0), many(40, 100), false, {}},
        DiffCase{"ThirtyTwoPlacesAreDrawnInPart", {}, rules(32), true, rule_places(32)},
        DiffCase{"ThirtyThreePlacesAreDrawnWhole", {}, rules(33), false, {}}),
    [](const testing::TestParamInfo<DiffCase>& i) { return std::string(i.param.name); });

// Each round changes one thing only, so a whole draw can be put down to that one input.
TEST(FrameDiff, AnotherOutputScaleBackgroundOrAForgottenScreenIsDrawnWhole) {
    const rt::Frame f = frame_of(board());
    rt::Frame other_background = f;
    other_background.background = 4;
    struct Then {
        const char* what;
        rt::Frame frame;
        rt::PixelRect output;
        double scale;
        bool forget;
    };
    // The second case moves the output by 10 pixels and keeps its size, so comparing sizes alone
    // would not be enough to pass.
    for (const Then& t : {Then{"another background", other_background, kOutput, 1, false},
                          Then{"another output", f, rt::PixelRect{10, 0, 400, 300}, 1, false},
                          Then{"another scale", f, kOutput, 1.5, false}, Then{"forgotten", f, kOutput, 1, true}}) {
        rt::FrameDiff diff;
        diff.compare(f, kOutput, 1, place, part);
        // The unchanged frame must first be accepted in part. Otherwise the refusal below could
        // come from a diff that refuses everything.
        ASSERT_TRUE(diff.compare(f, kOutput, 1, place, part)) << t.what;
        if (t.forget) diff.forget();
        EXPECT_FALSE(diff.compare(t.frame, t.output, t.scale, place, part)) << t.what;
        // After a refusal the list must hold nothing left over from the earlier compare.
        EXPECT_TRUE(diff.places().empty()) << t.what;
    }
}

TEST(FrameDiff, TilesBecomeFewRectangles) {
    // A ring of tiles around a 4 x 4 picture of 10-pixel tiles, 35 x 38
    // pixels: the top and bottom rows, the two sides between them.
    const bool X = true, o = false;
    // The tiles run row by row, four to a row, so the two middle rows each read X, o, o, X.
    const std::vector<bool> ring{X, X, X, X, X, o, o, X, X, o, o, X, X, X, X, X};
    // The last column starts at 30 and is cut to 5 pixels by the width of 35; the last row is cut
    // to 8 by the height of 38. Each side joins two tiles into one rectangle 20 high.
    const std::vector<rt::PixelRect> want{{0, 0, 35, 10}, {0, 10, 10, 20}, {30, 10, 5, 20}, {0, 30, 35, 8}};
    auto got = rt::tile_places(ring, 4, 10, 35, 38);
    // Sorting by row and then column leaves the order in which the rectangles are returned out of
    // the test.
    std::sort(got.begin(), got.end(), [](auto& a, auto& b) { return a.y != b.y ? a.y < b.y : a.x < b.x; });
    EXPECT_EQ(got, want);
    EXPECT_TRUE(rt::tile_places(std::vector<bool>(16, false), 4, 10, 35, 38).empty());
}

// Counts the calls of the place callback, to show that places found for one frame are reused in
// the next.
TEST(FrameDiff, ACommandKeptIsNotPlacedAgain) {
    int placed = 0;
    auto counting = [&](const rt::DrawCmd& c) {
        ++placed;
        return place(c);
    };
    rt::FrameDiff diff;
    diff.compare(frame_of(board()), kOutput, 1, counting, part);
    EXPECT_EQ(placed, 4);
    placed = 0;
    // Only the first sprite moves, so just its new position is asked for. Its old place and those
    // of the three kept sprites must come from what the first compare stored.
    diff.compare(frame_of(with(board(), 0, sprite(0, 100))), kOutput, 1, counting, part);
    EXPECT_EQ(placed, 1);
}

}  // namespace
