// Store files in write-ahead-log mode that the game will not use: whether it leaves such a
// file in place or moves it aside as damaged, not one byte of it may change, since the
// player (or the program that made it) may still want what is in it.
#include "platform/store/SqlitePreferenceStore.h"
#include "platform/store/StoreTestSupport.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>

namespace {

namespace fs = std::filesystem;
using platform::SqlitePreferenceStore;

// Where two versions of a file differ, briefly: the offsets of the first few changed bytes.
std::string differences(const std::string& before, const std::string& after) {
    if (before == after) return {};
    std::string text = "sizes " + std::to_string(before.size()) + " and " + std::to_string(after.size()) + "; bytes";
    int shown = 0;
    for (std::size_t i = 0; i < std::min(before.size(), after.size()) && shown < 8; ++i)
        if (before[i] != after[i]) {
            text += " " + std::to_string(i);
            ++shown;
        }
    return text;
}

struct RefusedFile {
    const char* name;
    const char* schema; // run after the file is switched to write-ahead logging
    bool movedAside;    // damaged (moved aside) rather than left in place
};

void PrintTo(const RefusedFile& refused, std::ostream* out) {
    *out << refused.name;
}

const RefusedFile kRefused[] = {
    {"PrefsTableOfAnotherLayout",
     "CREATE TABLE prefs(key TEXT, value BLOB); INSERT INTO prefs VALUES('BEST_SCORE', x'2a');", true},
    {"NoTableOfOurs", "CREATE TABLE notes(line TEXT); INSERT INTO notes VALUES('the player''s own');", true},
    // SQLite reads the schema but cannot run it here: no verdict on the file.
    {"TableOfAModuleSqliteLacksHere",
     "PRAGMA writable_schema=ON; INSERT INTO sqlite_schema VALUES('table','prefs','prefs',0,"
     "'CREATE VIRTUAL TABLE prefs USING module_of_another_program(key, int_value, text_value)');",
     false},
};

class RefusedWalFile : public ::testing::TestWithParam<RefusedFile> {
  protected:
    fs::path file() const { return folder.data() / SqlitePreferenceStore::kFileName; }

    testsupport::TempFolder folder;
    storetest::LogCapture log;
};

TEST_P(RefusedWalFile, KeepsEveryByteWhereverItEndsUp) {
    fs::create_directories(folder.data());
    storetest::execRaw(file(), "PRAGMA journal_mode=WAL");
    storetest::execRaw(file(), GetParam().schema);
    const std::string before = testsupport::readFile(file());
    ASSERT_EQ(before.substr(18, 2), std::string("\x02\x02", 2)) << "not in write-ahead-log mode";

    std::string whyNot;
    auto store = SqlitePreferenceStore::open(folder.data(), &whyNot);
    const auto damaged = storetest::damagedFiles(folder.data());
    if (GetParam().movedAside) {
        ASSERT_NE(store, nullptr) << whyNot << ::testing::PrintToString(log.lines());
        ASSERT_EQ(damaged.size(), 1u);
        EXPECT_EQ(differences(before, testsupport::readFile(damaged.front())), "");
        EXPECT_TRUE(log.contains("moved aside")) << ::testing::PrintToString(log.lines());
    } else {
        EXPECT_EQ(store, nullptr);
        EXPECT_NE(whyNot.find("cannot be used"), std::string::npos) << whyNot;
        EXPECT_TRUE(damaged.empty());
        EXPECT_EQ(differences(before, testsupport::readFile(file())), "");
        EXPECT_TRUE(log.contains("left as it is")) << ::testing::PrintToString(log.lines());
    }
    store.reset();
    for (const char* side : {"-wal", "-shm", "-journal"})
        EXPECT_FALSE(fs::exists(file().string() + side)) << side;
}

INSTANTIATE_TEST_SUITE_P(Files, RefusedWalFile, ::testing::ValuesIn(kRefused),
                         [](const ::testing::TestParamInfo<RefusedFile>& param) {
                             return std::string(param.param.name);
                         });

} // namespace
