/*
 * Runs DesktopGamesService on a temporary folder and steps engine frames by hand, because its
 * answers arrive on a later frame rather than inside the call. Reported scores go to a file dated
 * by a clock the tests can set. Showing the leaderboard reads that file on a worker and hands the
 * presenter either a list of scores or a message.
 */
#include "platform/services/DesktopGamesService.h"
#include "platform/core/DateTime.h"
#include "platform/services/LeaderboardPresenter.h"
#include "support/TempFolder.h"
#include "support/EngineFixture.h"

#include <chrono>
#include <fstream>
#include <optional>
#include <thread>

using namespace platform;

namespace {

// Keeps each call apart, so a test can check how often it was asked as well as what it was given.
struct RecordingPresenter : LeaderboardPresenter {
    void showScores(std::vector<ScoreEntry> topTen) override { scores.push_back(std::move(topTen)); }
    void showMessage(std::string message) override { messages.push_back(std::move(message)); }
    std::vector<std::vector<ScoreEntry>> scores;
    std::vector<std::string> messages;
};

class DesktopGames : public testsupport::EngineFixture {
  protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // The lambda reads the clock member at each call, so a test dates a score by setting clock
        // before reporting it. It captures this fixture, so TearDown must remove it.
        DateTime::setClockForTests([this] { return clock; });
        games.setPresenter(&presenter);
    }
    void TearDown() override {
        DateTime::setClockForTests(nullptr);
        EngineFixture::TearDown();
    }

    // Steps frames until the board's worker has read the file and the presenter was asked.
    void stepUntilPresented() {
        // Either kind of answer ends the wait, since an empty board gives a message instead of
        // scores. After 5000 frames, at least five seconds, it gives up quietly and the caller's
        // own expectations fail.
        const std::size_t before = presenter.scores.size() + presenter.messages.size();
        for (int i = 0; i < 5000 && presenter.scores.size() + presenter.messages.size() == before; ++i) {
            step();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }

    // Records the answer of a completion and whether it has arrived.
    GamesService::Done answerInto(std::optional<bool>& answer) {
        // The completion keeps a reference, so the optional must outlive the frame that answers.
        // Empty means no answer yet, which differs from an answer of false.
        return [&answer](bool ok) { answer = ok; };
    }

    // Declared before games, which takes its path on construction and so must be built later and
    // destroyed earlier than the folder.
    testsupport::TempFolder folder;
    DesktopGamesService games{folder.path(), "board_a"};
    RecordingPresenter presenter;
    DateTime clock{2026, 12, 23, 20, 0, 0};
};

} // namespace

// The scores are a file on this computer: signing in needs no network.
TEST_F(DesktopGames, SignInSucceedsWhateverTheNetworkAndAnswersOnTheNextFrame) {
    for (const NetworkReachability reach : {NetworkReachability::NotReachable, NetworkReachability::ViaCarrierDataNetwork,
                                            NetworkReachability::ViaLocalAreaNetwork}) {
        backend.setReachability(reach);
        std::optional<bool> answer;
        games.signIn(answerInto(answer));
        // This asks only whether the optional holds a value, so even an early answer of false
        // would fail here.
        EXPECT_FALSE(answer) << "answered inside the call";
        step();
        EXPECT_EQ(answer, true) << static_cast<int>(reach);
    }
}

TEST_F(DesktopGames, ReportedScoresAreShownBestTenWithTheirDates) {
    std::vector<std::optional<bool>> answers(12);
    // 5 and 12 share no factor, so i * 5 % 12 takes each value from 0 to 11 once, out of order: 0,
    // 5, 10, 3 and so on. The scores run from 0 to 1100, of which the best ten are 1100 down to
    // 200.
    for (int i = 0; i < 12; ++i) {
        clock = DateTime{2026, 12, 1 + i, 20, 0, 0};
        games.reportScore((i * 5) % 12 * 100, "board_a", answerInto(answers[i]));
    }
    step();
    for (const auto& a : answers)
        EXPECT_EQ(a, true);

    games.showLeaderboard();
    stepUntilPresented();
    ASSERT_EQ(presenter.scores.size(), 1u);
    const auto& shown = presenter.scores[0];
    ASSERT_EQ(shown.size(), 10u);
    for (std::size_t i = 0; i < shown.size(); ++i)
        EXPECT_EQ(shown[i].score, static_cast<std::int64_t>(1100 - 100 * i));
    // 5 * i mod 12 == 11 for i == 7: the best score was reported on 8 December.
    EXPECT_EQ(shown[0].when, (DateTime{2026, 12, 8, 20, 0, 0}));
    EXPECT_EQ(testsupport::permissionBits(folder.path() / DesktopGamesService::kFileName), 0600u);
}

