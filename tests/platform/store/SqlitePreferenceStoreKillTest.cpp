// A save killed half-way must leave either the previous save or the new one on disk, never a
// mix and never a file the next start treats as damaged.
#include "platform/store/SqlitePreferenceStore.h"
#include "platform/store/StoreTestSupport.h"

#include "support/KillAtRandom.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <random>
#include <thread>

#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using platform::SqlitePreferenceStore;

constexpr int kKeys = 2000;
constexpr int kKills = 30;

std::string keyName(int i) {
    return "key" + std::to_string(i);
}
std::string textFor(int generation, int i) {
    return "g" + std::to_string(generation) + "-" + std::to_string(i);
}

// Runs in the forked child until it is killed: every pass rewrites all keys with the next
// generation and saves. The first finished save is reported through `readyFd`.
[[noreturn]] void writeGenerationsForever(const fs::path& folder, int readyFd) {
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    auto store = SqlitePreferenceStore::open(folder);
    if (!store) ::_exit(2);
    int generation = store->getInt(keyName(0));
    for (bool told = false;; told = true) {
        ++generation;
        for (int i = 0; i < kKeys; ++i) {
            if (i % 2 == 0)
                store->setInt(keyName(i), generation);
            else
                store->setString(keyName(i), textFor(generation, i));
        }
        if (!store->save()) ::_exit(3);
        if (!told && ::write(readyFd, "r", 1) != 1) ::_exit(4);
    }
}

// The generation every key carries, or -1 (with a test failure) when they disagree.
int sharedGeneration(const SqlitePreferenceStore& store) {
    const int generation = store.getInt(keyName(0), -1);
    for (int i = 0; i < kKeys; ++i) {
        const bool same = i % 2 == 0 ? store.getInt(keyName(i), -1) == generation
                                     : store.getString(keyName(i)) == textFor(generation, i);
        if (!same) {
            ADD_FAILURE() << "key " << i << " is not of generation " << generation;
            return -1;
        }
    }
    return generation;
}

TEST(SqlitePreferenceStoreKill, AKilledSaveLeavesOneWholeGeneration) {
    testsupport::TempFolder folder;
    storetest::LogCapture log;
    const fs::path journal = folder.data() / (std::string(SqlitePreferenceStore::kFileName) + "-journal");
    std::mt19937 random(20261223);
    std::uniform_int_distribution<int> delayMicros(0, 40000);
    int lastGeneration = 0;
    int killedMidSave = 0;

    for (int round = 0; round < kKills; ++round) {
        const auto killed = testsupport::killAtRandomMoment(
            [&](int readyFd) { writeGenerationsForever(folder.data(), readyFd); },
            std::chrono::microseconds(delayMicros(random)));
        ASSERT_TRUE(killed.reported) << "writer exited early with status " << killed.status;
        ASSERT_TRUE(killed.diedOfSigkill()) << "status " << killed.status;
        if (fs::exists(journal) && fs::file_size(journal) > 0) ++killedMidSave;

        auto store = SqlitePreferenceStore::open(folder.data());
        ASSERT_NE(store, nullptr);
        ASSERT_TRUE(storetest::damagedFiles(folder.data()).empty()) << "round " << round;
        const int generation = sharedGeneration(*store);
        ASSERT_GE(generation, lastGeneration) << "round " << round;
        lastGeneration = generation;
    }
    // A pass is about half key setting and half saving; without kills that land inside a
    // save this test would prove nothing.
    EXPECT_GT(killedMidSave, 0);
    EXPECT_FALSE(log.contains("damaged"));
}

} // namespace
