// The scores of the local leaderboard file come into the history of finished games once, as
// games with only a date and a score, and the file stays as it was.
#include "app/LeaderboardImport.h"
#include "platform/services/DesktopGamesService.h"
#include "platform/store/SqlitePreferenceStore.h"
#include "platform/store/StoreTestSupport.h"
#include "scenes/BuildSettings.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

namespace {

namespace fs = std::filesystem;
using platform::GameRecord;

// The leaderboard file and the store share one data folder, the same one the import is given.
class LeaderboardImport : public ::testing::Test {
  protected:
    fs::path leaderboard() const { return folder.data() / platform::DesktopGamesService::kFileName; }
    // Appends, so a later call adds to the earlier lines; binary mode keeps the bytes exactly as
    // written for the comparison in the test.
    void write(const std::string& text) {
        fs::create_directories(folder.data());
        std::ofstream(leaderboard(), std::ios::binary | std::ios::app) << text;
    }
    std::string fileBytes() const {
        std::ifstream in(leaderboard(), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    std::unique_ptr<platform::SqlitePreferenceStore> open() { return platform::SqlitePreferenceStore::open(folder.data()); }

    testsupport::TempFolder folder;
    storetest::LogCapture log;
};

TEST_F(LeaderboardImport, BringsInTheGamesOwnScoresOnceInDateOrderAndLeavesTheFileAlone) {
    const std::string id = scenes::build::kLeaderboardId;
    // Fields are date, score and leaderboard id, parted by tabs. Besides the damaged line, those
    // to be passed over have another id, a negative score, month 13, letters after the digits, or
    // a number too big for a 32-bit int. A score of 0 counts, and so does the last line, though no
    // newline ends it.
    write("2026-12-05 20:00:00\t700\t" + id + "\n"
          "2026-12-01 09:30:00\t150\t" + id + "\n"
          "this line is damaged\n"
          "2026-12-02 10:00:00\t9999\tsome.other.leaderboard\n"
          "2026-12-03 11:00:00\t-40\t" + id + "\n"
          "2026-13-40 11:00:00\t300\t" + id + "\n"
          "2026-12-04 12:00:00\t12abc\t" + id + "\n"
          "2026-12-04 12:30:00\t99999999999\t" + id + "\n"
          "2026-12-06 08:00:00\t0\t" + id + "\n"
          "2026-12-06 08:00:00\t420\t" + id);
    const std::string before = fileBytes();
    // Oldest first, whatever the file's order. The two games of 08:00:00 share a date, and there
    // 420 is expected before 0, the reverse of their lines.
    const std::vector<GameRecord> expected = {{"2026-12-01 09:30:00", 150, std::nullopt},
                                              {"2026-12-05 20:00:00", 700, std::nullopt},
                                              {"2026-12-06 08:00:00", 420, std::nullopt},
                                              {"2026-12-06 08:00:00", 0, std::nullopt}};
    {
        // The test does not call save() in this block, so the reopened store below shows whether
        // the import was kept without it.
        auto store = open();
        ASSERT_NE(store, nullptr);
        vornel::importLeaderboardOnce(*store, folder.data());
        EXPECT_EQ(store->games(), expected);
    }
    EXPECT_EQ(fileBytes(), before);

    // A later game reported to the leaderboard is the history's own, not brought in again.
    write("\n2026-12-07 21:00:00\t880\t" + id + "\n");
    auto store = open();
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(store->games(), expected) << "kept by the file";
    // The file now holds a valid 880 line as well, yet this second import must add nothing. Only
    // recordGame brings that game in, giving 4 + 1 = 5 games; a repeated import would give more.
    vornel::importLeaderboardOnce(*store, folder.data());
    store->recordGame({"2026-12-07 21:00:00", 880, platform::GameDetails{}});
    ASSERT_TRUE(store->save());
    // Closed before it is opened again, so the count is of what was saved rather than of what this
    // object held in memory.
    store.reset();
    store = open();
    ASSERT_EQ(store->games().size(), expected.size() + 1);
    EXPECT_EQ(store->games().back().score, 880);
}

TEST_F(LeaderboardImport, NoFileOrAnEmptyOneBringsNothingAndIsNotTriedAgain) {
    auto store = open();
    ASSERT_NE(store, nullptr);
    // Finding no file still uses up the one import. The line written next is one the other test's
    // import accepts, so an empty history at the end can only mean that the second call did not
    // bring it in.
    vornel::importLeaderboardOnce(*store, folder.data());
    EXPECT_TRUE(store->games().empty());
    write("2026-12-01 09:30:00\t150\t" + std::string(scenes::build::kLeaderboardId) + "\n");
    store.reset();
    store = open();
    vornel::importLeaderboardOnce(*store, folder.data());
    EXPECT_TRUE(store->games().empty()) << "a first start without a leaderboard marks the history as started";
}

} // namespace
