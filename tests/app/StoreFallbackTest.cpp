// The real app, started on data folders whose store cannot be used: it runs on a store in
// memory, draws its frames and tells the player once, on screen, that progress will not be
// saved and why; the file on disk stays as it was.
#include "app/VornelApp.h"
#include "platform/core/Engine.h"
#include "platform/store/SqlitePreferenceStore.h"
#include "platform/store/StoreTestSupport.h"
#include "platform/ui/Text.h"
#include "screens/ToastOverlay.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <set>
#include <string>

namespace {

namespace fs = std::filesystem;

// Only the front of the pill's text is compared with this, because the reason after it differs
// from case to case. It has to match the app's wording exactly, or the runs below would count no
// notice at all.
constexpr const char* kNotice = "Progress will not be saved: ";

// What the player saw of the notice over a run of the app.
struct SeenNotice {
    // Frames with the same wording fall together in the set, so a size of 1 means one wording over
    // the whole run.
    std::set<std::string> texts;
    int framesShown = 0;
    int entrances = 0; // times the pill appeared with the notice
    std::uint64_t frames = 0;
};

SeenNotice runAndWatch(const fs::path& dataFolder) {
    ::setenv("SDL_VIDEODRIVER", "dummy", 0);
    ::setenv("SDL_AUDIODRIVER", "dummy", 0);
    SeenNotice seen;
    // Kept outside the callback so that it lasts from frame to frame; a change from false to true
    // counts as one entrance. Hidden, shown, shown, hidden, shown would give 3 frames shown and 2
    // entrances.
    bool wasShowing = false;
    vornel::AppOptions options;
    options.maxFrames = 90;
    options.dataFolder = dataFolder;
    options.afterDraw = [&](const vornel::AppFrame& frame) {
        // The index counts from 0, so the last of 90 frames leaves 90 here.
        seen.frames = frame.index + 1;
        ToastOverlay* overlay = ToastOverlay::Instance.get();
        const bool showing = overlay && overlay->IsShowing() && overlay->_text->text().rfind(kNotice, 0) == 0;
        if (showing) {
            seen.texts.insert(overlay->_text->text());
            ++seen.framesShown;
            if (!wasShowing) ++seen.entrances;
        }
        wasShowing = showing;
    };
    EXPECT_EQ(vornel::runApp(options), 0);
    return seen;
}

struct Unusable {
    const char* name;
    std::function<fs::path(const fs::path& top)> make; // the data folder the app is given
    const char* reasonPart;
};

void PrintTo(const Unusable& unusable, std::ostream* out) {
    *out << unusable.name;
}

const Unusable kUnusable[] = {
    {"AFileWhereTheFolderShouldBe",
     [](const fs::path& top) {
         // The temporary stream closes at the end of this statement, so the file is on disk before
         // its path is returned.
         std::ofstream(top / "vornel") << "not a folder";
         return top / "vornel";
     },
     "a file stands where a folder should be"},
    {"NoHomeFolder", [](const fs::path&) { return fs::path(); }, "no home folder is known"},
};

class AppWithoutAStore : public ::testing::TestWithParam<Unusable> {
  protected:
    testsupport::TempFolder folder;
    storetest::LogCapture log;
};

TEST_P(AppWithoutAStore, RunsAndTellsThePlayerOnceWhy) {
    // The folder must exist before make runs, since an ofstream does not create missing parents.
    fs::create_directories(folder.path());
    const SeenNotice seen = runAndWatch(GetParam().make(folder.path()));
    EXPECT_EQ(seen.frames, 90u);
    ASSERT_EQ(seen.texts.size(), 1u);
    EXPECT_NE(seen.texts.begin()->find(GetParam().reasonPart), std::string::npos) << *seen.texts.begin();
    EXPECT_EQ(seen.entrances, 1);
    EXPECT_GT(seen.framesShown, 30) << "long enough to be read";
}

INSTANTIATE_TEST_SUITE_P(Folders, AppWithoutAStore, ::testing::ValuesIn(kUnusable),
                         [](const ::testing::TestParamInfo<Unusable>& param) {
                             return std::string(param.param.name);
                         });

TEST(AppWithALockedStore, RunsLeavesTheFileAsItWasAndSaysWhy) {
    testsupport::TempFolder folder;
    storetest::LogCapture log;
    {
        auto store = platform::SqlitePreferenceStore::open(folder.data());
        ASSERT_NE(store, nullptr);
        store->setInt("BEST_SCORE", 39);
        ASSERT_TRUE(store->save());
    }
    const fs::path file = folder.data() / platform::SqlitePreferenceStore::kFileName;
    const std::string before = testsupport::readFile(file);
    SeenNotice seen;
    {
        storetest::HeldLock lock(file);
        ASSERT_TRUE(lock.held());
        seen = runAndWatch(folder.data());
    }
    EXPECT_EQ(seen.frames, 90u);
    ASSERT_EQ(seen.texts.size(), 1u);
    EXPECT_NE(seen.texts.begin()->find("locked"), std::string::npos) << *seen.texts.begin();
    EXPECT_EQ(testsupport::readFile(file), before);
    EXPECT_TRUE(storetest::damagedFiles(folder.data()).empty());
}

// A lock file that cannot be locked (a folder or a link in its place) keeps no second copy
// out, so the store is not opened at all: the game runs on one in memory, says why, and the
// store file, the lock's stand-in and what a link points at keep every byte.
struct UnlockableFolder {
    const char* name;
    std::function<void(const fs::path& data, const fs::path& top)> spoil;
    const char* reasonPart;
};

void PrintTo(const UnlockableFolder& unlockable, std::ostream* out) {
    *out << unlockable.name;
}

const UnlockableFolder kUnlockable[] = {
    {"LockIsAFolder",
     [](const fs::path& data, const fs::path&) { fs::create_directory(data / "vornel.lock"); },
     "vornel.lock is a folder"},
    {"LockIsALinkToAFile",
     [](const fs::path& data, const fs::path& top) {
         std::ofstream(top / "elsewhere.txt") << "another program's file\n";
         fs::create_symlink(top / "elsewhere.txt", data / "vornel.lock");
     },
     "vornel.lock is a link"},
    {"LockIsALinkToNothing",
     [](const fs::path& data, const fs::path& top) { fs::create_symlink(top / "absent", data / "vornel.lock"); },
     "vornel.lock is a link"},
};

class AppWithAnUnlockableFolder : public ::testing::TestWithParam<UnlockableFolder> {
  protected:
    testsupport::TempFolder folder;
    storetest::LogCapture log;
};

// Every entry under `top`, with its kind and the bytes of each plain file.
std::map<std::string, std::string> treeOf(const fs::path& top) {
    std::map<std::string, std::string> tree;
    for (const auto& entry : fs::recursive_directory_iterator(top)) {
        const fs::path& path = entry.path();
        const std::string name = fs::relative(path, top).string();
        if (fs::is_symlink(fs::symlink_status(path)))
            tree[name] = "link to " + fs::read_symlink(path).string();
        else if (fs::is_directory(path))
            tree[name] = "folder";
        else
            tree[name] = testsupport::readFile(path);
    }
    return tree;
}

TEST_P(AppWithAnUnlockableFolder, RunsInMemoryLeavesEveryFileAndSaysWhy) {
    {
        auto store = platform::SqlitePreferenceStore::open(folder.data());
        ASSERT_NE(store, nullptr);
        store->setInt("BEST_SCORE", 39);
        store->setInt("LAUNCH_COUNT", 4);
        ASSERT_TRUE(store->save());
    }
    GetParam().spoil(folder.data(), folder.path());
    const auto before = treeOf(folder.path());

    const SeenNotice seen = runAndWatch(folder.data());
    EXPECT_EQ(seen.frames, 90u);
    ASSERT_EQ(seen.texts.size(), 1u);
    EXPECT_NE(seen.texts.begin()->find(GetParam().reasonPart), std::string::npos) << *seen.texts.begin();
    EXPECT_EQ(seen.entrances, 1);
    // The analytics stand-in appends its lines whatever the store; nothing else is new.
    auto after = treeOf(folder.path());
    after.erase("data/analytics.jsonl");
    EXPECT_EQ(after, before);
    EXPECT_TRUE(storetest::damagedFiles(folder.data()).empty());
}

INSTANTIATE_TEST_SUITE_P(Locks, AppWithAnUnlockableFolder, ::testing::ValuesIn(kUnlockable),
                         [](const ::testing::TestParamInfo<UnlockableFolder>& param) {
                             return std::string(param.param.name);
                         });

} // namespace
