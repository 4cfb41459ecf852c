// The files the game appends to (the analytics log and the local leaderboard), put to the
// test with real links, a real pipe and real umasks: only a plain file of the game's own is
// ever written or has its mode set, and the folders on the way are the player's alone.
#include "platform/services/DesktopAnalytics.h"
#include "platform/services/LocalLeaderboard.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include <sys/stat.h>
#include <sys/types.h>

namespace {

namespace fs = std::filesystem;

// One writer under test. The tests see it only through appendOne, so the same link, pipe and
// permission checks run against each writer.
struct Appender {
    const char* name;
    const char* fileName;
    std::function<bool(const fs::path& dataFolder)> appendOne; // true when the line was written
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in Appender's namespace;
// without it a failure would print the raw bytes of the struct.
void PrintTo(const Appender& appender, std::ostream* out) {
    *out << appender.name;
}

const Appender kAppenders[] = {
    {"Leaderboard", "leaderboard.tsv",
     [](const fs::path& dataFolder) {
         platform::LocalLeaderboard board(dataFolder / "leaderboard.tsv");
         return board.add("board", 39, platform::DateTime{2026, 12, 23, 10, 0, 0});
     }},
    {"Analytics", platform::DesktopAnalytics::kFileName,
     [](const fs::path& dataFolder) {
         // The result has to be read off the disk here. symlink_status does not follow a link, so
         // a link or a pipe in the file's place counts as not written, and so does an empty file.
         // The error_code overloads keep a missing file from throwing.
         platform::DesktopAnalytics(dataFolder).logEvent("rate_game");
         const fs::path file = dataFolder / platform::DesktopAnalytics::kFileName;
         std::error_code ec;
         return fs::is_regular_file(fs::symlink_status(file, ec)) && fs::file_size(file, ec) > 0;
     }},
};

class AppendedFile : public ::testing::TestWithParam<Appender> {
  protected:
    // The fixture does not create this folder, so a test can prepare it first or leave that to the
    // writer.
    fs::path data() const { return folder.path() / "vornel"; }
    fs::path file() const { return data() / GetParam().fileName; }

    testsupport::TempFolder folder;
};

TEST_P(AppendedFile, ALinkInItsPlaceIsNotFollowedAndItsTargetKeepsItsTextAndMode) {
    fs::create_directories(data());
    const fs::path notes = folder.path() / "notes.txt";
    testsupport::writeFile(notes, "the player's own notes\n");
    // The mode is set outright so that the umask of the test run plays no part. It also differs
    // from the 0600 the writers give their own file, so a change made through the link would show.
    fs::permissions(notes, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                               fs::perms::others_read);
    fs::create_symlink(notes, file());

    EXPECT_FALSE(GetParam().appendOne(data()));
    EXPECT_EQ(testsupport::readFile(notes), "the player's own notes\n");
    EXPECT_EQ(testsupport::permissionBits(notes), 0644u);
    // The link must also still be there: replacing it with a fresh file would be a failure too.
    EXPECT_TRUE(fs::is_symlink(file()));
}

TEST_P(AppendedFile, APipeInItsPlaceIsRefusedWithoutWaiting) {
    fs::create_directories(data());
    // Nobody opens the reading end, so an ordinary blocking open for writing would hang the test
    // here.
    ASSERT_EQ(::mkfifo(file().c_str(), 0600), 0);
    EXPECT_FALSE(GetParam().appendOne(data()));
    EXPECT_TRUE(fs::is_fifo(file()));
}

TEST_P(AppendedFile, FoldersMadeOnTheWayAndAnOlderDataFolderAreTheOwnersOnly) {
    // A mask of 0 would leave new folders open to everyone, and 0777 would take even the owner's
    // bits away, so the expected modes hold only if they do not depend on the umask.
    for (const mode_t mask : {mode_t{0}, mode_t{022}, mode_t{0777}}) {
        SCOPED_TRACE(mask);
        const fs::path top = folder.path() / ("umask" + std::to_string(mask));
        const fs::path nested = top / ".local" / "share" / "vornel";
        // The umask belongs to the whole process, so it is put back straight after the append,
        // before any check can end the round.
        const mode_t previous = ::umask(mask);
        const bool written = GetParam().appendOne(nested);
        ::umask(previous);
        EXPECT_TRUE(written);
        for (const fs::path& made : {top / ".local", top / ".local" / "share", nested})
            EXPECT_EQ(testsupport::permissionBits(made), 0700u) << made;
        EXPECT_EQ(testsupport::permissionBits(nested / GetParam().fileName), 0600u);
    }
    // A data folder that already exists with mode 0755 must be narrowed to 0700 by the next
    // append.
    fs::create_directories(data());
    fs::permissions(data(), fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                fs::perms::others_read | fs::perms::others_exec);
    EXPECT_TRUE(GetParam().appendOne(data()));
    EXPECT_EQ(testsupport::permissionBits(data()), 0700u);
}

// The names become part of the test names, where GoogleTest accepts only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Files, AppendedFile, ::testing::ValuesIn(kAppenders),
                         [](const ::testing::TestParamInfo<Appender>& param) {
                             return std::string(param.param.name);
                         });

} // namespace
