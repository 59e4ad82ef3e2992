// The save folder on Windows (run under wine): whole files replaced every
// time, the lock, the temporary files, folders named outside the ANSI code
// page, and what the game says when the file cannot be read or written.
#include <gtest/gtest.h>
#include <windows.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <set>

#include "core/keno.hpp"
#include "core/object_ids.hpp"
#include "game/game_def.hpp"
#include "runtime/headless/headless_platform.hpp"
#include "runtime/utf8_path.hpp"
#include "runtime/win32/dir_storage.hpp"

namespace {

namespace fs = std::filesystem;
using rt::DirectoryStorage;
using rt::utf8_path;

std::set<std::string> names_in(const std::string& dir) {
    std::set<std::string> out;
    for (const auto& e : fs::directory_iterator(utf8_path(dir))) {
        const std::u8string n = e.path().filename().u8string();
        out.insert(std::string(n.begin(), n.end()));
    }
    return out;
}

std::string contents(const std::string& path) {
    std::ifstream in(utf8_path(path), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void put(const std::string& path, const std::string& data) { std::ofstream(utf8_path(path), std::ios::binary) << data; }

class SaveFolder : public ::testing::Test {
protected:
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(utf8_path(dir), ec);
    }
    const std::string dir = rt::make_temp_dir("keno-folder-");
    std::string at(const std::string& name) const { return dir + "\\" + name; }
};

// The C runtime's rename() does not replace a file: every write after the
// first must still land, whole, and leave no temporary file.
TEST_F(SaveFolder, EveryWriteReplacesTheFileAsAWhole) {
    ASSERT_FALSE(dir.empty());
    DirectoryStorage s(dir);
    for (int i = 0; i < 20; ++i)
        ASSERT_TRUE(s.write("savedata.ini", "credit=" + std::to_string(i) + "\n")) << s.reason();
    EXPECT_EQ(contents(at("savedata.ini")), "credit=19\n");
    std::string back;
    ASSERT_EQ(s.read("savedata.ini", back), rt::Storage::Read::Ok);
    EXPECT_EQ(back, "credit=19\n");
    EXPECT_EQ(names_in(dir), std::set<std::string>{"savedata.ini"});
    EXPECT_EQ(s.where("savedata.ini"), at("savedata.ini"));
    s.set_durable(false);
    ASSERT_TRUE(s.write("savedata.ini", std::string("a\0b\r\n", 5)));
    EXPECT_EQ(contents(at("savedata.ini")), std::string("a\0b\r\n", 5));  // bytes as given, no CRs added
}

// A write that fails half way leaves the old file and no temporary one.
TEST_F(SaveFolder, AFailedWriteKeepsTheOldFile) {
    put(at("savedata.ini"), "credit=5\n");
    DirectoryStorage s(dir, [](void* file, std::string_view data) {
        DWORD n = 0;
        ::WriteFile(static_cast<HANDLE>(file), data.data(), static_cast<DWORD>(data.size() / 2), &n, nullptr);
        ::SetLastError(ERROR_DISK_FULL);
        return false;
    });
    EXPECT_FALSE(s.write("savedata.ini", "credit=6\n"));
    EXPECT_EQ(s.reason(), "No space left on device");
    EXPECT_EQ(contents(at("savedata.ini")), "credit=5\n");
    EXPECT_EQ(names_in(dir), std::set<std::string>{"savedata.ini"});
}

TEST_F(SaveFolder, WhatAReadFinds) {
    struct Case {
        const char* what;
        void (*make)(const std::string& path);
        rt::Storage::Read read;
        const char* reason;
    };
    const Case cases[] = {
        {"no file", [](const std::string&) {}, rt::Storage::Read::Missing, ""},
        {"a file", [](const std::string& p) { put(p, "[fakemoney]\r\ncredit=42\n"); }, rt::Storage::Read::Ok, ""},
        {"a folder", [](const std::string& p) { fs::create_directory(utf8_path(p)); }, rt::Storage::Read::Failed,
         "Is a directory"},
        {"too large",
         [](const std::string& p) {
             put(p, "[fakemoney]\ncredit=42\n");
             fs::resize_file(utf8_path(p), rt::Storage::kMaxFileBytes + 1);
         },
         rt::Storage::Read::Failed, nullptr},
    };
    for (const Case& c : cases) {
        const std::string p = at("savedata.ini");
        std::error_code ec;
        fs::remove_all(utf8_path(p), ec);
        c.make(p);
        DirectoryStorage s(dir);
        std::string out = "before";
        EXPECT_EQ(s.read("savedata.ini", out), c.read) << c.what;
        if (c.read == rt::Storage::Read::Failed) {
            EXPECT_EQ(s.reason(), c.reason ? std::string(c.reason) : rt::too_large_text()) << c.what;
        } else if (c.read == rt::Storage::Read::Ok) {
            EXPECT_EQ(out, "[fakemoney]\r\ncredit=42\n") << c.what;
        }
    }
    DirectoryStorage in_a_file(at("savedata.ini") + "\\deeper");  // a folder that is a file: nothing there
    std::string out;
    put(at("savedata.ini"), "x");
    EXPECT_EQ(in_a_file.read("savedata.ini", out), rt::Storage::Read::Missing);
}

TEST_F(SaveFolder, OneHolderAtATime) {
    auto first = std::make_unique<DirectoryStorage>(dir);
    DirectoryStorage second(dir);
    EXPECT_EQ(first->lock(), DirectoryStorage::Lock::Held);
    EXPECT_EQ(first->lock(), DirectoryStorage::Lock::Held);  // again: still held
    EXPECT_EQ(second.lock(), DirectoryStorage::Lock::Busy);
    first.reset();
    EXPECT_EQ(second.lock(), DirectoryStorage::Lock::Held);
    DirectoryStorage made(dir + "\\not\\yet");  // a missing folder is made
    EXPECT_EQ(made.lock(), DirectoryStorage::Lock::Held);
    EXPECT_TRUE(fs::is_regular_file(utf8_path(dir + "\\not\\yet\\keno.lock")));
}

// A launch killed in the middle of a write leaves its temporary file; the
// next launch, holding the lock, removes it and nothing else.
TEST_F(SaveFolder, TheLockClearsTemporaryFilesOfEarlierLaunchesOnly) {
    put(at("savedata.ini"), "credit=5\n");
    put(at("savedata.ini.tmp-Ab3dE6g8"), "credit=");
    put(at("history.ini.tmp-00000000"), "game1=");
    put(at("savedata.ini.tmp"), "someone else's");
    put(at("notes.tmp-toolong99"), "someone else's");
    fs::create_directory(utf8_path(at("keep.tmp-12345678")));
    DirectoryStorage s(dir);
    ASSERT_EQ(s.lock(), DirectoryStorage::Lock::Held);
    EXPECT_EQ(names_in(dir), (std::set<std::string>{"savedata.ini", "savedata.ini.tmp", "notes.tmp-toolong99",
                                                    "keep.tmp-12345678", "keno.lock"}));
}

// A user or folder name outside the ANSI code page: the folder is made and
// written under its own name, not under a mis-encoded one beside it.
TEST_F(SaveFolder, AFolderNamedInAnyScript) {
    const std::string name = "S\xC3\xA4rge \xE6\x97\xA5\xE6\x9C\xAC";  // "Särge 日本"
    DirectoryStorage s(at(name));
    ASSERT_EQ(s.lock(), DirectoryStorage::Lock::Held) << s.reason();
    ASSERT_TRUE(s.write("savedata.ini", "credit=7\n")) << s.reason();
    EXPECT_EQ(names_in(dir), std::set<std::string>{name});
    EXPECT_EQ(contents(at(name) + "\\savedata.ini"), "credit=7\n");
    std::string back;
    EXPECT_EQ(s.read("savedata.ini", back), rt::Storage::Read::Ok);
    EXPECT_EQ(back, "credit=7\n");
    const std::string temp = rt::make_temp_dir("keno-\xC3\xA4-");
    ASSERT_FALSE(temp.empty());
    EXPECT_TRUE(fs::is_directory(utf8_path(temp)));
    EXPECT_TRUE(fs::is_empty(utf8_path(temp)));
    fs::remove(utf8_path(temp));
}

// The game's own messages, as on the other desktops.
class Game {
public:
    explicit Game(const std::string& dir) : storage(dir), platform(0, /*quiet=*/true) {
        storage.set_durable(false);
        game = std::make_unique<keno::Keno>(keno::game_def(), rt::Services{storage, platform, nullptr});
        game->random().fix_seed(1);
        game->start();
    }
    DirectoryStorage storage;
    rt::HeadlessPlatform platform;
    std::unique_ptr<keno::Keno> game;
};

TEST_F(SaveFolder, AFailedReadSaysWhichFileAndWhy) {
    fs::create_directory(utf8_path(at("savedata.ini")));
    Game g(dir);
    ASSERT_EQ(g.platform.warnings.size(), 1u);
    EXPECT_EQ(g.platform.warnings[0], "cannot read the save file " + at("savedata.ini") +
                                          ": Is a directory; playing with the defaults, and the file is left as it is");
    EXPECT_TRUE(fs::is_directory(utf8_path(at("savedata.ini"))));
}

TEST_F(SaveFolder, AFailedWriteSaysWhichFileAndWhy) {
    // The folder gives way to a file while the game plays.
    const std::string in_the_way = at("in the way");
    fs::create_directory(utf8_path(in_the_way));
    Game g(in_the_way);
    fs::remove_all(utf8_path(in_the_way));
    put(in_the_way, "not a folder");
    g.platform.warnings.clear();
    g.game->s.credit = 42;
    g.game->store({keno::Key::credit});
    ASSERT_EQ(g.platform.warnings.size(), 1u);
    EXPECT_EQ(g.platform.warnings[0], "cannot write the save file " + in_the_way +
                                          "\\savedata.ini: Not a directory; playing on with the values in memory");
    EXPECT_EQ(contents(in_the_way), "not a folder");
}

}  // namespace
