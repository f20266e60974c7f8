/*
 * Exercises the static Prefs store on real SQLite files: typed values, batches, wiping, file modes
 * and files that cannot be used. One store serves the whole process, so the fixture closes it
 * before and after each test and gives each a folder of its own. Tests reopen a path to tell what
 * reached the disk from what was only in memory, and look past Prefs with a second connection or
 * the raw bytes of the file and its companions. With no file open the same calls work on memory.
 */
#include "engine/Prefs.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <stdexcept>
#include <string>

#include "engine/Log.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

class PrefsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Prefs::Close();
        // mkdtemp writes the final name over the X's, so it needs this writable string, which then
        // holds the folder's path.
        std::string pattern = (fs::temp_directory_path() / "prefs-test-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
    }
    void TearDown() override {
        // The store is closed before its folder goes, so no connection is left on deleted files.
        // The error_code form of remove_all reports trouble without throwing.
        Prefs::Close();
        std::error_code ignored;
        fs::remove_all(dir_, ignored);
    }

    std::string PathOf(const std::string& name) const { return (dir_ / name).string(); }

    fs::path dir_;
};

unsigned ModeOf(const std::string& path) {
    struct stat info;
    // A missing file gives 0, which matches no expected mode, so a check on it fails instead of
    // passing unnoticed.
    if (::stat(path.c_str(), &info) != 0) return 0;
    return info.st_mode & 0777;
}

std::string ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// What another connection sees in the file, i.e. what has been committed.
int RowsOnDisk(const std::string& path) {
    sqlite3* db = nullptr;
    // Stays -1 when the file cannot be opened or queried, which keeps a failure apart from an
    // empty table.
    int rows = -1;
    // Without the create flag a missing file is an error; SQLite would otherwise make a new, empty
    // one.
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
        sqlite3_stmt* count = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT count(*) FROM prefs", -1, &count, nullptr) ==
                SQLITE_OK &&
            sqlite3_step(count) == SQLITE_ROW)
            rows = sqlite3_column_int(count, 0);
        // The statement goes first, since sqlite3_close refuses to close a connection that still
        // has one. Finalizing null does nothing, so the failed paths can come through here too.
        sqlite3_finalize(count);
    }
    sqlite3_close(db);
    return rows;
}

TEST_F(PrefsTest, ValuesSurviveCloseAndOpen) {
    const std::string path = PathOf("data/prefs.db");
    // The length is given because the text holds a zero byte; without it the string would end
    // after "a".
    const std::string binary("a\0b\xFF", 4);
    ASSERT_TRUE(Prefs::Open(path));
    EXPECT_TRUE(Prefs::IsPersistent());
    Prefs::SetString("ACCESS_TOKEN", "tok-1");
    Prefs::SetString("RAW", binary);
    Prefs::SetInt("LAST_BONUS_MS", 1'700'000'000'123);
    Prefs::SetFloat("MUSIC_VOLUME", 0.1f);
    Prefs::SetInt("GONE", 1);
    Prefs::DeleteKey("GONE");
    Prefs::SetString("ACCESS_TOKEN", "tok-2");

    Prefs::Close();
    EXPECT_FALSE(Prefs::IsPersistent());
    EXPECT_FALSE(Prefs::HasKey("ACCESS_TOKEN"));

    ASSERT_TRUE(Prefs::Open(path));
    EXPECT_EQ(Prefs::GetString("ACCESS_TOKEN"), "tok-2");
    EXPECT_EQ(Prefs::GetString("RAW"), binary);
    EXPECT_EQ(Prefs::GetInt("LAST_BONUS_MS"), 1'700'000'000'123);
    EXPECT_EQ(Prefs::GetFloat("MUSIC_VOLUME"), 0.1f);
    EXPECT_FALSE(Prefs::HasKey("GONE"));
    // The token written twice is one row and the deleted key none, which leaves the token, RAW,
    // the bonus time and the volume.
    EXPECT_EQ(RowsOnDisk(path), 4);
}

