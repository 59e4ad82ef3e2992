// The runtime's semantics that the game relies on, in a small world of test
// objects that write what happens to them into a log.
#include <gtest/gtest.h>

#include <array>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "runtime/headless/headless_platform.hpp"
#include "runtime/memory_storage.hpp"
#include "runtime/world.hpp"

namespace {

using rt::MemoryStorage;

enum : rt::ObjectId { Probe, Target, Spawner, Morph, Mover, Restless, Count };

class LoggingWorld;

class Logger : public rt::Instance {
protected:
    void log(const std::string& what);
};

class LoggingWorld final : public rt::World {
public:
    using rt::World::World;
    // Entries stand in the order the events were delivered. Tests clear it after their set-up, so
    // that a Probe's create entry does not mix with what they measure.
    std::vector<std::string> log;
};

// The body has to follow LoggingWorld, since the cast needs the complete type. The cast is
// unchecked, so a Logger may only live in a LoggingWorld. An entry joins object name, event and
// step count: alarm 0 of a Probe in the first step gives "Probe:alarm0@1", and whatever happens
// before that step ends in "@0".
void Logger::log(const std::string& what) {
    static_cast<LoggingWorld&>(world()).log.push_back(std::string(name()) + ":" + what + "@" +
                                                      std::to_string(world().steps()));
}

// Logs every event; collides with Target.
class ProbeObj final : public Logger {
public:
    ProbeObj() { pressable = true; }
    void create() override {
        log("create");
        // Target has no collision handler of its own, so an overlapping pair leaves one entry per
        // step, from the Probe's side.
        collide_with(Target);
    }
    void game_start() override { log("game_start"); }
    void room_start() override { log("room_start"); }
    void step() override { log("step"); }
    void alarm(int i) override { log("alarm" + std::to_string(i)); }
    void press() override { log("press"); }
    void collision(rt::Instance&) override { log("collision"); }
    void outside_room() override { log("outside"); }
    void animation_end() override { log("anim_end"); }
    void draw() override { log("draw"); }
};

// Logs nothing but its step, so creating one adds no entry to the log.
class TargetObj final : public Logger {
public:
    void step() override { log("step"); }
};

class SpawnerObj final : public Logger {
public:
    void step() override {
        // steps() already reads 1 while the first step runs, so exactly one Target is made, in the
        // middle of that step. The x of 500 is what the drawing check looks for later.
        if (world().steps() == 1) world().create(Target, 500, 500);
    }
};

class MorphObj final : public Logger {
public:
    void step() override {
        log("step");
        // The entry is written before the change, while the instance still goes by the name Morph.
        change_into(Target);
    }
};

class MoverObj final : public Logger {
public:
    // This is the object's only log entry, so the size of the log tells how often it was found
    // outside.
    void outside_room() override {
        log("outside");
        wrap(true, true);
    }
};

// Keeps a count of its own in its step.
class RestlessObj final : public Logger {
public:
    void step() override { ++count; }
    bool steady() const override { return false; }
    int count = 0;
};

// Gives every class the same factory signature, so that it fits the last column of
// TestDef::objects. The int is not used.
template <class T>
std::unique_ptr<rt::Instance> make(int) {
    return std::make_unique<T>();
}

// The tests count on four frames and on a box of 10 by 10 that starts at the instance's position:
// boxes at x 100 and x 110 touch without overlapping.
const rt::SpriteDef kSprites[] = {
    {"sBox", 4, 10, 10, 0, 0},
};

// A sound's id is its position here. At 60 steps a second Short lasts 30 steps and Long 120.
const rt::SoundDef kSounds[] = {{"Short", 0.5}, {"Long", 2.0}};

struct TestDef {
    std::array<rt::ObjectDef, Count> objects{{
        {"Probe", Probe, 0, 0, 0, make<ProbeObj>},
        {"Target", Target, 0, 0, 0, make<TargetObj>},
        {"Spawner", Spawner, 0, 0, rt::kNoSprite, make<SpawnerObj>},
        {"Morph", Morph, 0, 0, 0, make<MorphObj>},
        {"Mover", Mover, 0, 0, 0, make<MoverObj>},
        {"Restless", Restless, 0, 0, 0, make<RestlessObj>},
    }};
    std::vector<rt::RoomDef> rooms{
        {"Empty", {}, {}},
        {"Other", {}, {{Probe, 50, 50}}},
    };
    rt::GameDef def;
    TestDef() {
        def.objects = objects;
        def.rooms = rooms;
        def.sprites = kSprites;
        def.sounds = kSounds;
        // Room 0 holds no instances, so a test built on the fixture begins with only what it
        // creates itself.
        def.first_room = 0;
    }
};

class RuntimeTest : public ::testing::Test {
protected:
    // The world is built from the three members above it, so it must stay declared last: members
    // are initialised in this order and destroyed in reverse.
    TestDef defs;
    MemoryStorage storage;
    rt::HeadlessPlatform platform{0, true};
    LoggingWorld world{defs.def, rt::Services{storage, platform, nullptr}};

