// Every object shows its right frame in the first frame it is drawn, before
// it has had a step.
#include <gtest/gtest.h>

#include "tests/game_fixture.hpp"

namespace keno::test {
namespace {

int frame_of(GameFixture& f, rt::ObjectId id) { return f.g().first(id)->frame(); }

TEST(FirstFrame, TheTitleButtonsShowTheStoredSettings) {
    GameFixture f("[prefs]\ndenom=25\nmusic=2\ntheme=2\n");
    ASSERT_EQ(f.g().steps(), 0);
    EXPECT_EQ(frame_of(f, obj::De1), 3);
    EXPECT_EQ(frame_of(f, obj::Music), 1);
    EXPECT_EQ(frame_of(f, obj::Classic), 0);
    EXPECT_EQ(frame_of(f, obj::Nightmoor), 1);
}

TEST(FirstFrame, TheTableButtonsShowThemselvesDisabledWithNoBet) {
    GameFixture f;
    f.press(obj::Play);
    f.press(obj::Go);  // the table room starts at the end of this step
    ASSERT_EQ(f.g().room_name(), "ClassicRoom");
    EXPECT_EQ(f.s().bet, 0);
    EXPECT_EQ(frame_of(f, obj::QuickPick), 1);
    EXPECT_EQ(frame_of(f, obj::Erase), 1);
    EXPECT_EQ(frame_of(f, obj::BetOne), 0);
}

}  // namespace
}  // namespace keno::test
