#pragma once
// Where the game's pictures are read from, found from the running program rather than from
// where it was built, so a build tree, an install under any prefix and a package all work
// from any working directory. Pure lookups on the file system; any thread.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace platform::drawing {

struct AssetFolderSearch {
    std::filesystem::path found;                // empty when no candidate exists
    std::vector<std::filesystem::path> looked;  // the candidates, in the order tried
};

// An explicit folder (from $VORNEL_ASSET_DIR) wins as given, even when it does not exist,
// so a wrong setting shows in the missing-picture lines instead of being papered over.
// Otherwise the first folder that exists of: "assets" next to the program (a build tree),
// then `installedRelative` seen from the program's folder (an install: ../share/vornel).
AssetFolderSearch searchAssetFolder(const std::filesystem::path& programFolder,
                                    const std::filesystem::path& installedRelative,
                                    const std::optional<std::string>& explicitFolder);

// The folder of the running program's file, links resolved; empty when it cannot be read.
std::filesystem::path programFolder();

// The search for this program: its folder, the install layout it was built for and
// $VORNEL_ASSET_DIR.
AssetFolderSearch searchOwnAssetFolder();

} // namespace platform::drawing
