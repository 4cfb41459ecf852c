// The on-disk store: what survives a reopen, file modes, damaged files and failed saves.
#include "platform/store/SqlitePreferenceStore.h"
#include "platform/store/StoreTestSupport.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <optional>
#include <random>

#include <sys/stat.h>

namespace {

namespace fs = std::filesystem;
using platform::SqlitePreferenceStore;

// Gives each test its own folder with a store already open in it. The store may be null when
// opening fails, so tests about opening check it before use.
class SqlitePreferenceStoreTest : public ::testing::Test {
  protected:
    // Lets the old store go before opening the next. A plain assignment would open the second
    // store while the first still had the file open, and the test would not see a true restart.
    void reopen() {
        store.reset();
        store = SqlitePreferenceStore::open(folder.data());
    }
    fs::path file() const { return folder.data() / SqlitePreferenceStore::kFileName; }

    // The order of these three matters. The folder must exist as an object before the store opens
    // in it, and the log must be listening by then to catch lines from that first open.
    // Destruction runs backwards, so the store goes first.
    testsupport::TempFolder folder;
    storetest::LogCapture log;
    std::unique_ptr<SqlitePreferenceStore> store = SqlitePreferenceStore::open(folder.data());
};

// Masks off the file type bits, so a regular file of mode 0600 compares equal to 0600. If stat
// fails, the zeroed struct makes the result 0 and the test is marked failed.
mode_t modeOf(const fs::path& path) {
    struct stat info {};
    EXPECT_EQ(::stat(path.c_str(), &info), 0) << path;
    return info.st_mode & 07777;
}

TEST_F(SqlitePreferenceStoreTest, SavedValuesOfBothTypesSurviveAReopen) {
    ASSERT_NE(store, nullptr);
    store->setInt("score", 1234);
    store->setString("name", "Ada");
    store->setInt("switch", 1);
    // The same key changes type before the save. The later string wins, and asking for an int
    // afterwards gives the caller's default.
    store->setString("switch", "now text");
    store->setString("gone", "x");
    ASSERT_TRUE(store->save());
    // The row for this key is already on disk, so the second save has to remove it rather than
    // just not write it.
    store->deleteKey("gone");
    ASSERT_TRUE(store->save());

    reopen();
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(store->getInt("score"), 1234);
    EXPECT_EQ(store->getString("name"), "Ada");
    EXPECT_EQ(store->getString("switch"), "now text");
    EXPECT_EQ(store->getInt("switch", -1), -1);
    EXPECT_FALSE(store->hasKey("gone"));
    // The three rows are score, name and switch. A key that changed type must not leave a second
    // row behind.
    EXPECT_EQ(storetest::countRows(file()), 3);
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(SqlitePreferenceStoreTest, ChangesWithoutASaveAreNotOnDisk) {
    store->setInt("kept", 1);
    ASSERT_TRUE(store->save());
    store->setInt("kept", 2);
    store->setInt("unsaved", 3);
    // This clears the pending values too, yet the reopened store still has kept as 1: neither
    // deleteAll nor closing the store writes anything by itself.
    store->deleteAll();
    store->setString("also-unsaved", "x");

    reopen();
    EXPECT_EQ(store->getInt("kept"), 1);
    EXPECT_FALSE(store->hasKey("unsaved"));
    EXPECT_FALSE(store->hasKey("also-unsaved"));
}

TEST_F(SqlitePreferenceStoreTest, DeletesRemoveTheirRowsOnSave) {
    for (const char* key : {"a", "b", "c"})
        store->setInt(key, 1);
    ASSERT_TRUE(store->save());
    store->deleteKey("b");
    // Still three, because a delete stays in memory until the save.
    EXPECT_EQ(storetest::countRows(file()), 3);
    ASSERT_TRUE(store->save());
    EXPECT_EQ(storetest::countRows(file()), 2);

    // A clear and a later set go into one save. The old rows a and c must go while the new one
    // stays, which leaves one row.
    store->deleteAll();
    store->setString("after", "clear");
    ASSERT_TRUE(store->save());
    EXPECT_EQ(storetest::countRows(file()), 1);
    reopen();
    EXPECT_FALSE(store->hasKey("a"));
    EXPECT_EQ(store->getString("after"), "clear");
}

TEST_F(SqlitePreferenceStoreTest, FolderAndFileAreReadableByTheOwnerOnly) {
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(modeOf(folder.data()), 0700u);
    EXPECT_EQ(modeOf(file()), 0600u);

    // The mode is loosened while no store is open, so the 0600 found afterwards must come from
    // opening an existing file, not from creating one.
    store.reset();
    ASSERT_EQ(::chmod(file().c_str(), 0644), 0);
    reopen();
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(modeOf(file()), 0600u);
}

TEST_F(SqlitePreferenceStoreTest, AFailedSaveRollsBackAndKeepsTheChangesForTheNextSave) {
    store->setInt("before", 1);
    ASSERT_TRUE(store->save());
    // A trigger from outside makes one write fail after others in the same save went in.
    storetest::execRaw(file(), "CREATE TRIGGER refuse BEFORE INSERT ON prefs WHEN NEW.key = 'z-refused' "
                               "BEGIN SELECT RAISE(ABORT, 'refused'); END");
    store->setInt("a-first", 10);
    store->deleteKey("before");
    store->setString("z-refused", "v");
    EXPECT_FALSE(store->save());
    EXPECT_TRUE(log.contains("save failed"));
    EXPECT_EQ(storetest::countRows(file()), 1);
    // The failed save must not throw away what the game sees in memory.
    EXPECT_EQ(store->getInt("a-first"), 10);

    storetest::execRaw(file(), "DROP TRIGGER refuse");
    // Nothing is set again before this save, so it succeeds in writing all three changes only if
    // the failed one kept them pending.
    ASSERT_TRUE(store->save());
    reopen();
    EXPECT_EQ(store->getInt("a-first"), 10);
    EXPECT_EQ(store->getString("z-refused"), "v");
    EXPECT_FALSE(store->hasKey("before"));
}

struct Damage {
    const char* name;
    void (*apply)(const fs::path& file);
};

void writeBytes(const fs::path& file, const std::string& bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << bytes;
}

// The fixed seed gives the same bytes on every run, so a failure can be repeated.
std::string randomBytes(size_t size) {
    std::mt19937 random(7);
    std::string bytes(size, '\0');
    for (char& c : bytes)
        c = static_cast<char>(random());
    return bytes;
}

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// Damage. Without it a failure would print the struct's raw bytes.
void PrintTo(const Damage& damage, std::ostream* out) {
    *out << damage.name;
}

// Each entry is applied to a closed store's file. Truncated keeps half the length plus 100 bytes,
// which is never a whole number of SQLite pages: 81920 bytes would become 41060.
const Damage kDamages[] = {
    {"RandomBytes", [](const fs::path& file) { writeBytes(file, randomBytes(8192)); }},
    {"OtherTable",
     [](const fs::path& file) {
         // Without the removal the new table would only join the existing prefs table, and the
         // file would still be a usable store.
         fs::remove(file);
         storetest::execRaw(file, "CREATE TABLE scores(id INTEGER PRIMARY KEY, points INTEGER)");
     }},
    {"PrefsTableOfAnotherShape",
     [](const fs::path& file) {
         // The old file has to go first, or creating a second table called prefs would fail. The
         // new one has the right name but lacks the int_value and text_value columns.
         fs::remove(file);
         storetest::execRaw(file, "CREATE TABLE prefs(key TEXT PRIMARY KEY, value BLOB)");
     }},
    {"Truncated", [](const fs::path& file) { fs::resize_file(file, fs::file_size(file) / 2 + 100); }},
};

class SqlitePreferenceStoreDamage : public SqlitePreferenceStoreTest,
                                    public ::testing::WithParamInterface<Damage> {};

TEST_P(SqlitePreferenceStoreDamage, IsMovedAsideWithALogLineAndTheStoreStartsEmpty) {
    // 300 values of 200 bytes make at least 60000 bytes, so the file spans many pages and cutting
    // it in half loses real content.
    for (int i = 0; i < 300; ++i)
        store->setString("key" + std::to_string(i), std::string(200, 'v'));
    ASSERT_TRUE(store->save());
    store.reset();
    GetParam().apply(file());
    // Measured after the damage and before the reopen, to show below that the file was moved
    // whole.
    const auto damagedSize = fs::file_size(file());

    reopen();
    ASSERT_NE(store, nullptr);
    EXPECT_FALSE(store->hasKey("key0"));
    const auto moved = storetest::damagedFiles(folder.data());
    ASSERT_EQ(moved.size(), 1u);
    EXPECT_EQ(fs::file_size(moved[0]), damagedSize);
    EXPECT_TRUE(log.contains("damaged")) << ::testing::PrintToString(log.lines());
    EXPECT_TRUE(log.contains(moved[0].filename().string()));

    // The replacement must be a working store. It keeps a value over another reopen, and that
    // reopen moves nothing more aside.
    store->setInt("fresh", 1);
    ASSERT_TRUE(store->save());
    reopen();
    EXPECT_EQ(store->getInt("fresh"), 1);
    EXPECT_EQ(modeOf(file()), 0600u);
    EXPECT_EQ(storetest::damagedFiles(folder.data()).size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Files, SqlitePreferenceStoreDamage, ::testing::ValuesIn(kDamages),
                         [](const ::testing::TestParamInfo<Damage>& param) {
                             // These become part of the test names, so they must be unique and
                             // made of letters and digits only.
                             return std::string(param.param.name);
                         });

TEST_F(SqlitePreferenceStoreTest, AnEmptyFileIsAFreshStoreNotADamagedOne) {
    store.reset();
    writeBytes(file(), "");
    reopen();
    ASSERT_NE(store, nullptr);
    EXPECT_TRUE(storetest::damagedFiles(folder.data()).empty());
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(SqlitePreferenceStoreTest, AnUnusableFolderGivesNoStore) {
    store.reset();
    // A regular file stands where the data folder should be, so the folder cannot be made.
    writeBytes(folder.path() / "plain-file", "x");
    EXPECT_EQ(SqlitePreferenceStore::open(folder.path() / "plain-file"), nullptr);
    EXPECT_TRUE(log.contains("cannot create folder"));
}

// Sets or unsets a variable for one scope and puts the earlier state back at its end. It keeps the
// name pointer without copying the text, so the name must outlive the object; the tests pass
// literals.
class ScopedEnv {
  public:
    ScopedEnv(const char* name, std::optional<std::string> value) : _name(name) {
        // Copied at once, because the pointer from getenv may not survive the setenv below. An
        // empty optional means the variable was not set, which differs from set but empty.
        if (const char* old = std::getenv(name)) _old = old;
        if (value)
            ::setenv(name, value->c_str(), 1);
        else
            ::unsetenv(name);
    }
    ~ScopedEnv() {
        if (_old)
            ::setenv(_name, _old->c_str(), 1);
        else
            ::unsetenv(_name);
    }

  private:
    const char* _name;
    std::optional<std::string> _old;
};

TEST(SqlitePreferenceStoreFolder, FollowsXdgDataHomeOnlyWhenAbsolute) {
    struct Case {
        std::optional<std::string> xdg;
        const char* expected;
    };
    const Case cases[] = {
        {"/xdg/data", "/xdg/data/vornel"},
        {"relative/data", "/home/ada/.local/share/vornel"},
        {"", "/home/ada/.local/share/vornel"},
        {std::nullopt, "/home/ada/.local/share/vornel"},
    };
    ScopedEnv home("HOME", "/home/ada");
    for (const Case& c : cases) {
        // Made anew for each case, so one case's value is undone before the next begins.
        ScopedEnv xdg("XDG_DATA_HOME", c.xdg);
        EXPECT_EQ(SqlitePreferenceStore::defaultDataFolder(), fs::path(c.expected))
            << c.xdg.value_or("(unset)");
    }
}

} // namespace
