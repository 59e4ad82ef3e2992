// The pure parts every backend shares: the runner that turns real time into
// steps, and the letterbox that places the room in a surface and maps
// touches back.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <ostream>
#include <vector>

#include "runtime/backend.hpp"
#include "runtime/frame_gate.hpp"
#include "tests/game_fixture.hpp"

namespace {

// Tables of named cases drive the pure functions and small classes that stand between the game and
// a screen. A Runner is fed elapsed seconds and gives back whole steps, keeping the remainder for
// its next call. A Letterbox computed from room and surface sizes is then used to turn surface
// points into room points and touches. A FrameGate remembers the frame last reported as shown and
// tells whether the next one differs from it, so its answers depend on the order of the calls.
struct RunnerCase {
    const char* name;
    std::vector<double> elapsed;  // real seconds passed before each call
    std::vector<int> due;         // steps due at each call
};

// GoogleTest finds this overload through the namespace of its argument, so it must stay beside the
// type; without it a failing case is printed as raw bytes instead of by its name.
void PrintTo(const RunnerCase& c, std::ostream* os) { *os << c.name; }

class RunnerTest : public testing::TestWithParam<RunnerCase> {};

TEST_P(RunnerTest, TurnsRealTimeIntoWholeSteps) {
    const RunnerCase& c = GetParam();
    rt::Runner runner(60);
    std::vector<int> due;
    // One runner serves all the calls of a case, so time left over from one counts towards the
    // next.
    for (double e : c.elapsed) due.push_back(runner.advance(e));
    EXPECT_EQ(due, c.due);
    EXPECT_GE(runner.behind(), 0.0);
    // What remains after a call is always less than one step, even after a stall or a bad reading;
    // otherwise a step would have been owed and not given.
    EXPECT_LT(runner.behind(), runner.step_time());
}

const double nan = std::numeric_limits<double>::quiet_NaN();
const double inf = std::numeric_limits<double>::infinity();

INSTANTIATE_TEST_SUITE_P(Cases, RunnerTest,
                         testing::Values(RunnerCase{"OneFrameOfSixtyHertz", {1.0 / 60, 1.0 / 60, 1.0 / 60}, {1, 1, 1}},
                                         RunnerCase{"ThirtyHertzStepsTwice", {1.0 / 30, 1.0 / 30}, {2, 2}},
                                         RunnerCase{"ShortFramesWaitForAWholeStep",
                                                    {0.01, 0.01, 0.01, 0.01, 0.01, 0.01},
                                                    {0, 1, 0, 1, 1, 0}},
                                         RunnerCase{"NoTimeNoStep", {0, 0}, {0, 0}},
                                         // After a stall a quarter of a second is made up, and no debt is kept.
                                         RunnerCase{"StallIsClampedToAQuarterSecond", {5.0, 0.0, 1.0 / 60}, {15, 0, 1}},
                                         RunnerCase{"ClampCountsWhatWasLeftOver", {0.01, 0.3}, {0, 15}},
                                         RunnerCase{"JustUnderTheClamp", {0.24}, {14}},
                                         RunnerCase{"BadClockReadingsAddNothing", {-1.0, nan, 1.0 / 60}, {0, 0, 1}},
                                         RunnerCase{"EndlessTimeIsAStall", {inf}, {15}}),
                         [](const testing::TestParamInfo<RunnerCase>& i) { return std::string(i.param.name); });

// Steps slept through on purpose are all made up, with a stall's quarter of
// a second on top; the next advance clamps as ever.
TEST(Runner, ARestIsMadeUpWhole) {
    rt::Runner runner(60);
    runner.rest(59);
    EXPECT_EQ(runner.advance(1.0), 60);
    runner.rest(60);
    EXPECT_EQ(runner.advance(5.0), 75);
    EXPECT_EQ(runner.advance(5.0), 15);
    runner.rest(-3);
    EXPECT_EQ(runner.advance(5.0), 15);
    // A rest cut short by input makes up only the time that passed.
    runner.rest(59);
    EXPECT_EQ(runner.advance(0.1), 6);
    EXPECT_EQ(runner.advance(1.0), 15);
}

// No rate, or a rate below one, steps once a second.
TEST(Runner, ARateOfNoneStepsOnceASecond) {
    for (int rate : {0, -60}) {
        rt::Runner runner(rate);
        EXPECT_EQ(runner.step_time(), 1.0) << rate;
        EXPECT_EQ(runner.advance(0.2), 0) << rate;
    }
    EXPECT_EQ(rt::Runner(1).step_time(), 1.0);
}

TEST(Runner, DriveStepsTheWorldAndSaysWhenThereIsANewFrame) {
    keno::test::GameFixture f;
    rt::Runner runner(f.g().steps_per_second());
    const long long before = f.g().steps();
    EXPECT_TRUE(runner.drive(f.g(), 0.05));  // three steps of 1/60
    EXPECT_EQ(f.g().steps(), before + 3);
    // A millisecond is less than a step, so nothing moves and there is no new frame to show; it
    // stays in the runner.
    EXPECT_FALSE(runner.drive(f.g(), 0.001));
    EXPECT_EQ(f.g().steps(), before + 3);
    // The back key on the title ends the game at the end of its step: of
    // the three steps due, that one runs and no other.
    f.g().back();
    EXPECT_TRUE(runner.drive(f.g(), 0.05));
    EXPECT_TRUE(f.g().ended());
    EXPECT_EQ(f.g().steps(), before + 4);
    // Once the game has ended, time that would be worth three steps runs none and reports no new
    // frame.
    EXPECT_FALSE(runner.drive(f.g(), 0.05));
    EXPECT_EQ(f.g().steps(), before + 4);
}

struct BoxCase {
    const char* name;
    int surface_w, surface_h;
    int x, y, w, h;
    double scale;
};

void PrintTo(const BoxCase& c, std::ostream* os) { *os << c.name; }

class LetterboxTest : public testing::TestWithParam<BoxCase> {};

TEST_P(LetterboxTest, FitsTheRoomInItsShapeAndCentresIt) {
    const BoxCase& c = GetParam();
    const rt::Letterbox b = rt::letterbox(960, 640, c.surface_w, c.surface_h);
    EXPECT_EQ(b.x, c.x);
    EXPECT_EQ(b.y, c.y);
    EXPECT_EQ(b.width, c.w);
    EXPECT_EQ(b.height, c.h);
    // Compared with a tolerance of a few units in the last place, since a scale such as 2/3 has no
    // exact double.
    EXPECT_DOUBLE_EQ(b.scale, c.scale);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LetterboxTest,
    testing::Values(BoxCase{"SameSize", 960, 640, 0, 0, 960, 640, 1.0},
                    BoxCase{"WideScreenHasBarsLeftAndRight", 1920, 1080, 150, 0, 1620, 1080, 1.6875},
                    BoxCase{"PortraitPhoneHasBarsAboveAndBelow", 640, 960, 0, 267, 640, 426, 2.0 / 3},
                    BoxCase{"DoubleDensity", 1920, 1280, 0, 0, 1920, 1280, 2.0},
                    BoxCase{"SmallWindow", 480, 320, 0, 0, 480, 320, 0.5},
                    BoxCase{"OneSpareColumnStaysLeft", 961, 640, 0, 0, 960, 640, 1.0},
                    BoxCase{"OddBarsRoundDown", 960, 643, 0, 1, 960, 640, 1.0},
                    BoxCase{"MinimisedWindowShowsNothing", 0, 0, 0, 0, 0, 0, 0.0},
                    BoxCase{"NegativeSizeShowsNothing", -5, 640, 0, 0, 0, 0, 0.0},
                    // A surface of no height or no width (a window rolled up):
                    // an empty box at the corner, as minimised.
                    BoxCase{"NoHeightShowsNothing", 1920, 0, 0, 0, 0, 0, 0.0},
                    BoxCase{"NoWidthShowsNothing", 0, 1080, 0, 0, 0, 0, 0.0}),
    [](const testing::TestParamInfo<BoxCase>& i) { return std::string(i.param.name); });

// A room without width has no ratio to scale by, so the result is zero and not a division by zero.
TEST(Letterbox, AnEmptyRoomShowsNothing) { EXPECT_EQ(rt::letterbox(0, 640, 960, 640).scale, 0.0); }

// The smallest room and surface, one unit a side, show: 1 is no empty size.
TEST(Letterbox, OneUnitIsShown) {
    EXPECT_EQ(rt::letterbox(1, 1, 1, 1).scale, 1.0);
    EXPECT_EQ(rt::letterbox(1, 640, 960, 640).scale, 1.0);
    EXPECT_EQ(rt::letterbox(960, 1, 960, 640).scale, 1.0);
    EXPECT_EQ(rt::letterbox(960, 640, 1, 640).scale, 1.0 / 960);
    EXPECT_EQ(rt::letterbox(960, 640, 960, 1).scale, 1.0 / 640);
}

struct PointCase {
    const char* name;
    double sx, sy;
    bool inside;
    double x, y;  // when inside
};

void PrintTo(const PointCase& c, std::ostream* os) { *os << c.name; }

class ToRoomTest : public testing::TestWithParam<PointCase> {};

// A 1920x1080 window: the room is 1620x1080 from x=150, 1.6875 units per room unit.
TEST_P(ToRoomTest, MapsASurfacePointBackToTheRoom) {
    const PointCase& c = GetParam();
    const rt::Letterbox b = rt::letterbox(960, 640, 1920, 1080);
    const rt::RoomPoint p = rt::to_room(b, c.sx, c.sy);
    EXPECT_EQ(p.inside, c.inside);
    // The touch is made from the same letterbox and must agree with to_room, both on being inside
    // and on the position.
    const rt::Input in = rt::touch_at(b, c.sx, c.sy);
    EXPECT_EQ(in.kind, c.inside ? rt::Input::Kind::Touch : rt::Input::Kind::None);
    if (!c.inside) return;
    EXPECT_DOUBLE_EQ(p.x, c.x);
    EXPECT_DOUBLE_EQ(p.y, c.y);
    EXPECT_DOUBLE_EQ(in.x, c.x);
    EXPECT_DOUBLE_EQ(in.y, c.y);
}

// The left and top edges belong to the room, the right and bottom ones do not: x = 150 maps to 0,
// while 150 + 1620 = 1770 is already in the bar. The centre is (960 - 150) / 1.6875 = 480 across
// and 540 / 1.6875 = 320 down.
INSTANTIATE_TEST_SUITE_P(Cases, ToRoomTest,
                         testing::Values(PointCase{"Centre", 960, 540, true, 480, 320},
                                         PointCase{"TopLeftCorner", 150, 0, true, 0, 0},
                                         PointCase{"NearBottomRight", 1768.3125, 1078.3125, true, 959, 639},
                                         PointCase{"LeftBar", 149, 500, false, 0, 0},
                                         PointCase{"RightBar", 1770, 500, false, 0, 0},
                                         PointCase{"BelowTheWindow", 960, 1080, false, 0, 0},
                                         PointCase{"AboveTheWindow", 960, -1, false, 0, 0}),
                         [](const testing::TestParamInfo<PointCase>& i) { return std::string(i.param.name); });

// The scale is 0 here, so even the point at the letterbox's own corner must be refused and not
// divided by it.
TEST(Letterbox, NothingShownTakesNoTouch) { EXPECT_FALSE(rt::to_room(rt::letterbox(960, 640, 0, 0), 0, 0).inside); }

// A frame of a screen at rest: a background, a sprite, a rule and a text.
rt::Frame resting_frame() {
    rt::Frame f;
    f.background = 2;
    f.width = 960;
    f.height = 640;
    rt::DrawCmd sprite;
    sprite.sprite = 4;
    sprite.frame = 1;
    sprite.x = 100;
    sprite.y = 50;
    rt::DrawCmd rule;
    rule.kind = rt::DrawCmd::Kind::Rect;
    rule.x = 10, rule.y = 20, rule.x2 = 950, rule.y2 = 22;
    rule.color = {200, 180, 40, 255};
    rt::DrawCmd text;
    text.kind = rt::DrawCmd::Kind::Text;
    text.x = 480, text.y = 14;
    text.align = rt::Align::Center;
    text.text = "$100";
    // The cases below reach these by position: 0 is the sprite, 1 the rule and 2 the text.
    f.cmds = {sprite, rule, text};
    return f;
}

struct FrameChange {
    const char* name;
    // A plain function pointer, so the lambdas given for it can capture nothing.
    void (*change)(rt::Frame&);
};

void PrintTo(const FrameChange& c, std::ostream* os) { *os << c.name; }

class FrameGateTest : public testing::TestWithParam<FrameChange> {};

TEST_P(FrameGateTest, LetsAFrameThroughWhenAnythingDrawnChanged) {
    rt::FrameGate gate;
    const rt::Frame shown = resting_frame();
    gate.shown(shown);
    // The frame is built afresh, so this passes only if the gate compares contents and not
    // addresses.
    EXPECT_FALSE(gate.needs_showing(resting_frame()));
    rt::Frame next = resting_frame();
    GetParam().change(next);
    EXPECT_TRUE(gate.needs_showing(next));
}

// Each case changes a single thing in the resting frame, so a field left out of the comparison
// fails under its own name. Swapping two commands counts as a change too, because later ones are
// drawn over earlier ones.
INSTANTIATE_TEST_SUITE_P(
    Changes, FrameGateTest,
    testing::Values(FrameChange{"Background", [](rt::Frame& f) { f.background = 3; }},
                    FrameChange{"NoBackground", [](rt::Frame& f) { f.background = rt::kNoSprite; }},
                    FrameChange{"AnimationFrame", [](rt::Frame& f) { f.cmds[0].frame = 2; }},
                    FrameChange{"OtherSprite", [](rt::Frame& f) { f.cmds[0].sprite = 5; }},
                    FrameChange{"MovedByHalfAUnit", [](rt::Frame& f) { f.cmds[0].y += 0.5; }},
                    FrameChange{"RuleWidth", [](rt::Frame& f) { f.cmds[1].x2 = 949; }},
                    FrameChange{"RuleSeeThrough", [](rt::Frame& f) { f.cmds[1].color.a = 128; }},
                    FrameChange{"TextColour", [](rt::Frame& f) { f.cmds[2].color.g = 0; }},
                    FrameChange{"TextWords", [](rt::Frame& f) { f.cmds[2].text = "$101"; }},
                    FrameChange{"TextFont", [](rt::Frame& f) { f.cmds[2].font = 1; }},
                    FrameChange{"TextAlignment", [](rt::Frame& f) { f.cmds[2].align = rt::Align::Left; }},
                    FrameChange{"SpriteBecomesRect", [](rt::Frame& f) { f.cmds[0].kind = rt::DrawCmd::Kind::Rect; }},
                    FrameChange{"DrawingOrder", [](rt::Frame& f) { std::swap(f.cmds[0], f.cmds[2]); }},
                    FrameChange{"OneMore", [](rt::Frame& f) { f.cmds.push_back(f.cmds[0]); }},
                    FrameChange{"OneFewer", [](rt::Frame& f) { f.cmds.pop_back(); }},
                    FrameChange{"Nothing", [](rt::Frame& f) { f.cmds.clear(); }}),
    [](const testing::TestParamInfo<FrameChange>& i) { return std::string(i.param.name); });

TEST(FrameGate, ShowsTheFirstFrameAndAgainOnlyAfterThePictureWasLost) {
    rt::FrameGate gate;
    const rt::Frame f = resting_frame();
    EXPECT_TRUE(gate.needs_showing(f));  // nothing is on the screen yet
    // Even an empty frame must be shown first, so the gate cannot treat "nothing shown yet" as
    // equal to a blank frame.
    EXPECT_TRUE(gate.needs_showing(rt::Frame{}));
    gate.shown(f);
    EXPECT_FALSE(gate.needs_showing(f));
    // Forgets the remembered frame, so the same contents must be shown again until shown() is next
    // called.
    gate.invalidate();
    EXPECT_TRUE(gate.needs_showing(f));
    gate.shown(f);
    EXPECT_FALSE(gate.needs_showing(f));
}

}  // namespace
