/*
 * Checks where the program looks for its pictures, on folder trees made in a scratch folder. A
 * search takes the program's folder, an install path relative to it and an optional explicit
 * folder, and reports the folder found and those it looked in. An explicit folder settles the
 * matter; otherwise "assets" beside the program comes first, then the install path. The last test
 * runs the real search of the test program itself, with the environment variable set aside.
 */
#include "platform/drawing/AssetFolder.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

using platform::drawing::AssetFolderSearch;
using platform::drawing::searchAssetFolder;
namespace fs = std::filesystem;

namespace {

// A scratch folder with the layouts a program can find itself in.
class AssetFolderTest : public ::testing::Test {
protected:
    fs::path folder(const std::string& relative) {
        fs::create_directories(root / relative);
        return root / relative;
    }
    void file(const std::string& relative) {
        // Opening a file for writing does not make its folders, so they are made first.
        fs::create_directories((root / relative).parent_path());
        std::ofstream(root / relative) << "x";
    }

    testsupport::TempFolder scratch;
    // Refers into scratch and so must be declared after it: members are set up in the order of
    // their declaration.
    const fs::path& root = scratch.path();
};

TEST_F(AssetFolderTest, FindsTheBuildTreeThenTheInstallPrefixFromTheProgramsFolder) {
    struct Case {
        const char* name;
        std::vector<std::string> folders; // made under the scratch root
        std::vector<std::string> files;
        const char* program;
        const char* expected; // relative to the root; "" for none
    };
    // All cases share one scratch root, so each has a top folder of its own and cannot find what
    // another left. For "installed", usr/bin with ../share/vornel gives usr/share/vornel.
    const std::vector<Case> cases = {
        {"build tree", {"build/assets/ui"}, {}, "build", "build/assets"},
        {"installed", {"usr/bin", "usr/share/vornel/ui"}, {}, "usr/bin", "usr/share/vornel"},
        {"both: the build tree wins", {"p/bin/assets", "p/share/vornel"}, {}, "p/bin", "p/bin/assets"},
        {"a file named assets is no folder", {"q/bin", "q/share/vornel"}, {"q/bin/assets"}, "q/bin", "q/share/vornel"},
        {"nothing beside the program", {"lone/bin"}, {}, "lone/bin", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const auto& f : c.folders) folder(f);
        for (const auto& f : c.files) file(f);
        const AssetFolderSearch search = searchAssetFolder(root / c.program, "../share/vornel", std::nullopt);
        // An empty expectation needs an empty path; joining "" to the root would give the root
        // itself.
        EXPECT_EQ(search.found, *c.expected ? root / c.expected : fs::path{});
        ASSERT_FALSE(search.looked.empty());
        EXPECT_EQ(search.looked.front(), root / c.program / "assets");
    }
}

TEST_F(AssetFolderTest, NothingFoundListsEveryFolderLookedIn) {
    const AssetFolderSearch search = searchAssetFolder(folder("x/bin"), "../share/vornel", std::nullopt);
    EXPECT_TRUE(search.found.empty());
    // Paths compare by their text, so the second must come back with its ".." already resolved.
    EXPECT_EQ(search.looked, (std::vector<fs::path>{root / "x/bin/assets", root / "x/share/vornel"}));
}

TEST_F(AssetFolderTest, AnExplicitFolderWinsEvenWhenItDoesNotExist) {
    // This folder would be found by default, so the result shows that the explicit one replaces
    // the search instead of being tried first.
    folder("build/assets");
    const fs::path absent = root / "nowhere";
    const AssetFolderSearch search = searchAssetFolder(root / "build", "../share/vornel", absent.string());
    EXPECT_EQ(search.found, absent);
    EXPECT_EQ(search.looked, std::vector<fs::path>{absent});
    // An empty setting is no setting.
    EXPECT_EQ(searchAssetFolder(root / "build", "../share/vornel", std::string{}).found, root / "build/assets");
}

TEST_F(AssetFolderTest, AnUnknownProgramFolderFindsNothingRatherThanTheWorkingFolder) {
    folder("assets");
    const fs::path before = fs::current_path();
    // Puts an "assets" folder in the working folder, where a search from an empty path would find
    // it. The working folder belongs to the whole process, so it is put back before the checks.
    fs::current_path(root);
    const AssetFolderSearch search = searchAssetFolder({}, "../share/vornel", std::nullopt);
    fs::current_path(before);
    EXPECT_TRUE(search.found.empty());
    EXPECT_TRUE(search.looked.empty());
}

// The test program lives in the build tree, whose build copies the pictures beside it.
TEST(AssetFolder, TheTestProgramFindsTheBuildTreesCopyOfThePictures) {
    const char* set = std::getenv("VORNEL_ASSET_DIR");
    // Copied into a string, because the pointer from getenv() may not survive the change to the
    // environment.
    const std::optional<std::string> saved = set ? std::optional<std::string>(set) : std::nullopt;
    ::unsetenv("VORNEL_ASSET_DIR");
    const AssetFolderSearch search = platform::drawing::searchOwnAssetFolder();
    if (saved) ::setenv("VORNEL_ASSET_DIR", saved->c_str(), 1);
    EXPECT_EQ(search.found, platform::drawing::programFolder() / "assets");
    EXPECT_TRUE(fs::is_regular_file(search.found / "ui" / "board_frame.svg"));
    // Compares with links resolved, so a mere link to the folder of the original pictures would
    // fail here.
    EXPECT_NE(fs::weakly_canonical(search.found), fs::weakly_canonical(VORNEL_ASSET_DIR));
}

} // namespace