TEST_F(PrefsTest, TypeMismatchGivesTheDefault) {
    const std::string path = PathOf("prefs.db");
    ASSERT_TRUE(Prefs::Open(path));
    Prefs::SetInt("INT", 5);
    Prefs::SetString("STRING", "12");
    Prefs::SetFloat("FLOAT", 2.5f);
    Prefs::SetInt("RETYPED", 1);
    Prefs::SetString("RETYPED", "now text");

    // The first pass reads the values just set; the second reads them after a reopen, when the
    // types have to come back from the file.
    for (bool reopened : {false, true}) {
        if (reopened) ASSERT_TRUE(Prefs::Open(path));
        SCOPED_TRACE(reopened ? "after reopening" : "in memory");
        EXPECT_EQ(Prefs::GetString("INT", "d"), "d");
        // Numbers are not converted either: an integer asked for as a float gives the default, not
        // 5.
        EXPECT_EQ(Prefs::GetFloat("INT", -1), -1);
        EXPECT_EQ(Prefs::GetInt("STRING", 7), 7);
        EXPECT_EQ(Prefs::GetFloat("STRING", -1), -1);
        EXPECT_EQ(Prefs::GetInt("FLOAT", 3), 3);
        EXPECT_EQ(Prefs::GetString("FLOAT", "d"), "d");
        EXPECT_EQ(Prefs::GetInt("RETYPED", 9), 9);
        EXPECT_EQ(Prefs::GetString("RETYPED"), "now text");
        EXPECT_EQ(Prefs::GetInt("MISSING", 4), 4);
        EXPECT_TRUE(Prefs::HasKey("INT") && Prefs::HasKey("STRING") && Prefs::HasKey("FLOAT"));
        EXPECT_EQ(Prefs::GetInt("INT"), 5);
        EXPECT_EQ(Prefs::GetString("STRING"), "12");
        EXPECT_EQ(Prefs::GetFloat("FLOAT"), 2.5f);
    }
}

TEST_F(PrefsTest, WorksInMemoryWithoutOpen) {
    EXPECT_FALSE(Prefs::IsPersistent());
    Prefs::SetString("NAME", "guest");
    Prefs::SetInt("COUNT", 2);
    EXPECT_EQ(Prefs::GetString("NAME"), "guest");
    EXPECT_EQ(Prefs::GetInt("COUNT"), 2);
    {
        Prefs::Batch batch;
        Prefs::SetInt("COUNT", 3);
    }
    EXPECT_EQ(Prefs::GetInt("COUNT"), 3);
    Prefs::DeleteAll();
    EXPECT_FALSE(Prefs::HasKey("NAME"));
}

TEST_F(PrefsTest, OpeningAnotherFileSwitchesStores) {
    ASSERT_TRUE(Prefs::Open(PathOf("a.db")));
    Prefs::SetInt("X", 1);
    // Opened over a.db with no Close between. Values of one file must not show in the other, and X
    // must already be stored when a.db comes back.
    ASSERT_TRUE(Prefs::Open(PathOf("b.db")));
    EXPECT_FALSE(Prefs::HasKey("X"));
    Prefs::SetInt("Y", 2);
    ASSERT_TRUE(Prefs::Open(PathOf("a.db")));
    EXPECT_EQ(Prefs::GetInt("X"), 1);
    EXPECT_FALSE(Prefs::HasKey("Y"));
}

TEST_F(PrefsTest, DeleteAllWipesTheFileToo) {
    const std::string path = PathOf("prefs.db");
    const std::string token = "tok-5f0c1e9a-only-on-disk-until-wiped";
    ASSERT_TRUE(Prefs::Open(path));
    Prefs::SetString("ACCESS_TOKEN", token);
    Prefs::SetString("REFRESH_TOKEN", token + "-refresh");
    Prefs::SetInt("SOUND", 1);
    Prefs::DeleteAll();
    EXPECT_FALSE(Prefs::HasKey("SOUND"));
    EXPECT_EQ(RowsOnDisk(path), 0);

    // SQLite can leave the bytes of deleted rows in free pages or in its write-ahead log, so no
    // rows in the table does not prove the token gone. The raw files are searched for a piece
    // shared by both tokens.
    for (const char* suffix : {"", "-wal", "-shm"})
        EXPECT_EQ(ReadBytes(path + suffix).find("only-on-disk"), std::string::npos) << suffix;

    ASSERT_TRUE(Prefs::Open(path));
    EXPECT_FALSE(Prefs::HasKey("ACCESS_TOKEN"));
}

