/*
 * Finds the picture folder by trying an explicit setting, then places relative to the running
 * executable, and records each path tried.
 */
#include "platform/drawing/AssetFolder.h"

#include <cstdlib>
#include <system_error>

namespace platform::drawing {
namespace fs = std::filesystem;

AssetFolderSearch searchAssetFolder(const fs::path& programFolder, const fs::path& installedRelative,
                                    const std::optional<std::string>& explicitFolder) {
    AssetFolderSearch search;
    // An empty setting counts as none.
    if (explicitFolder && !explicitFolder->empty()) {
        search.looked.push_back(*explicitFolder);
        search.found = *explicitFolder;
        return search;
    }
    if (programFolder.empty()) return search;
    // Normalizing is purely textual: /opt/game/bin with ../share/vornel gives
    // /opt/game/share/vornel.
    for (const fs::path& candidate : {programFolder / "assets", (programFolder / installedRelative).lexically_normal()}) {
        search.looked.push_back(candidate);
        // With an error code, a candidate that cannot be examined is passed over instead of
        // throwing.
        std::error_code error;
        if (fs::is_directory(candidate, error)) {
            search.found = candidate;
            break;
        }
    }
    return search;
}

fs::path programFolder() {
    std::error_code error;
    // On failure the empty path makes searchAssetFolder() return with nothing found or looked at,
    // unless an explicit folder is set.
    const fs::path program = fs::read_symlink("/proc/self/exe", error);
    return error ? fs::path{} : program.parent_path();
}

AssetFolderSearch searchOwnAssetFolder() {
    std::optional<std::string> explicitFolder;
    if (const char* env = std::getenv("VORNEL_ASSET_DIR")) explicitFolder = env;
    return searchAssetFolder(programFolder(), VORNEL_INSTALLED_ASSETS, explicitFolder);
}

} // namespace platform::drawing
