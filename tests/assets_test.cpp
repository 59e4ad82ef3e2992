// The asset tables: every sprite has art of its size in every frame.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>

#include "assets/manifest.hpp"
#include "assets/sounds.hpp"
#include "core/object_ids.hpp"
#include "game/game_def.hpp"
#include "tests/game_fixture.hpp"

namespace keno {
namespace {

// The SVG source of a piece of art: its size and frames as it declares them.
struct Svg {
    bool found = false;
    // The width is that of the whole picture, all frames side by side. The frame count declared in
    // the svg tag and the number of frame groups found in the text are kept apart, so that each
    // can be checked against the manifest.
    int width = 0, height = 0, frame_width = 0, frames = 0, frame_groups = 0;
    std::string text;
};

std::string art_dir() { return std::string(KENO_SOURCE_DIR) + "/assets/art/"; }

Svg read_svg(std::string_view art) {
    Svg s;
    std::ifstream in(art_dir() + std::string(art) + ".svg");
    if (!in) return s;
    s.found = true;
    s.text.assign(std::istreambuf_iterator<char>(in), {});
    std::smatch m;
    // Reads a whole number from an attribute of the svg tag, or -1 when it is absent or not made
    // of digits alone. The space demanded before the name keeps "width" from matching the end of
    // "data-frame-width", and [^>]* keeps the search inside the tag.
    auto number = [&](const char* attr) {
        const std::regex re(std::string("<svg[^>]*\\s") + attr + "=\"([0-9]+)\"");
        return std::regex_search(s.text, m, re) ? std::stoi(m[1]) : -1;
    };
    s.width = number("width");
    s.height = number("height");
    s.frame_width = number("data-frame-width");
    s.frames = number("data-frames");
    const std::regex group("<g id=\"frame[0-9]+\"");
    // Counts the groups by walking the matches to the end; the iterators point into s.text, which
    // must stay unchanged meanwhile.
    s.frame_groups = static_cast<int>(std::distance(std::sregex_iterator(s.text.begin(), s.text.end(), group), {}));
    return s;
}

TEST(Assets, EverySpriteHasAnSvgOfItsSizeWithEveryFrame) {
    std::set<std::string_view> seen;  // the 80 cells and the 80 balls share their art
    for (const rt::SpriteDef& d : manifest()) {
        ASSERT_GE(d.frames, 1) << d.name;
        // Art shared by several sprites is read and compared once, for the first of them; the
        // frame count above is still checked for each sprite.
        if (!seen.insert(d.art_name()).second) continue;
        const Svg s = read_svg(d.art_name());
        ASSERT_TRUE(s.found) << d.name << " has no picture " << d.art_name() << ".svg";
        // Frames side by side: the picture is frames x width wide, height high.
        EXPECT_EQ(s.width, d.frames * d.width) << d.name;
        EXPECT_EQ(s.height, d.height) << d.name;
        EXPECT_EQ(s.frame_width, d.width) << d.name;
        EXPECT_EQ(s.frames, d.frames) << d.name;
        EXPECT_EQ(s.frame_groups, d.frames) << d.name << ": one <g id=\"frameN\"> per frame";
    }
}

// Checks both directions: each picture must have a user, and because the names are unique, equal
// counts then mean that no used name lacks its picture.
TEST(Assets, EverySvgIsTheArtOfASpriteOrTheIcon) {
    std::set<std::string> used{"icon"};
    for (const rt::SpriteDef& d : manifest()) used.insert(std::string(d.art_name()));
    int count = 0;
    for (const auto& e : std::filesystem::directory_iterator(art_dir())) {
        if (e.path().extension() != ".svg") continue;
        ++count;
        EXPECT_TRUE(used.count(e.path().stem().string())) << e.path() << " is the art of no sprite";
    }
    EXPECT_EQ(count, static_cast<int>(used.size()));
    const Svg icon = read_svg("icon");
    EXPECT_EQ(icon.width, icon.height);
}

// The rules that the table records as shown by its background picture stand
// in both pictures exactly there, and the pictures add none. The labels are
// drawn over the picture (a creature passing over the panels never hides
// them), so no picture holds one.
TEST(Assets, TheTablePicturesHoldItsRulesAndLabelsWhereTheTableDrawsThem) {
    for (int theme : {1, 2}) {
        test::GameFixture f("[prefs]\nfirstlaunch=1\ntheme=" + std::to_string(theme) + "\n");
        f.to_table();
        // A multiset, so that a rule recorded twice but painted once, or the reverse, still makes
        // the two sides differ.
        std::multiset<std::string> drawn;
        for (const rt::DrawCmd& c : f.g().frame().cmds) {
            if (!c.in_picture) continue;
            // Each command becomes a line of text that can be compared with the SVG's own
            // attributes. The stream writes a whole double without decimals, as in "rect 10 20 940
            // 2", where std::to_string would give "10.000000". Corners become width and height, as
            // the SVG states them.
            std::ostringstream k;
            if (c.kind == rt::DrawCmd::Kind::Rect)
                k << "rect " << c.x << ' ' << c.y << ' ' << c.x2 - c.x << ' ' << c.y2 - c.y;
            else
                k << "text " << c.x << ' ' << c.y << ' ' << static_cast<int>(c.align) << ' ' << c.text;
            drawn.insert(k.str());
        }
        // 72 + 60 = 132 records are expected; without this count, a table that recorded nothing
        // and a picture that held nothing would agree.
        EXPECT_EQ(drawn.size(), 9u * 8 + 6u * 10);
        for (const char* label : {"BET", "PAID", "CREDIT", "MARKED", "HIT"})
            EXPECT_TRUE(std::any_of(f.g().frame().cmds.begin(), f.g().frame().cmds.end(), [&](const rt::DrawCmd& c) {
                return !c.in_picture && c.text == label;
            })) << label;
        const Svg s = read_svg(theme == 1 ? "bgTable1" : "bgTable2");
        std::multiset<std::string> painted;
        // The pattern fixes the order of the attributes as well as their names, so a rule written
        // with x after y in the SVG is not counted as painted.
        const std::regex rule(
            R"re(<rect class="rule" x="([-0-9.]+)" y="([-0-9.]+)" width="([-0-9.]+)" height="([-0-9.]+)")re");
        for (auto it = std::sregex_iterator(s.text.begin(), s.text.end(), rule); it != std::sregex_iterator(); ++it)
            painted.insert("rect " + (*it)[1].str() + ' ' + (*it)[2].str() + ' ' + (*it)[3].str() + ' ' +
                           (*it)[4].str());
        const std::regex label(
            R"re(<text class="label" data-top="([-0-9.]+)" x="([-0-9.]+)"[^>]*text-anchor="(start|middle|end)"[^>]*>([^<]*)</text>)re");
        for (auto it = std::sregex_iterator(s.text.begin(), s.text.end(), label); it != std::sregex_iterator(); ++it) {
            const std::string anchor = (*it)[3].str();
            // These numbers must follow the values of rt::Align, since the drawn side writes its
            // alignment as a plain integer.
            const int align = anchor == "start" ? 0 : anchor == "middle" ? 1 : 2;
            // The pattern captures data-top before x, so the groups are swapped here to give x
            // first, as on the drawn side.
            painted.insert("text " + (*it)[2].str() + ' ' + (*it)[1].str() + ' ' + std::to_string(align) + ' ' +
                           (*it)[4].str());
        }
        EXPECT_EQ(painted, drawn) << "theme " << theme;
    }
}

TEST(Assets, FamiliesAndFramesAreWhatTheGameReads) {
    const rt::Manifest m = manifest();
    for (int k = 1; k <= 80; ++k) {
        EXPECT_EQ(m[static_cast<std::size_t>(spr::normal(k))].frames, 4);
        EXPECT_EQ(m[static_cast<std::size_t>(spr::normal(k))].label, k);
        EXPECT_EQ(m[static_cast<std::size_t>(spr::ball(k))].frames, 2);
        EXPECT_LE(m[static_cast<std::size_t>(spr::ball(k))].width, 40);  // fits the tube's pitch
    }
    EXPECT_EQ(m[spr::sDe1].frames, 5);
    EXPECT_EQ(m[spr::sSpeedPick].frames, 3);
    EXPECT_EQ(rt::find_sprite(m, "sPayoutBoxNightmoor"), spr::sPayoutBoxNightmoor);
    EXPECT_EQ(rt::find_sprite(m, "sNormal17"), spr::normal(17));
    EXPECT_EQ(rt::find_sprite(m, "sBs80"), spr::ball(80));
    // Sprite ids serve as indexes into the manifest, so it must hold exactly one row for each id
    // below Count.
    EXPECT_EQ(m.size(), static_cast<std::size_t>(spr::Count));
}

TEST(Assets, ObjectRowsGiveEachObjectItsNameSpriteAndDepth) {
    const rt::GameDef& def = game_def();
    ASSERT_EQ(def.objects.size(), static_cast<std::size_t>(obj::Count));
    for (std::size_t id = 0; id < def.objects.size(); ++id) {
        const rt::ObjectDef& o = def.objects[id];
        // A row's position is its object's id. Looking each name up again also shows the names to
        // be unique, as two rows of one name could not both get their own id back.
        EXPECT_EQ(def.find_object(o.name), id) << o.name;
        EXPECT_NE(o.make, nullptr) << o.name;
        EXPECT_TRUE(o.sprite == rt::kNoSprite || static_cast<std::size_t>(o.sprite) < def.sprites.size()) << o.name;
    }
    // An object outside a numbered family has number 0 and is its own family; a numbered one
    // points to the first of its kind, so ball 17 has number 17 and family Bs1. An empty sprite
    // name means no sprite.
    struct Case {
        rt::ObjectId id;
        std::string_view name, sprite;
        int depth, number;
        rt::ObjectId family;
    };
    const Case cases[] = {
        {obj::Controller, "Controller", "", 0, 0, obj::Controller},
        {obj::YesButton, "YesButton", "sYesButton", -110, 0, obj::YesButton},
        {obj::FalseTop, "FalseTop", "sFalseTop", 9, 0, obj::FalseTop},
        {obj::PayoutBox, "PayoutBox", "sPayoutBox", 20, 0, obj::PayoutBox},
        {obj::normal(1), "Normal1", "sNormal1", 10, 1, obj::Normal1},
        {obj::normal(80), "Normal80", "sNormal80", 10, 80, obj::Normal1},
        {obj::ball(17), "Bs17", "sBs17", 8, 17, obj::Bs1},
    };
    for (const Case& c : cases) {
        const rt::ObjectDef& o = def.objects[c.id];
        EXPECT_EQ(o.name, c.name);
        // kNoSprite is tested first because it names no row of def.sprites and must not be used as
        // an index.
        EXPECT_EQ(o.sprite == rt::kNoSprite ? std::string_view() : def.sprites[o.sprite].name, c.sprite) << c.name;
        EXPECT_EQ(o.depth, c.depth) << c.name;
        EXPECT_EQ(o.number, c.number) << c.name;
        EXPECT_EQ(o.family, c.family) << c.name;
    }
}

}  // namespace
}  // namespace keno