TEST_F(PrefsTest, FileIsReadableByItsOwnerOnly) {
    const std::string folder = PathOf("new/nested");
    const std::string path = folder + "/prefs.db";
    mode_t previous = ::umask(0);  // so the modes come from the store, not the test's umask
    bool opened = Prefs::Open(path);
    Prefs::SetString("ACCESS_TOKEN", "tok");
    ::umask(previous);
    // Checked only after the old umask is back: a failed ASSERT leaves the test at once and would
    // otherwise keep the process at umask 0.
    ASSERT_TRUE(opened);

    EXPECT_EQ(ModeOf(PathOf("new")), 0700u);
    EXPECT_EQ(ModeOf(folder), 0700u);
    for (const char* suffix : {"", "-wal", "-shm"})
        EXPECT_EQ(ModeOf(path + suffix), 0600u) << suffix;

    Prefs::Close();
    // A file loosened after it was made must be tightened again by the next Open.
    ASSERT_EQ(::chmod(path.c_str(), 0644), 0);
    ASSERT_TRUE(Prefs::Open(path));
    EXPECT_EQ(ModeOf(path), 0600u);
}

TEST_F(PrefsTest, BatchLandsInOneTransaction) {
    const std::string path = PathOf("prefs.db");
    ASSERT_TRUE(Prefs::Open(path));
    {
        Prefs::Batch batch;
        Prefs::SetString("A", "1");
        Prefs::SetInt("B", 2);
        {
            Prefs::Batch nested;
            Prefs::SetFloat("C", 3);
        }
        // The end of the nested batch must not commit by itself, so the other connection still
        // sees no rows while Prefs already reads its own pending values.
        EXPECT_EQ(RowsOnDisk(path), 0);
        EXPECT_EQ(Prefs::GetInt("B"), 2);
    }
    EXPECT_EQ(RowsOnDisk(path), 3);
}

TEST_F(PrefsTest, BatchLeftByAnExceptionWritesNothing) {
    const std::string path = PathOf("prefs.db");
    ASSERT_TRUE(Prefs::Open(path));
    Prefs::SetString("KEEP", "old");
    Prefs::SetInt("DROP", 1);

    EXPECT_THROW(
        {
            Prefs::Batch batch;
            Prefs::SetString("KEEP", "new");
            Prefs::SetInt("EXTRA", 1);
            Prefs::DeleteKey("DROP");
            throw std::runtime_error("screen failed");
        },
        std::runtime_error);
    {
        Prefs::Batch outer;
        // The exception is caught inside the outer batch, which then ends normally. Only the inner
        // writes are undone, and this earlier one must be kept.
        Prefs::SetInt("OUTER", 1);
        try {
            Prefs::Batch inner;
            Prefs::SetInt("INNER", 1);
            throw std::runtime_error("inner failed");
        } catch (const std::runtime_error&) {
        }
    }

    // The undo has to reach the values held in memory as well as the file, so both are checked.
    for (bool reopened : {false, true}) {
        if (reopened) ASSERT_TRUE(Prefs::Open(path));
        SCOPED_TRACE(reopened ? "after reopening" : "in memory");
        EXPECT_EQ(Prefs::GetString("KEEP"), "old");
        EXPECT_EQ(Prefs::GetInt("DROP"), 1);
        EXPECT_FALSE(Prefs::HasKey("EXTRA"));
        EXPECT_TRUE(Prefs::HasKey("OUTER"));
        EXPECT_FALSE(Prefs::HasKey("INNER"));
    }
}

