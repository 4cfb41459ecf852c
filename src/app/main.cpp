// vornel: starts the game. The only options are --verbose, --help, --version and --stats
// (with --csv); everything else is the app's (VornelApp), so tests and benchmarks can run
// the same game.
#include "app/StatsCommand.h"
#include "app/VornelApp.h"
#include "platform/drawing/AssetFolder.h"
#include "platform/store/SqlitePreferenceStore.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// Where this copy reads its pictures from, so a player or packager can see which install runs.
void printGameFiles() {
    const auto search = platform::drawing::searchOwnAssetFolder();
    if (!search.found.empty()) {
        std::printf("Game files: %s\n", search.found.c_str());
        return;
    }
    std::printf("Game files: not found; looked in");
    for (const auto& folder : search.looked) std::printf(" %s", folder.c_str());
    std::printf("\n");
}

} // namespace

int main(int argc, char** argv) {
    vornel::AppOptions options;
    bool stats = false, csv = false;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--stats") == 0) {
            stats = true;
            continue;
        }
        if (std::strcmp(argv[i], "--csv") == 0) {
            csv = true;
            continue;
        }
        if (std::strcmp(argv[i], "--verbose") == 0) {
            options.verbose = true;
            continue;
        }
        if (std::strcmp(argv[i], "--version") == 0) {
            std::printf("vornel %s\n", VORNEL_VERSION);
            return 0;
        }
        if (std::strcmp(argv[i], "--help") == 0) {
            std::printf("Usage: vornel [--verbose] [--help] [--version] [--stats [--csv]]\n"
                        "A block-placement puzzle: drag the tray's pieces onto the 10 x 10 board;\n"
                        "full rows and columns clear. Your game is saved when you leave.\n"
                        "  --verbose      print every log line, not only warnings and errors\n"
                        "  --stats        print your statistics (games, best, averages, lines, ...)\n"
                        "                 as 'name: value' lines, without starting the game\n"
                        "  --stats --csv  print every finished game as a CSV line, with a header\n"
                        "Data folder: $XDG_DATA_HOME/vornel (or ~/.local/share/vornel).\n"
                        "Environment:\n"
                        "  VORNEL_ASSET_DIR=FOLDER  read the pictures from FOLDER, not the game's own\n"
                        "  VORNEL_RENDERER=software|accelerated\n"
                        "                           force SDL's software or GPU renderer; by default\n"
                        "                           the game draws in software when there is no GPU\n"
                        "  SDL_VIDEODRIVER=wayland  run natively on Wayland where X11 is there too\n"
                        "The window opens on the X11 or Wayland display in DISPLAY or WAYLAND_DISPLAY.\n");
            printGameFiles();
            return 0;
        }
        std::fprintf(stderr, "vornel: unknown option '%s' (try --help)\n", argv[i]);
        return 2;
    }
    if (csv && !stats) {
        std::fprintf(stderr, "vornel: --csv goes with --stats (try --help)\n");
        return 2;
    }
    if (stats)
        return vornel::printStatistics(platform::SqlitePreferenceStore::defaultDataFolder(), csv, stdout, stderr);
    const int status = vornel::runApp(options);
    // Everything the game keeps is saved and closed by now. What may still run are threads
    // no one waits for (a sound device ending its last buffer, music still being made): the
    // process ends at once instead of waiting for them behind the static destructors.
    std::fflush(nullptr);
    std::_Exit(status);
}