TEST_F(DesktopGames, EmptyBoardAndAchievementsShowMessages) {
    games.showLeaderboard();
    // The board's message comes only after the worker's read, while the one about achievements
    // comes inside the call. Waiting here fixes the order compared below.
    stepUntilPresented();
    games.showAchievements();
    EXPECT_TRUE(presenter.scores.empty());
    EXPECT_EQ(presenter.messages, (std::vector<std::string>{"No scores yet.", "No achievements yet."}));
}

TEST_F(DesktopGames, AchievementReportsDoNotPretendToSucceed) {
    std::optional<bool> answer;
    // Even complete progress is answered with false, because nothing is recorded.
    games.reportProgress("first_line", 100.0, answerInto(answer));
    step();
    EXPECT_EQ(answer, false);
}

TEST_F(DesktopGames, AnUnwritableFolderAnswersFalseAndWithoutAPresenterNothingBreaks) {
    testsupport::writeFile(folder.path() / "file", "x");
    // The data folder is a plain file, so nothing can be saved. This service also has no
    // presenter, and one report has no completion, and neither may crash.
    DesktopGamesService broken(folder.path() / "file", "board_a");
    std::optional<bool> answer;
    broken.reportScore(10, "board_a", answerInto(answer));
    broken.reportScore(10, "board_a", nullptr);
    broken.showLeaderboard();
    broken.showAchievements();
    step();
    EXPECT_EQ(answer, false);
}

// A board grown over years (here 300 000 lines, 10 MB) is read off the main thread: the
// request returns at once, frames go on while the worker reads, and the board then shows
// only this leaderboard's scores of zero or more.
TEST_F(DesktopGames, ALargeFileIsReadOnAWorkerWhileFramesGoOn) {
    {
        // The inner scope closes the stream, so the buffered text is on disk before the service
        // reads it. Binary mode keeps the line ends as written.
        std::ofstream out(folder.path() / DesktopGamesService::kFileName, std::ios::binary);
        std::string chunk;
        for (int i = 0; i < 1000; ++i)
            chunk += "2026-12-01 10:00:00\t" + std::to_string(i % 97) + "\tboard_a\n";
        for (int i = 0; i < 300; ++i) out << chunk;
        // The first two lines must be left out, one for its board and one for its sign, although
        // 99999 would otherwise lead. The 500 comes last in the file, so it is found only if the
        // read reaches the end.
        out << "2026-12-02 10:00:00\t99999\tboard_b\n"
               "2026-12-02 10:00:00\t-5\tboard_a\n"
               "2026-12-03 10:00:00\t500\tboard_a\n";
    }
    games.showLeaderboard();
    games.showLeaderboard(); // a second press while reading is answered by the same read
    EXPECT_TRUE(presenter.scores.empty()) << "nothing is read inside the call";
    stepUntilPresented();
    ASSERT_EQ(presenter.scores.size(), 1u);
    const auto& shown = presenter.scores[0];
    ASSERT_EQ(shown.size(), 10u);
    EXPECT_EQ(shown[0], (ScoreEntry{500, DateTime{2026, 12, 3, 10, 0, 0}}));
    // 96 is the largest value of i % 97, so the rest of the list comes from the bulk lines.
    EXPECT_EQ(shown[1].score, 96);
    // Five more frames give a second answer time to turn up, had the second press started a read
    // of its own.
    step(5);
    EXPECT_EQ(presenter.scores.size(), 1u);
}

TEST_F(DesktopGames, AServiceGoneBeforeItsReadEndsShowsNothing) {
    std::filesystem::create_directories(folder.path() / "other");
    testsupport::writeFile(folder.path() / "other" / DesktopGamesService::kFileName,
                           "2026-12-01 10:00:00\t10\tboard_a\n");
    RecordingPresenter late;
    {
        // The service is destroyed before any frame is stepped, so the result of its read must be
        // dropped. The presenter is declared outside the scope and outlives it, so a late call
        // would be recorded.
        DesktopGamesService shortLived(folder.path() / "other", "board_a");
        shortLived.setPresenter(&late);
        shortLived.showLeaderboard();
    }
    step(3);
    EXPECT_TRUE(late.scores.empty());
}
