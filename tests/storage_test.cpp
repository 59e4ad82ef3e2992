// The save folder on disk: the temporary file of a write, the folder's lock,
// and what the game says when the file cannot be read or written.
#include <dlfcn.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>

#include "runtime/posix/dir_storage.hpp"
#include "tests/game_fixture.hpp"

// fsync and rename as the system's, unless a test makes the next ones fail
// with an error number: this test program's own definitions stand in front
// of the C library's.
namespace {
std::atomic<int> fsync_fails{0}, rename_fails{0};
}  // namespace

extern "C" int fsync(int fd) {
    static const auto real = reinterpret_cast<int (*)(int)>(::dlsym(RTLD_NEXT, "fsync"));
    if (const int e = fsync_fails.load()) {
        errno = e;
        return -1;
    }
    return real(fd);
}

extern "C" int rename(const char* from, const char* to) noexcept {
    static const auto real = reinterpret_cast<int (*)(const char*, const char*)>(::dlsym(RTLD_NEXT, "rename"));
    if (const int e = rename_fails.load()) {
        errno = e;
        return -1;
    }
    return real(from, to);
}

namespace keno::test {
namespace {

namespace fs = std::filesystem;

// Makes every fsync or rename fail while it lives.
class Failing {
public:
    Failing(std::atomic<int>& call, int error) : call_(call) { call_ = error; }
    ~Failing() { call_ = 0; }
    Failing(const Failing&) = delete;
    Failing& operator=(const Failing&) = delete;

private:
    std::atomic<int>& call_;
};

std::set<std::string> names_in(const std::string& dir) {
    std::set<std::string> out;
    for (const auto& e : fs::directory_iterator(dir)) out.insert(e.path().filename().string());
    return out;
}

std::string contents(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

class SaveFolder : public ::testing::Test {
protected:
    void TearDown() override { fs::remove_all(dir); }
    const std::string dir = rt::make_temp_dir("keno-folder-");
};

// Whatever stands at the old fixed temporary name, a write neither waits on
// it nor writes through it, and leaves it alone.
TEST_F(SaveFolder, AWriteNeverUsesAFileThatIsNotItsOwn) {
    const std::string outside = dir + "-outside";
    std::ofstream(outside) << "not the game's";
    ASSERT_EQ(::mkfifo((dir + "/savedata.ini.tmp").c_str(), 0644), 0);
    fs::create_symlink(outside, dir + "/savedata.ini.new");
    for (int i = 0; i < 3; ++i) fs::create_symlink(outside, dir + "/savedata.ini.tmp-" + std::string(8, 'a' + i));
    const std::set<std::string> before = names_in(dir);
    rt::DirectoryStorage s(dir);
    for (int i = 0; i < 20; ++i) ASSERT_TRUE(s.write("savedata.ini", "credit=" + std::to_string(i) + "\n"));
    EXPECT_EQ(contents(dir + "/savedata.ini"), "credit=19\n");
    EXPECT_EQ(contents(outside), "not the game's");
    std::set<std::string> after = before;
    after.insert("savedata.ini");
    EXPECT_EQ(names_in(dir), after);  // no temporary file stays behind
    fs::remove(outside);
}

// A launch killed in the middle of a write leaves its temporary file; the
// next launch, holding the lock, removes it and nothing else.
TEST_F(SaveFolder, TheLockClearsTemporaryFilesOfEarlierLaunchesOnly) {
    std::ofstream(dir + "/savedata.ini") << "credit=5\n";
    std::ofstream(dir + "/savedata.ini.tmp-Ab3dE6g8") << "credit=";
    std::ofstream(dir + "/savedata.ini.tmp") << "someone else's";
    std::ofstream(dir + "/notes.tmp-toolong99") << "someone else's";
    fs::create_directory(dir + "/keep.tmp-12345678");
    // Ours, from any file of the game.
    std::ofstream(dir + "/history.ini.tmp-ZZ00zz99") << "[history]\n";
    // Names that only look like ours: seven letters, a letter that is not
    // one, nothing before the mark, and a link to a file.
    std::ofstream(dir + "/photo.tmp-abcdefg") << "someone else's";
    std::ofstream(dir + "/photo.tmp-abcd_fgh") << "someone else's";
    std::ofstream(dir + "/.tmp-abcdefgh") << "someone else's";
    fs::create_symlink(dir + "/savedata.ini", dir + "/link.tmp-abcdefgh");
    std::set<std::string> kept{"savedata.ini",      "savedata.ini.tmp",   "notes.tmp-toolong99", "keep.tmp-12345678",
                               "photo.tmp-abcdefg", "photo.tmp-abcd_fgh", ".tmp-abcdefgh",       "link.tmp-abcdefgh"};
    // Another user's file of our name stays too (only root can make one).
    if (::geteuid() == 0) {
        std::ofstream(dir + "/savedata.ini.tmp-0therUsr") << "credit=";
        ASSERT_EQ(::chown((dir + "/savedata.ini.tmp-0therUsr").c_str(), 65534, 65534), 0);
        kept.insert("savedata.ini.tmp-0therUsr");
    }
    rt::DirectoryStorage s(dir);
    ASSERT_EQ(s.lock(), rt::DirectoryStorage::Lock::Held);
    EXPECT_EQ(names_in(dir), kept);
    EXPECT_EQ(contents(dir + "/savedata.ini"), "credit=5\n");
}

// The size limit itself is still read; one byte more is not.
TEST_F(SaveFolder, AFileOfExactlyTheLimitIsRead) {
    const std::string path = dir + "/savedata.ini";
    std::ofstream(path) << "[fakemoney]\ncredit=42\n";
    fs::resize_file(path, rt::Storage::kMaxFileBytes);
    rt::DirectoryStorage s(dir);
    std::string got;
    ASSERT_EQ(s.read("savedata.ini", got), rt::Storage::Read::Ok);
    EXPECT_EQ(got.size(), rt::Storage::kMaxFileBytes);
    EXPECT_EQ(got.substr(0, 22), "[fakemoney]\ncredit=42\n");
    fs::resize_file(path, rt::Storage::kMaxFileBytes + 1);
    EXPECT_EQ(s.read("savedata.ini", got), rt::Storage::Read::Failed);
}

// A flush to disk or a rename that fails publishes nothing: the old file
// stays as it was, the temporary file goes, and the write says why.
TEST_F(SaveFolder, AFailedFlushOrRenamePublishesNothingAndSaysWhy) {
    struct Case {
        const char* what;
        std::atomic<int>& call;
        int error;
        const char* reason;
    };
    const Case cases[] = {
        {"fsync", fsync_fails, EIO, "Input/output error"},
        {"fsync", fsync_fails, ENOSPC, "No space left on device"},
        {"rename", rename_fails, EROFS, "Read-only file system"},
        {"rename", rename_fails, EACCES, "Permission denied"},
    };
    for (const Case& c : cases) {
        rt::DirectoryStorage s(dir);
        ASSERT_TRUE(s.write("savedata.ini", "credit=1\n"));
        {
            const Failing failing(c.call, c.error);
            EXPECT_FALSE(s.write("savedata.ini", "credit=2\n")) << c.what;
        }
        EXPECT_EQ(s.reason(), c.reason) << c.what;
        EXPECT_EQ(contents(dir + "/savedata.ini"), "credit=1\n") << c.what;
        EXPECT_EQ(names_in(dir), std::set<std::string>{"savedata.ini"}) << c.what;
        ASSERT_TRUE(s.write("savedata.ini", "credit=3\n")) << c.what;  // and the next write goes through
        EXPECT_EQ(contents(dir + "/savedata.ini"), "credit=3\n") << c.what;
    }
}

// The game says so once and plays on with its values in memory.
TEST(SaveFileMessages, AFailedRenameSaysWhichFileAndWhy) {
    GameFixture f;
    f.press(obj::Play);  // the gift, written
    const std::string before = f.file();
    {
        const Failing failing(rename_fails, EROFS);
        f.s().credit = 42;
        f.g().store({Key::credit});
        f.g().store({Key::credit});
    }
    ASSERT_EQ(f.platform().warnings.size(), 1u);
    EXPECT_EQ(f.platform().warnings[0],
              "cannot write the save file " + f.dir() +
                  "/savedata.ini: Read-only file system; playing on with the values in memory");
    EXPECT_EQ(f.file(), before);
    EXPECT_EQ(names_in(f.dir()), std::set<std::string>{"savedata.ini"});
    EXPECT_EQ(f.s().credit, 42);
}

TEST_F(SaveFolder, OneHolderAtATime) {
    auto first = std::make_unique<rt::DirectoryStorage>(dir);
    rt::DirectoryStorage second(dir);
    EXPECT_EQ(first->lock(), rt::DirectoryStorage::Lock::Held);
    EXPECT_EQ(second.lock(), rt::DirectoryStorage::Lock::Busy);
    first.reset();
    EXPECT_EQ(second.lock(), rt::DirectoryStorage::Lock::Held);
    rt::DirectoryStorage made(dir + "/not/yet");  // a missing folder is made
    EXPECT_EQ(made.lock(), rt::DirectoryStorage::Lock::Held);
}

// A file kept elsewhere through a symbolic link (a synced folder) is written
// through the link: the target gets the new contents, atomically, and the
// link stays a link. A link to a file not there yet makes it.
TEST_F(SaveFolder, AWriteGoesThroughASymbolicLinkToItsTarget) {
    const std::string synced = dir + "-synced";
    fs::create_directory(synced);
    struct Case {
        const char* name;
        std::string target;  // as the link gives it
        std::string real;    // where that is
    };
    const Case cases[] = {
        {"savedata.ini", synced + "/savedata.ini", synced + "/savedata.ini"},
        {"history.ini", "../" + fs::path(synced).filename().string() + "/history.ini", synced + "/history.ini"},
        {"window.ini", synced + "/not-yet.ini", synced + "/not-yet.ini"},
    };
    for (const Case& c : cases)
        if (c.real != synced + "/not-yet.ini") std::ofstream(c.real) << "old\n";
    std::ofstream(synced + "/chain.ini") << "old\n";
    fs::create_symlink(synced + "/chain.ini", synced + "/hop");
    fs::create_symlink(synced + "/hop", dir + "/chained.ini");
    for (const Case& c : cases) fs::create_symlink(c.target, dir + "/" + c.name);
    rt::DirectoryStorage s(dir);
    ASSERT_EQ(s.lock(), rt::DirectoryStorage::Lock::Held);
    for (const Case& c : cases) {
        ASSERT_TRUE(s.write(c.name, std::string("new ") + c.name)) << c.name << ": " << s.reason();
        EXPECT_TRUE(fs::is_symlink(dir + "/" + c.name)) << c.name;
        EXPECT_EQ(contents(c.real), std::string("new ") + c.name) << c.name;
        std::string back;
        ASSERT_EQ(s.read(c.name, back), rt::Storage::Read::Ok) << c.name;
        EXPECT_EQ(back, std::string("new ") + c.name);
    }
    ASSERT_TRUE(s.write("chained.ini", "new"));
    EXPECT_TRUE(fs::is_symlink(dir + "/chained.ini"));
    EXPECT_TRUE(fs::is_symlink(synced + "/hop"));
    EXPECT_EQ(contents(synced + "/chain.ini"), "new");
    // No temporary file is left on either side.
    EXPECT_EQ(names_in(synced),
              (std::set<std::string>{"savedata.ini", "history.ini", "not-yet.ini", "chain.ini", "hop"}));
    fs::remove_all(synced);
}

// A save folder removed while the game runs is made and locked again at the
// next write, so a second launch finds it held; a launch that took the new
// folder first keeps it, and the first one writes there no more.
TEST_F(SaveFolder, ARemovedFolderIsLockedAgainBeforeTheNextWrite) {
    rt::DirectoryStorage first(dir);
    ASSERT_EQ(first.lock(), rt::DirectoryStorage::Lock::Held);
    fs::remove_all(dir);
    ASSERT_TRUE(first.write("savedata.ini", "credit=1\n"));
    rt::DirectoryStorage second(dir);
    EXPECT_EQ(second.lock(), rt::DirectoryStorage::Lock::Busy);

    fs::remove_all(dir);
    rt::DirectoryStorage third(dir);
    ASSERT_EQ(third.lock(), rt::DirectoryStorage::Lock::Held);
    ASSERT_TRUE(third.write("savedata.ini", "credit=3\n"));
    EXPECT_FALSE(first.write("savedata.ini", "credit=2\n"));
    EXPECT_EQ(first.reason(), "another launch of the game took the save folder after it was removed");
    EXPECT_FALSE(first.write("history.ini", "[history]\n"));
    EXPECT_EQ(contents(dir + "/savedata.ini"), "credit=3\n");
    EXPECT_FALSE(fs::exists(dir + "/history.ini"));
}

// A save file that is there but cannot be read: one message that names the
// file, says it was reading and why; the game plays with the defaults and
// never writes over the file.
TEST(SaveFileMessages, AFailedReadSaysWhichFileAndWhy) {
    struct Case {
        const char* what;
        void (*make)(const std::string& path);
        const char* reason;
    };
    const Case cases[] = {
        {"directory", [](const std::string& p) { fs::create_directory(p); }, "Is a directory"},
        {"FIFO", [](const std::string& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0); }, "not a regular file"},
        {"link loop", [](const std::string& p) { fs::create_symlink(p, p); }, "Too many levels of symbolic links"},
        {"too large",
         [](const std::string& p) {
             std::ofstream(p) << "[fakemoney]\ncredit=42\n";
             fs::resize_file(p, rt::Storage::kMaxFileBytes + 1);
         },
         "larger than 1 MB"},
        {"no permission",
         [](const std::string& p) {
             std::ofstream(p) << "[fakemoney]\ncredit=42\n";
             fs::permissions(p, fs::perms::none);
         },
         "Permission denied"},
    };
    for (const Case& c : cases) {
        if (std::string(c.what) == "no permission" && ::geteuid() == 0) continue;  // root reads anything
        GameFixture f;
        const std::string path = f.dir() + "/savedata.ini";
        fs::remove(path);
        c.make(path);
        const auto type = fs::symlink_status(path).type();
        const auto size = type == fs::file_type::regular ? fs::file_size(path) : 0;
        f.relaunch();
        f.press(obj::Play);  // the gift and its write
        EXPECT_EQ(f.s().denom, 1) << c.what;
        ASSERT_EQ(f.platform().warnings.size(), 1u) << c.what;
        EXPECT_EQ(f.platform().warnings[0], "cannot read the save file " + path + ": " + c.reason +
                                                "; playing with the defaults, and the file is left as it is")
            << c.what;
        EXPECT_EQ(fs::symlink_status(path).type(), type) << c.what;
        if (type == fs::file_type::regular) {
            EXPECT_EQ(fs::file_size(path), size) << c.what;
            fs::permissions(path, fs::perms::owner_all, fs::perm_options::add);  // so that it can be removed
        }
    }
}

TEST(SaveFileMessages, AFailedWriteSaysWhichFileAndWhy) {
    GameFixture f;
    fs::remove_all(f.dir());
    std::ofstream(f.dir()) << "in the way";
    f.s().credit = 42;
    f.g().store({Key::credit});
    ASSERT_EQ(f.platform().warnings.size(), 1u);
    EXPECT_EQ(f.platform().warnings[0], "cannot write the save file " + f.dir() +
                                            "/savedata.ini: Not a directory; playing on with the values in memory");
    fs::remove(f.dir());
    fs::create_directory(f.dir());
}

// A padded save that a game would take past the read limit: the file stays
// as it was, one line says so, and the next launch reads it.
TEST(SaveFileMessages, AWriteThatWouldPassTheReadLimitKeepsTheOldFile) {
    std::string save =
        "[prefs]\ndenom=1\nmusic=1\ntheme=1\nspeedpick=3\nshowcredits=1\nfirstlaunch=2\n[fakemoney]\ncredit=50\n";
    save.resize(rt::Storage::kMaxFileBytes - 8, '\n');
    GameFixture f(save);
    f.to_table();
    f.mark({1, 2, 3, 4});
    f.play_game();
    f.play_game();
    // The first stake's write fits; the book's does not, nor any write after
    // it, which would carry the book too.
    EXPECT_EQ(ini_value(f.file(), "fakemoney", "credit"), 49.99);
    EXPECT_FALSE(ini_has(f.file(), "fakemoney", "overall"));
    EXPECT_LE(f.file().size(), rt::Storage::kMaxFileBytes);
    ASSERT_EQ(f.platform().warnings.size(), 1u);
    EXPECT_EQ(f.platform().warnings[0], "cannot write the save file " + f.dir() +
                                            "/savedata.ini: it would grow larger than 1 MB, too large to read "
                                            "back; playing on with the values in memory");
    const double credit = ini_value(f.file(), "fakemoney", "credit");
    f.relaunch();
    EXPECT_TRUE(f.platform().warnings.empty());
    EXPECT_EQ(f.s().credit, credit);
}

TEST(SaveFile, AFreshFolderGetsItsSettingsInOneWrite) {
    GameFixture f;
    EXPECT_EQ(f.saves(), 1);
    GameFixture two("[prefs]\ndenom=25\nmusic=7\ntheme=2\n");
    EXPECT_EQ(two.saves(), 1);
    GameFixture none("[prefs]\ndenom=25\nmusic=1\ntheme=2\nspeedpick=3\nshowcredits=2\n");
    EXPECT_EQ(none.saves(), 0);
}

}  // namespace
}  // namespace keno::test