    void SetUp() override { world.start(); }
    // Swapping hands over the entries and leaves the world's log empty, so the next call returns
    // only what came since.
    std::vector<std::string> take_log() {
        std::vector<std::string> l;
        l.swap(world.log);
        return l;
    }
};

using Log = std::vector<std::string>;

TEST_F(RuntimeTest, EventsOfOneStepComeInTheDocumentedOrder) {
    rt::Instance* p = world.create(Probe, -5, 100);  // half out on the left
    p->set_alarm(0, 1);
    // The sprite has 4 frames, so advancing 4 per step ends a pass in each step and puts anim_end
    // into both halves of the expected log.
    p->set_animation(4);  // a whole pass per step
    world.create(Target, -5, 100);
    world.press(*p);
    world.log.clear();
    world.step();
    world.frame();  // drawing happens when the frame is looked at
    // Wholly outside only after it has moved left.
    p->set_motion(10, 180);
    // The move takes the Probe from x -5 to -15, which puts its right edge at -5. It is now wholly
    // outside, and it only touches the Target's left edge, so the second step logs outside and no
    // collision.
    world.step();
    world.frame();
    EXPECT_EQ(take_log(), (Log{"Probe:alarm0@1", "Probe:press@1", "Probe:step@1", "Target:step@1", "Probe:collision@1",
                               "Probe:anim_end@1", "Probe:draw@1", "Probe:step@2", "Target:step@2", "Probe:outside@2",
                               "Probe:anim_end@2", "Probe:draw@2"}));
}

// One world serves all cases and its step count runs on, so the expected step is relative. The
// first case fires at 1 and stops at 3, the second fires at 3 + 45 = 48 and stops at 50, the third
// waits until 53 and fires at 65. The two steps after each due step would show an alarm that
// repeats.
TEST_F(RuntimeTest, AlarmsFireAfterExactlyTheirSteps) {
    struct Case {
        int steps_before, steps;
    };
    for (const Case c : {Case{0, 1}, Case{0, 45}, Case{3, 12}}) {
        rt::Instance* p = world.create(Probe, 100, 100);
        for (int i = 0; i < c.steps_before; ++i) world.step();
        p->set_alarm(2, c.steps);  // set between steps: counts from the next one
        const long long fires_at = world.steps() + c.steps;
        world.log.clear();
        while (world.steps() < fires_at + 2) world.step();
        int fired = 0;
        for (const std::string& l : world.log)
            if (l.rfind("Probe:alarm2@", 0) == 0) {
                ++fired;
                EXPECT_EQ(l, "Probe:alarm2@" + std::to_string(fires_at));
            }
        EXPECT_EQ(fired, 1) << "alarm of " << c.steps << " steps";
        // Without this the Probe of an earlier case would go on logging into the next one.
        p->destroy();
    }
}

// An alarm handler that sets a later-numbered alarm of its own instance must
// not see that alarm counted in the same step.
class Chain final : public Logger {
public:
    void alarm(int i) override {
        log("alarm" + std::to_string(i));
        if (i == 0) set_alarm(1, 1);
    }
};

TEST(RuntimeAlarms, AlarmSetInAnAlarmHandlerCountsFromTheNextStep) {
    TestDef defs;
    // Chain takes over Target's slot, so its entries carry the name Target. The return type is
    // spelled out because the lambda would otherwise return a pointer to Chain instead of
    // Instance.
    defs.objects[Target].make = [](int) -> std::unique_ptr<rt::Instance> { return std::make_unique<Chain>(); };
    MemoryStorage storage;
    rt::HeadlessPlatform platform{0, true};
    LoggingWorld w{defs.def, rt::Services{storage, platform, nullptr}};
    w.start();
    w.create(Target, 0, 0)->set_alarm(0, 2);
    for (int i = 0; i < 5; ++i) w.step();
    // Alarm 0 fires in step 2 and sets alarm 1 to one step, which is due in step 3. If alarm 1
    // were counted down in the same pass, its entry would read "@2".
    EXPECT_EQ(w.log, (Log{"Target:alarm0@2", "Target:alarm1@3"}));
}

TEST_F(RuntimeTest, CollisionIsDeliveredEveryStepWhileOverlapping) {
    rt::Instance* p = world.create(Probe, 100, 100);
    rt::Instance* t = world.create(Target, 105, 105);
    int collisions = 0;
    for (int i = 0; i < 6; ++i) {
        // The Probe covers 100 to 110 across, so a Target at 110 shares only an edge with it.
        // Rounds 0 to 2 collide and rounds 3 to 5 do not, which makes 3.
        if (i == 3) t->jump(110, 100);  // touching edges do not overlap
        world.log.clear();
        world.step();
        for (const std::string& l : world.log) collisions += l.find(":collision@") != std::string::npos;
    }
    EXPECT_EQ(collisions, 3);
    (void)p;
}

TEST_F(RuntimeTest, InactiveInstancesGetNothingAndAreSkipped) {
    rt::Instance* keep = world.create(Target, 0, 0);
    rt::Instance* p = world.create(Probe, 100, 100);
    world.create(Target, 100, 100);
    p->set_alarm(0, 2);
    // Both the Probe and the second Target go inactive, so the counts below see one Target
    // although two exist.
    world.deactivate_all_but(keep);
    world.press(*p);
    world.log.clear();
    for (int i = 0; i < 4; ++i) world.step();
    for (const std::string& l : world.log) EXPECT_EQ(l.rfind("Probe:", 0), std::string::npos) << l;
    EXPECT_EQ(world.count(Probe), 0);
    EXPECT_EQ(world.count(Target), 1);
    EXPECT_EQ(world.first(Probe), nullptr);
    int visited = 0;
    world.for_each(Target, [&](rt::Instance&) { ++visited; });
    EXPECT_EQ(visited, 1);
    // Both inactive instances stand at x 100 and the active one at 0, so the coordinate alone
    // tells them apart.
    for (const rt::DrawCmd& c : world.frame().cmds) EXPECT_NE(c.x, 100);  // not drawn

    // Reactivated, it picks up where it was: its alarm still has 2 steps left.
    world.activate_all();
    world.log.clear();
    world.step();
    world.step();
    EXPECT_EQ(world.count(Probe), 1);
    // The four inactive steps did not count: with 2 steps left after step 4, the alarm is due in
    // step 6.
    EXPECT_EQ(std::count(world.log.begin(), world.log.end(), "Probe:alarm0@6"), 1);
}

TEST_F(RuntimeTest, WrapBringsAnInstanceBackAtTheOppositeEdgeWithItsMotion) {
    struct Case {
        double x, y, direction;
        bool horizontal;  // which coordinate jumps
    };
    for (const Case c :
         {Case{1, 300, 180, true}, Case{949, 300, 0, true}, Case{400, 1, 90, false}, Case{400, 629, 270, false}}) {
        rt::Instance* m = world.create(Mover, c.x, c.y);
        m->set_motion(3, c.direction);
        int outside = 0;
        double min_x = 1e9, max_x = -1e9, min_y = 1e9, max_y = -1e9;
        // 400 steps of 3 cover 1200, more than the room's width or height, so each mover has to
        // cross an edge at least once.
        for (int i = 0; i < 400; ++i) {
            world.log.clear();
            world.step();
            outside += static_cast<int>(world.log.size());
            min_x = std::min(min_x, m->x), max_x = std::max(max_x, m->x);
            min_y = std::min(min_y, m->y), max_y = std::max(max_y, m->y);
        }
        EXPECT_GE(outside, 1) << c.direction;
        EXPECT_DOUBLE_EQ(m->speed(), 3);
        EXPECT_DOUBLE_EQ(m->direction(), c.direction);
        // It never strays further out than one step past an edge.
        EXPECT_GE(min_x, -13);
        EXPECT_LE(max_x, 963);
        EXPECT_GE(min_y, -13);
        EXPECT_LE(max_y, 643);
        // The coordinate across the motion has to stay exactly as it was, although wrap() is asked
        // to handle both axes.
        if (c.horizontal)
            EXPECT_DOUBLE_EQ(m->y, c.y);
        else
            EXPECT_DOUBLE_EQ(m->x, c.x);
        m->destroy();
        world.step();
    }
}

TEST_F(RuntimeTest, AnimationPassEndsWhenTheFrameRunsPastTheLast) {
    rt::Instance* p = world.create(Probe, 100, 100);
    p->set_animation(0.5);  // 4 frames: a pass takes 8 steps
    std::vector<long long> ends;
    std::vector<int> frames;
    for (int i = 0; i < 17; ++i) {
        world.log.clear();
        world.step();
        frames.push_back(p->frame());
        for (const std::string& l : world.log)
            if (l.rfind("Probe:anim_end@", 0) == 0) ends.push_back(world.steps());
    }
    // At half a frame per step the position reaches 4 in step 8 and starts over, so index 7 shows
    // frame 0 again. Step 16 ends the second pass, and the 17th would reveal an extra end.
    EXPECT_EQ(ends, (std::vector<long long>{8, 16}));
    EXPECT_EQ(frames[0], 0);
    EXPECT_EQ(frames[1], 1);
    EXPECT_EQ(frames[7], 0);
    p->show_frame(2);
    world.step();
    EXPECT_EQ(p->frame(), 2);
}

// The quiet steps end at the first step in which something may change by
// itself: an alarm fires, an animation shows another frame, a sound ends, an instance moves; an instance that is not
// steady leaves none.
TEST_F(RuntimeTest, QuietStepsEndWhereSomethingChangesByItself) {
    EXPECT_EQ(world.quiet_steps(60), 60);
    EXPECT_EQ(world.quiet_steps(0), 0);
    rt::Instance* t = world.create(Target, 100, 100);
    EXPECT_EQ(world.quiet_steps(60), 0);  // its first step is yet to come
    world.step();
    EXPECT_EQ(world.quiet_steps(60), 0);  // a new frame every step
    t->show_frame(1);
    EXPECT_EQ(world.quiet_steps(60), 60);
    t->set_animation(0.25);  // the frame changes in the fourth step from now
    EXPECT_EQ(world.quiet_steps(60), 3);
    world.step();
    EXPECT_EQ(world.quiet_steps(60), 2);
    t->show_frame(3);
    t->set_animation(0.5);  // the last frame: the pass ends on frame 0 in the second step
    EXPECT_EQ(world.quiet_steps(60), 1);
    t->show_frame(0);
    t->set_alarm(2, 10);  // fires in the tenth step from now
    EXPECT_EQ(world.quiet_steps(60), 9);
    EXPECT_EQ(world.quiet_steps(5), 5);
    world.play(0);  // half a second: 30 steps
    EXPECT_EQ(world.quiet_steps(60), 9);
    t->set_alarm(2, -1);
    EXPECT_EQ(world.quiet_steps(60), 29);
    world.play(1, /*loop=*/true);  // a loop never ends
    EXPECT_EQ(world.quiet_steps(60), 29);
    world.stop(0);
    EXPECT_EQ(world.quiet_steps(60), 60);
    t->set_motion(1, 90);
    EXPECT_EQ(world.quiet_steps(60), 0);
    world.step();
    t->set_motion(0, 90);
    // The step after one in which an instance moved is not quiet either.
    EXPECT_EQ(world.quiet_steps(60), 0);
    world.step();
    EXPECT_EQ(world.quiet_steps(60), 60);
    rt::Instance* r = world.create(Restless, 300, 300);
    r->show_frame(0);
    world.step();
    EXPECT_EQ(world.quiet_steps(60), 0);
    // An inactive instance gets no event: it counts for nothing.
    world.deactivate_all_but(t);
    EXPECT_EQ(world.quiet_steps(60), 60);
    world.activate_all();
    r->destroy();
    EXPECT_EQ(world.quiet_steps(60), 60);
    world.goto_room(1);
    EXPECT_EQ(world.quiet_steps(60), 0);
}

TEST_F(RuntimeTest, ChangeIntoAnotherObjectKeepsThePlaceAndEndsTheOld) {
    rt::Instance* m = world.create(Morph, 123, 45);
    world.step();
    EXPECT_EQ(world.count(Morph), 0);
    ASSERT_EQ(world.count(Target), 1);
    EXPECT_EQ(world.first(Target)->x, 123);
    EXPECT_EQ(world.first(Target)->y, 45);
    world.log.clear();
    world.step();
    // Only the Target's step may appear: a Morph entry here would mean that the old object still
    // ran after the change.
    EXPECT_EQ(take_log(), (Log{"Target:step@2"}));
    (void)m;
}

TEST_F(RuntimeTest, InstancesMadeDuringAStepAreCountedAtOnceAndStepFromTheNext) {
    world.create(Spawner, 0, 0);
    world.step();
    EXPECT_EQ(world.count(Target), 1);
    EXPECT_EQ(take_log(), Log{});  // created in step 1's step phase: no step event yet
    bool drawn = false;
    // The new instance is drawn in the frame after step 1 even though it has had no step event
    // yet.
    for (const rt::DrawCmd& c : world.frame().cmds) drawn |= c.x == 500;
    EXPECT_TRUE(drawn);
    world.step();
    EXPECT_EQ(take_log(), (Log{"Target:step@2"}));
}

TEST_F(RuntimeTest, ARoomChangeDiscardsInstancesAndTheirAlarms) {
    rt::Instance* p = world.create(Probe, 10, 10);
    p->set_alarm(0, 2);
    world.goto_room(1);
    world.log.clear();
    world.step();
    world.frame();
    // The old probe stepped in this step (the change comes at its end), the
    // new room's probe was created and started, and nothing of the old room
    // runs after the change.
    EXPECT_EQ(take_log(), (Log{"Probe:step@1", "Probe:create@1", "Probe:room_start@1", "Probe:draw@1"}));
    EXPECT_EQ(world.room_name(), "Other");
    EXPECT_EQ(world.count(Probe), 1);
    // The old alarm was due in step 2. Running on to step 4 passes that point, so a surviving
    // alarm would be in the log.
    for (int i = 0; i < 3; ++i) world.step();
    for (const std::string& l : world.log) EXPECT_EQ(l.find("alarm"), std::string::npos) << l;
}

TEST(RuntimeStart, GameStartComesOnceBeforeTheFirstRoomStart) {
    TestDef defs;
    defs.def.first_room = 1;
    MemoryStorage storage;
    rt::HeadlessPlatform platform{0, true};
    LoggingWorld w{defs.def, rt::Services{storage, platform, nullptr}};
    w.start();
    w.frame();
    // Going to the room that is already current builds it anew: create and room_start come again,
    // game_start does not.
    w.goto_room(1);
    w.step();
    w.frame();
    w.frame();  // a second look draws nothing new
    EXPECT_EQ(w.log, (Log{"Probe:create@0", "Probe:game_start@0", "Probe:room_start@0", "Probe:draw@0", "Probe:step@1",
                          "Probe:create@1", "Probe:room_start@1", "Probe:draw@1"}));
}

TEST_F(RuntimeTest, TouchesReachEveryActiveInstanceUnderThePoint) {
    world.create(Probe, 100, 100);
    world.create(Probe, 105, 105);
    world.create(Probe, 300, 300);
    // The point lies in the boxes that start at 100 and at 105, but not in the one at 300. The
    // press events arrive in the step that follows.
    world.touch(107, 107);
    world.log.clear();
    world.step();
    int presses = 0;
    for (const std::string& l : world.log) presses += l == "Probe:press@1";
    EXPECT_EQ(presses, 2);
}

TEST(RuntimeRandom, RiggedWholeNumbersComeFirstAndLeaveRealsAlone) {
    rt::Random r(7);
    rt::Random twin(7);
    r.rig(5);
    r.rig(80);
    const double real = r.real(10);
    EXPECT_EQ(real, twin.real(10));
    EXPECT_EQ(r.one_in(3), twin.one_in(3));
    EXPECT_EQ(r.whole(1, 80), 5);
    EXPECT_EQ(r.whole(1, 80), 80);
    EXPECT_EQ(r.whole(1, 80), twin.whole(1, 80));
    EXPECT_TRUE(r.error().empty());
    // A rigged value outside the range, either side: the range's low end, and
    // the error names it.
    for (int v : {0, 81}) {
        r.clear_error();
        r.rig(v);
        EXPECT_EQ(r.whole(1, 80), 1) << v;
        EXPECT_EQ(r.error(), "rigged value " + std::to_string(v) + " is outside 1 to 80");
    }
    r.clear_error();
    r.rig(1);
    EXPECT_EQ(r.whole(1, 80), 1);
    EXPECT_EQ(r.error(), "");
}

// Only a is seeded from the clock afterwards. Equal draws show that the fixed seed stays in force.
TEST(RuntimeRandom, FixedSeedSurvivesSeedingFromTheClock) {
    rt::Random a, b;
    a.fix_seed(42);
    b.fix_seed(42);
    a.seed_from_clock();
    for (int i = 0; i < 10; ++i) EXPECT_EQ(a.whole(1, 80), b.whole(1, 80));
}

TEST_F(RuntimeTest, SoundsPlayForTheirLengthInSteps) {
    world.play(0);  // 0.5 s: 30 steps
    world.play(1, true);
    int short_steps = 0;
    // playing() is asked before each step, so the 30 steps of the short sound count as 30. The 200
    // steps also exceed the 120 of the long one, so it can still be playing only because it loops.
    for (int i = 0; i < 200; ++i) {
        short_steps += world.playing(0);
        world.step();
    }
    EXPECT_EQ(short_steps, 30);
    EXPECT_TRUE(world.playing(1));  // a loop plays on
    world.stop(1);
    EXPECT_FALSE(world.playing(1));
    // The started sounds are listed in the order of play(), including those that have ended or
    // been stopped.
    EXPECT_EQ(world.sound_clock().take_started(), (std::vector<rt::SoundId>{0, 1}));
}

// Sounds started and never taken (the window's game never asks) are kept
// to the latest ones: 4096 are all kept, the next drops the oldest 2048.
TEST(SoundClock, TheStartedSoundsNobodyTakesStayBounded) {
    struct Case {
        int plays;
        std::size_t kept;
    };
    for (const Case c : {Case{4095, 4095}, {4096, 4096}, {4097, 2049}, {6144, 4096}, {6145, 2049}}) {
        rt::SoundClock clock(kSounds, 60);
        for (int i = 0; i < c.plays; ++i) clock.play(i % 2, false, i);
        const std::vector<rt::SoundId> kept = clock.take_started();
        EXPECT_EQ(kept.size(), c.kept) << c.plays;
        EXPECT_EQ(kept.back(), (c.plays - 1) % 2) << c.plays << ": the latest stays";
        EXPECT_TRUE(clock.take_started().empty());
    }
}

// A headless run's warnings: kept once each, and written to standard error
// as "program: message" unless it runs quiet.
TEST(HeadlessPlatform, WarnsOnceEachOnStandardErrorUnlessQuiet) {
    for (const bool quiet : {false, true}) {
        rt::HeadlessPlatform p(0, quiet, "prog");
        std::ostringstream err;
        std::streambuf* old = std::cerr.rdbuf(err.rdbuf());
        p.warn("one");
        p.warn("two");
        p.warn("one");
        std::cerr.rdbuf(old);
        EXPECT_EQ(p.warnings, (std::vector<std::string>{"one", "two"})) << quiet;
        EXPECT_EQ(err.str(), quiet ? "" : "prog: one\nprog: two\n") << quiet;
    }
}

TEST_F(RuntimeTest, QuitEndsTheProgramAtTheEndOfTheStep) {
    world.create(Probe, 0, 0);
    world.quit();
    world.step();
    EXPECT_TRUE(world.ended());
    world.log.clear();
    // The Probe logs every step it gets, so an empty log shows that an ended world no longer runs
    // its instances.
    world.step();
    EXPECT_TRUE(world.log.empty());
}

}  // namespace
