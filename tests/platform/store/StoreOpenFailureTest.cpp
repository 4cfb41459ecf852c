// Opening the store through real links and real locks: links in the folders above the store
// are followed, and a file that cannot be used for any reason but damage is left exactly
// as it was, with a reason the player can be told.
#include "platform/store/SqlitePreferenceStore.h"
#include "platform/store/StoreTestSupport.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <fstream>
#include <functional>
#include <iterator>
#include <string>

namespace {

namespace fs = std::filesystem;
using platform::SqlitePreferenceStore;

// The store lives only inside this call, so a later open has to find the score on disk. An ASSERT
// here ends just this helper; the caller carries on after the failure is recorded.
void saveBestScore(const fs::path& dataFolder, int score) {
    auto store = SqlitePreferenceStore::open(dataFolder);
    ASSERT_NE(store, nullptr);
    store->setInt("BEST_SCORE", score);
    ASSERT_TRUE(store->save());
}

// Searches the whole tree, because behind a link the real folder may lie far from the path the
// game was given. Directory links themselves are not entered by default, so a linked folder is
// seen once, at its real place.
std::vector<fs::path> damagedFilesUnder(const fs::path& top) {
    std::vector<fs::path> found;
    for (const auto& entry : fs::recursive_directory_iterator(top))
        if (entry.path().filename().string().find(".damaged-") != std::string::npos)
            found.push_back(entry.path());
    return found;
}

struct LinkedPath {
    const char* name;
    // Makes the real folders under `top` and returns the data folder as the game sees it,
    // with a link somewhere on the way.
    std::function<fs::path(const fs::path& top)> make;
};

void PrintTo(const LinkedPath& linked, std::ostream* out) {
    *out << linked.name;
}

const LinkedPath kLinkedPaths[] = {
    {"HomeIsALink",
     [](const fs::path& top) {
         // Only the link's target exists beforehand. The folders .local/share/vornel are still
         // missing, so the first open has to make them through the link.
         fs::create_directories(top / "disk2" / "ada");
         fs::create_directory_symlink(top / "disk2" / "ada", top / "home");
         return top / "home" / ".local" / "share" / "vornel";
     }},
    {"DataHomeIsARelativeLink",
     [](const fs::path& top) {
         fs::create_directories(top / "elsewhere" / "share");
         // A relative target is resolved from the folder that holds the link, not from the working
         // directory: top/xdg leads to top/elsewhere/share.
         fs::create_directory_symlink("elsewhere/share", top / "xdg");
         return top / "xdg" / "vornel";
     }},
    {"DataFolderIsALink",
     [](const fs::path& top) {
         fs::create_directories(top / "synced" / "vornel-data");
         fs::create_directories(top / "share");
         // Here the last part of the path is itself the link, and the data folder behind it
         // already exists.
         fs::create_directory_symlink(top / "synced" / "vornel-data", top / "share" / "vornel");
         return top / "share" / "vornel";
     }},
};

class StoreThroughLinks : public ::testing::TestWithParam<LinkedPath> {
  protected:
    testsupport::TempFolder folder;
    storetest::LogCapture log;
};

TEST_P(StoreThroughLinks, KeepsItsValuesAcrossStartsAndIsNeverMovedAside) {
    // TempFolder picks a name but does not create the folder.
    fs::create_directories(folder.path());
    const fs::path data = GetParam().make(folder.path());

    saveBestScore(data, 39);
    // Each pass opens afresh after the previous store has gone out of scope and writes nothing, so
    // 39 has to be read from disk both times.
    for (int start = 0; start < 2; ++start) {
        std::string whyNot;
        auto store = SqlitePreferenceStore::open(data, &whyNot);
        ASSERT_NE(store, nullptr) << whyNot << ::testing::PrintToString(log.lines());
        EXPECT_EQ(store->getInt("BEST_SCORE"), 39);
    }
    // canonical resolves the links in the folders, while symlink_status does not follow the last
    // part. A store file that had become a link would therefore fail here.
    EXPECT_TRUE(
        fs::is_regular_file(fs::symlink_status(fs::canonical(data) / SqlitePreferenceStore::kFileName)));
    EXPECT_TRUE(damagedFilesUnder(folder.path()).empty());
    EXPECT_FALSE(log.contains("damaged")) << ::testing::PrintToString(log.lines());
}

INSTANTIATE_TEST_SUITE_P(Paths, StoreThroughLinks, ::testing::ValuesIn(kLinkedPaths),
                         [](const ::testing::TestParamInfo<LinkedPath>& param) {
                             // GoogleTest builds the test name from this, so the names in
                             // kLinkedPaths must be unique and free of spaces and punctuation.
                             return std::string(param.param.name);
                         });

class StoreThatCannotBeUsed : public ::testing::Test {
  protected:
    // Each test starts from a good file holding 39, so a refusal comes from what the test does to
    // it afterwards.
    void SetUp() override { saveBestScore(folder.data(), 39); }
    fs::path file() const { return folder.data() / SqlitePreferenceStore::kFileName; }

    // Opens the store and checks that nothing on disk changed and the player gets a reason.
    void expectLeftAsItIs(const fs::path& watched, const std::string& reasonPart) {
        const std::string before = testsupport::readFile(watched);
        std::string whyNot;
        EXPECT_EQ(SqlitePreferenceStore::open(folder.data(), &whyNot), nullptr);
        EXPECT_NE(whyNot.find(reasonPart), std::string::npos) << whyNot;
        EXPECT_EQ(testsupport::readFile(watched), before);
        EXPECT_TRUE(damagedFilesUnder(folder.path()).empty());
        EXPECT_TRUE(log.contains("left as it is") || log.contains("cannot create"))
            << ::testing::PrintToString(log.lines());
    }

    testsupport::TempFolder folder;
    storetest::LogCapture log;
};

TEST_F(StoreThatCannotBeUsed, ALockHeldByAnotherConnectionLeavesTheFileAndItsScores) {
    // The lock has to last until the check is over, so it is a local of the test. Without held()
    // being true, a successful open would prove nothing.
    storetest::HeldLock lock(file());
    ASSERT_TRUE(lock.held());
    // SQLite's words alone: the statement that met the lock is for the log.
    expectLeftAsItIs(file(), "the save file cannot be used (database is locked)");
}

TEST_F(StoreThatCannotBeUsed, AFileInANewerFormatIsLeftForTheProgramThatWroteIt) {
    std::string bytes = testsupport::readFile(file());
    bytes[18] = '\x03'; // the write format version
    std::ofstream(file(), std::ios::binary | std::ios::trunc) << bytes;
    expectLeftAsItIs(file(), "newer");
}

TEST_F(StoreThatCannotBeUsed, AStoreFileThatIsALinkIsNotFollowedNorMovedAside) {
    const fs::path other = folder.path() / "notes.txt";
    std::ofstream(other) << "the player's own notes\n";
    // A link cannot be created over an existing name, so the real store file has to go first.
    fs::remove(file());
    fs::create_symlink(other, file());
    expectLeftAsItIs(other, "cannot be opened");
    EXPECT_TRUE(fs::is_symlink(file()));
}

TEST_F(StoreThatCannotBeUsed, NoHomeFolderGivesAReasonAndNoStore) {
    std::string whyNot;
    // An empty path is how open is told that there is no home folder. The reason is compared whole
    // here, not by a part of it.
    EXPECT_EQ(SqlitePreferenceStore::open(fs::path(), &whyNot), nullptr);
    EXPECT_EQ(whyNot, "no home folder is known");
}

} // namespace
