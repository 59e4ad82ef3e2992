// The keyboard's focus: its order, the grid of the board, Enter and Space
// through the press path with every lock, and its ring.
//
// | behaviour                             | edges                                               |
// |---------------------------------------|-----------------------------------------------------|
// | Tab goes over every pressable object  | reading order; round from the last to the first     |
// | with nothing focused                  | Tab, Right, Down take the first; Shift+Tab, Left,   |
// |                                       | Up the last                                         |
// | off the board an arrow steps as Tab   | Left and Up back, Right and Down on                 |
// | on the board the arrows are a grid    | each direction; stays at each edge (1, 10, 71, 80); |
// |                                       | the nearest spot, not the first that lies that way  |
// | reading order                         | a row is the centres within kRowSpan of its first;  |
// |                                       | one just beyond starts the next row                 |
// | Enter and Space press the focus       | through the press path, locks hold; with nothing    |
// |                                       | focused Space presses START                         |
// | the ring                              | outside the box, no text; a box's rest drops focus  |
// | a new room                            | nothing has the focus                               |
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "tests/game_fixture.hpp"

namespace keno::test {
namespace {

class FocusTest : public ::testing::Test {
protected:
    GameFixture f{"[prefs]\nfirstlaunch=1\nspeedpick=3\n[fakemoney]\ncredit=50\n"};
    void SetUp() override { f.to_table(); }
    void key(rt::Key k) {
        f.g().key(k);
        f.step();
    }
    std::string focus() {
        const rt::Instance* in = f.g().focused();
        return in ? std::string(in->name()) : "none";
    }
    // Moves the focus with Tab to the object of that name.
    void tab_to(const std::string& name) {
        for (int i = 0; i < 200 && focus() != name; ++i) key(rt::Key::Tab);
        ASSERT_EQ(focus(), name);
    }
    // Moves the focus to spot k: Tab to the board, then the arrows.
    void to_spot(int k) {
        for (int i = 0; i < 20 && focus().rfind("Normal", 0) != 0; ++i) key(rt::Key::Tab);
        for (int i = 0; i < 9; ++i) key(rt::Key::Left);
        for (int i = 0; i < 7; ++i) key(rt::Key::Up);
        for (int i = 0; i < (k - 1) % 10; ++i) key(rt::Key::Right);
        for (int i = 0; i < (k - 1) / 10; ++i) key(rt::Key::Down);
        ASSERT_EQ(focus(), "Normal" + std::to_string(k));
    }
    int rects() {
        int n = 0;
        for (const rt::DrawCmd& c : f.g().frame().cmds) n += c.kind == rt::DrawCmd::Kind::Rect;
        return n;
    }
};

// Tab goes over the table in reading order with the board as one stop: the
// room goes round in ten presses, and Tab back into the board finds the spot
// that had the ring.
TEST_F(FocusTest, TabGoesOverTheTableInReadingOrderWithTheBoardOneStop) {
    EXPECT_EQ(focus(), "none");
    std::vector<std::string> order;
    for (int i = 0; i < 10; ++i) {
        key(rt::Key::Tab);
        order.push_back(focus());
    }
    const std::vector<std::string> want = {"AutoPlay",  "BetOne",  "BetMax",     "QuickPick",      "Erase",
                                           "SpeedPick", "Normal1", "HomeButton", "OpenButtonLong", "StartRoll"};
    EXPECT_EQ(order, want);
    key(rt::Key::Tab);
    EXPECT_EQ(focus(), "AutoPlay");  // round again
    key(rt::Key::BackTab);
    EXPECT_EQ(focus(), "StartRoll");
    key(rt::Key::Left);  // off the board an arrow steps like Shift+Tab
    EXPECT_EQ(focus(), "OpenButtonLong");
    key(rt::Key::Down);
    EXPECT_EQ(focus(), "StartRoll");
    // From spot 12 to START and back.
    to_spot(12);
    int presses = 0;
    while (focus() != "StartRoll" && presses < 20) key(rt::Key::Tab), ++presses;
    EXPECT_EQ(presses, 3);
    key(rt::Key::Tab);
    for (int i = 0; i < 6; ++i) key(rt::Key::Tab);
    EXPECT_EQ(focus(), "Normal12");
}

// The first key with nothing focused: forward keys take the first object,
// backward keys the last.
TEST_F(FocusTest, TheFirstKeyTakesTheFirstOrTheLast) {
    struct Case {
        rt::Key key;
        const char* to;
    };
    const Case cases[] = {
        {rt::Key::Tab, "AutoPlay"},      {rt::Key::Right, "AutoPlay"}, {rt::Key::Down, "AutoPlay"},
        {rt::Key::BackTab, "StartRoll"}, {rt::Key::Left, "StartRoll"}, {rt::Key::Up, "StartRoll"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.to);
        f.press(obj::HomeButton);
        f.to_table();
        ASSERT_EQ(focus(), "none");
        key(c.key);
        EXPECT_EQ(focus(), c.to);
    }
}

TEST_F(FocusTest, TheArrowsMoveOverTheBoardAsAGrid) {
    struct Case {
        int from;
        rt::Key key;
        int to;
    };
    const Case cases[] = {
        {1, rt::Key::Right, 2},
        {1, rt::Key::Down, 11},
        {12, rt::Key::Up, 2},
        {12, rt::Key::Left, 11},
        {31, rt::Key::Down, 41},
        {41, rt::Key::Up, 31},
        {10, rt::Key::Right, 10},
        {1, rt::Key::Up, 1},
        {80, rt::Key::Down, 80},
        {71, rt::Key::Left, 71},
        {45, rt::Key::Right, 46},
        // The nearest, not the first in reading order that lies that way.
        {23, rt::Key::Up, 13},
        {15, rt::Key::Left, 14},
        {55, rt::Key::Up, 45},
        {50, rt::Key::Left, 49},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.from);
        to_spot(c.from);
        key(c.key);
        EXPECT_EQ(focus(), "Normal" + std::to_string(c.to));
    }
}

// Enter and Space press what has the focus as a touch would, so every lock
// holds; with nothing focused they press START on the table.
TEST_F(FocusTest, EnterAndSpacePressTheFocusThroughThePressPath) {
    to_spot(5);
    key(rt::Key::Enter);
    EXPECT_EQ(f.s().numberspicked, 0);  // no bet yet: the board is locked
    tab_to("BetOne");
    f.sounds();
    key(rt::Key::Space);
    EXPECT_EQ(f.s().bet, 1);
    EXPECT_EQ(f.sounds(), std::vector<std::string>{"MenuSelect"});
    tab_to("Normal5");  // the board remembers the spot
    key(rt::Key::Enter);
    key(rt::Key::Right);
    key(rt::Key::Space);
    EXPECT_EQ(f.s().numberspicked, 2);
    EXPECT_EQ(f.s().n[5] + f.s().n[6], 2);
    tab_to("StartRoll");
    key(rt::Key::Enter);
    EXPECT_EQ(f.s().ispicking, 1);
    to_spot(7);
    key(rt::Key::Enter);  // locked while the game runs
    EXPECT_EQ(f.s().n[7], 0);
    ASSERT_TRUE(f.until([&] { return f.s().ispicking == 0; }, 2000));
    f.press(obj::HomeButton);  // a new room: nothing has the focus
    EXPECT_EQ(focus(), "none");
    f.to_table();
    f.mark({1, 2});
    key(rt::Key::Space);  // nothing focused: START
    EXPECT_EQ(f.s().ispicking, 1);
}

// The ring (a light band between two dark ones) stands outside the box of
// what has the focus and adds no text;
// an object that a box puts to rest loses the focus, and Tab finds the box's.
TEST_F(FocusTest, TheRingAndBoxes) {
    f.mark({1, 2});
    const int bare = rects();
    const std::vector<std::string> texts = f.texts();
    tab_to("AutoPlay");
    EXPECT_EQ(rects(), bare + 12);
    EXPECT_EQ(f.texts(), texts);
    const rt::Instance::Box b = f.g().focused()->box();
    bool outside = true;
    for (std::size_t i = f.g().frame().cmds.size() - 12; i < f.g().frame().cmds.size(); ++i) {
        const rt::DrawCmd& c = f.g().frame().cmds[i];
        const bool inside = c.x >= b.left && c.x2 <= b.right && c.y >= b.top && c.y2 <= b.bottom;
        outside = outside && !inside && (c.x2 <= b.left || c.x >= b.right || c.y2 <= b.top || c.y >= b.bottom);
    }
    EXPECT_TRUE(outside);
    key(rt::Key::Enter);
    ASSERT_EQ(f.g().count(obj::AutoBox), 1);
    EXPECT_EQ(focus(), "none");
    std::vector<std::string> order;
    for (int i = 0; i < 4; ++i) {
        key(rt::Key::Tab);
        order.push_back(focus());
    }
    EXPECT_EQ(order, (std::vector<std::string>{"AutoGames", "AutoStop", "AutoGo", "AutoCancel"}));
    key(rt::Key::Escape);
    EXPECT_EQ(f.g().count(obj::AutoBox), 0);
    EXPECT_EQ(f.g().room_name(), "ClassicRoom");
}

// On every screen and box of both themes Tab goes round in at most ten
// presses, and Tab with the arrows reach everything a touch can press.
TEST(Focus, EveryScreenGoesRoundInTenTabsAndReachesEverything) {
    for (const char* theme : {"theme=1\n", "theme=2\n"})
        for (const Screen& sc : every_screen()) {
            SCOPED_TRACE(std::string(sc.name) + ", " + theme);
            GameFixture f(std::string("[prefs]\n") + theme + sc.save);
            sc.reach(f);
            auto key = [&](rt::Key k) {
                f.g().key(k);
                f.step();
            };
            std::set<const rt::Instance*> pressable;
            f.g().for_each(0, obj::Count, [&](rt::Instance& in) {
                if (in.pressable && in.visible && !in.box().empty()) pressable.insert(&in);
            });
            ASSERT_FALSE(pressable.empty());
            key(rt::Key::Tab);
            const rt::Instance* first = f.g().focused();
            ASSERT_NE(first, nullptr);
            int tabs = 1;
            std::set<const rt::Instance*> reached;
            auto group_size = [&](const rt::Instance* in) {
                return std::count_if(pressable.begin(), pressable.end(),
                                     [&](const rt::Instance* p) { return p->family() == in->family(); });
            };
            for (; tabs <= 40; ++tabs) {
                const rt::Instance* stop = f.g().focused();
                reached.insert(stop);
                if (group_size(stop) > 1) {
                    // The arrows go over the whole group, row by row, and
                    // leave the focus in it; Tab then leaves the group.
                    for (int i = 0; i < 12; ++i) key(rt::Key::Left), key(rt::Key::Up);
                    for (int row = 0; row < 12; ++row) {
                        for (int i = 0; i < 12; ++i) {
                            reached.insert(f.g().focused());
                            key(row % 2 == 0 ? rt::Key::Right : rt::Key::Left);
                        }
                        reached.insert(f.g().focused());
                        key(rt::Key::Down);
                    }
                    EXPECT_EQ(f.g().focused()->family(), stop->family());
                }
                key(rt::Key::Tab);
                if (f.g().focused()->family() == first->family()) break;
            }
            EXPECT_LE(tabs, 10);
            for (const rt::Instance* in : pressable)
                EXPECT_TRUE(reached.count(in)) << in->name() << " is never reached";
        }
}

}  // namespace
}  // namespace keno::test