TEST_F(PrefsTest, SaveLeavesEverythingInTheMainFile) {
    const std::string path = PathOf("prefs.db");
    ASSERT_TRUE(Prefs::Open(path));
    Prefs::SetString("NAME", "saved");
    Prefs::Save();
    // Without its log, the main file alone must hold the value.
    const std::string copy = PathOf("copy.db");
    // The store is still open here, so nothing done by a later Close can help the copy pass.
    fs::copy_file(path, copy);
    EXPECT_EQ(RowsOnDisk(copy), 1);
}

TEST_F(PrefsTest, UnusableFileFallsBackToMemory) {
    const std::string blocker = PathOf("plain-file");
    std::ofstream(blocker) << "x";

    // Among these are the test's own folder, and a path that treats a plain file as a folder;
    // neither can become a database.
    for (const std::string& path : {PathOf(""), blocker + "/prefs.db", std::string()}) {
        SCOPED_TRACE(path);
        LogCapture log;
        EXPECT_FALSE(Prefs::Open(path));
        EXPECT_FALSE(Prefs::IsPersistent());
        EXPECT_TRUE(log.Contains("keeping values in memory only"));
        Prefs::SetString("NAME", "memory");
        EXPECT_EQ(Prefs::GetString("NAME"), "memory");
        // Clears the values in memory so the next case starts without them.
        Prefs::DeleteAll();
    }
}

TEST_F(PrefsTest, ADamagedFileIsMovedAsideAndANewStoreServesEveryLaterStart) {
    const std::string path = PathOf("prefs.db");
    std::string garbage;
    for (int i = 0; i < 512; ++i) garbage += "this is not a database file ";
    // A real store whose table page was overwritten: it opens, then fails on its first read.
    auto damagedPage = [&] {
        EXPECT_TRUE(Prefs::Open(path));
        for (int i = 0; i < 50; ++i) Prefs::SetString("KEY" + std::to_string(i), "value");
        Prefs::Close();
        // Read after Close, when the main file holds the written values without help from a log.
        std::string bytes = ReadBytes(path);
        EXPECT_GE(bytes.size(), 8192u);
        // Bytes 4096 to 8191 are the second page at a page size of 4096. The header on the first
        // page stays whole, so the file still passes for a database when opened.
        std::fill(bytes.begin() + 4096, bytes.begin() + 8192, '\xff');
        return bytes;
    };
    struct Case {
        const char* name;
        // A function rather than ready bytes, because damagedPage builds its store at the same
        // path and has to run in its own turn.
        std::function<std::string()> bytes;
    } cases[] = {
        {"not a database", [&] { return garbage; }},
        {"a damaged page", damagedPage},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string before = c.bytes();
        std::ofstream(path, std::ios::binary | std::ios::trunc) << before;
        {
            LogCapture log;
            EXPECT_TRUE(Prefs::Open(path));
            EXPECT_TRUE(Prefs::IsPersistent());
            EXPECT_TRUE(log.Contains("moved aside")) << c.name;
        }
        // The bad file is kept byte for byte. The copy from the first case is still there in the
        // second, so the move must also replace an older one.
        EXPECT_EQ(ReadBytes(path + ".damaged"), before);
        EXPECT_EQ(ModeOf(path + ".damaged"), 0600u);
        EXPECT_FALSE(Prefs::HasKey("KEY1"));
        Prefs::SetString("NAME", "kept");
        Prefs::Close();

        // A second start has to find the new store in order; moving it aside again would lose
        // "kept".
        LogCapture log;
        EXPECT_TRUE(Prefs::Open(path));
        EXPECT_FALSE(log.Contains("moved aside"));
        EXPECT_EQ(Prefs::GetString("NAME"), "kept");
        EXPECT_EQ(ModeOf(path), 0600u);
        Prefs::Close();
        fs::remove(path);
    }
}

}  // namespace
}  // namespace engine
