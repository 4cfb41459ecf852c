// Moving a damaged file aside takes its side files along and never overwrites an earlier copy.
#include "platform/store/PrivateFiles.h"
#include "platform/store/StoreTestSupport.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <regex>

namespace {

namespace fs = std::filesystem;

TEST(PrivateFiles, MoveAsideTakesTheSideFilesAlongUnderAStampedName) {
    testsupport::TempFolder folder;
    std::string error;
    ASSERT_TRUE(platform::store::ensurePrivateFolder(folder.data(), error)) << error;
    const fs::path file = folder.data() / "prefs.sqlite3";
    std::ofstream(file) << "main";
    // SQLite finds these side files by the database's name plus the suffix. Left behind, they
    // could be taken for those of a new file under the old name; moved, they must carry the same
    // new name to stay with their database.
    std::ofstream(file.string() + "-journal") << "journal";
    std::ofstream(file.string() + "-wal") << "wal";

    const auto moved = platform::store::moveAsideDamaged(file, error);
    ASSERT_TRUE(moved) << error;
    EXPECT_TRUE(
        std::regex_match(moved->filename().string(), std::regex(R"(prefs\.sqlite3\.damaged-\d{8}T\d{6})")))
        << *moved;
    EXPECT_EQ(testsupport::readFile(*moved), "main");
    EXPECT_EQ(testsupport::readFile(moved->string() + "-journal"), "journal");
    EXPECT_EQ(testsupport::readFile(moved->string() + "-wal"), "wal");
    EXPECT_FALSE(fs::exists(file));
    EXPECT_FALSE(fs::exists(file.string() + "-journal"));
    EXPECT_FALSE(fs::exists(file.string() + "-wal"));

    std::ofstream(file) << "second";
    const auto again = platform::store::moveAsideDamaged(file, error);
    ASSERT_TRUE(again) << error;
    // The stamp counts whole seconds, and this second move can fall within the same second as the
    // first. The names must differ even then, or the earlier copy would be overwritten.
    EXPECT_NE(*again, *moved);
    EXPECT_EQ(testsupport::readFile(*moved), "main");
    EXPECT_EQ(testsupport::readFile(*again), "second");
}

} // namespace
