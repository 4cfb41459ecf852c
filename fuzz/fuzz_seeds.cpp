// Writes the seed corpora of the fuzz targets from real runs of the game: saved games of a
// new game, of a game in progress, of a resumed game and of a longer game with cleared
// lines; and preference files as the store writes them. Usage: fuzz_seeds <corpus folder>.
#include "support/GameSession.h"

#include "platform/core/Log.h"
#include "platform/store/SqlitePreferenceStore.h"
#include <sstream>

#include <pugixml.hpp>
#include <sqlite3.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>

namespace {
namespace fs = std::filesystem;
using platform::PreferenceMap;

std::string text(const PreferenceMap& values, const char* key) {
    return platform::stringOr(values, key, "");
}

// The game's saved values after a run from `stored` with up to `moves` placements.
PreferenceMap play(const PreferenceMap& stored, int moves) {
    testsupport::GameSession session(stored);
    session.startUp();
    session.enterGame();
    for (int i = 0; i < moves && session.playMove(); ++i) {
    }
    session.loseFocus();
    return session.savedValues();
}

void writeFile(const fs::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    std::printf("%s: %zu bytes\n", file.c_str(), bytes.size());
}

// The fuzz input of a saved game: GAME_DATA, NUL, LAST_MOVE_DATA.
void writeSavedGame(const fs::path& folder, const char* name, const PreferenceMap& saved,
                    bool withLast = true) {
    std::string bytes = text(saved, "GAME_DATA");
    if (withLast) bytes += '\0' + text(saved, "LAST_MOVE_DATA");
    writeFile(folder / name, bytes);
}

// The same game with only the filled cells kept: missing cells read back empty.
std::string filledCellsOnly(const std::string& stored) {
    pugi::xml_document doc;
    if (!doc.load_string(stored.c_str())) return stored;
    pugi::xml_node root = doc.document_element();
    for (pugi::xml_node block = root.child("block"); block;) {
        pugi::xml_node next = block.next_sibling("block");
        if (std::string(block.attribute("isFill").as_string()) != "True") root.remove_child(block);
        block = next;
    }
    std::ostringstream text;
    doc.save(text, "\t", pugi::format_indent | pugi::format_no_declaration, pugi::encoding_utf8);
    return text.str();
}

// A store file holding `values`, written by the store itself; small pages keep seeds small.
std::string storeFile(const fs::path& scratch, const PreferenceMap& values, int pageSize) {
    std::error_code ec;
    fs::remove_all(scratch, ec);
    fs::create_directories(scratch, ec);
    {
        auto store = platform::SqlitePreferenceStore::open(scratch);
        if (!store) return {};
        for (const auto& [key, value] : values) {
            if (const int* number = std::get_if<int>(&value))
                store->setInt(key, *number);
            else
                store->setString(key, std::get<std::string>(value));
        }
        store->save();
    }
    const fs::path file = scratch / platform::SqlitePreferenceStore::kFileName;
    if (pageSize > 0) {
        sqlite3* db = nullptr;
        if (sqlite3_open(file.c_str(), &db) == SQLITE_OK) {
            const std::string sql = "PRAGMA page_size=" + std::to_string(pageSize) + "; VACUUM;";
            sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr);
        }
        sqlite3_close(db);
    }
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: fuzz_seeds <corpus folder>\n");
        return 2;
    }
    platform::setLogSink([](std::string_view) {});
    const fs::path root = argv[1];
    const fs::path games = root / "fuzz_saved_game";
    const fs::path prefs = root / "fuzz_prefs_file";
    std::error_code ec;
    fs::create_directories(games, ec);
    fs::create_directories(prefs, ec);

    const PreferenceMap newGame = play({}, 0);
    const PreferenceMap midGame = play({}, 2);
    const PreferenceMap resumed = play(midGame, 2);
    const PreferenceMap longer = play(resumed, 12);
    writeSavedGame(games, "new-game", newGame, false);
    writeSavedGame(games, "mid-game", midGame);
    writeSavedGame(games, "resumed", resumed, false);
    writeSavedGame(games, "longer-with-clears", longer, false);
    PreferenceMap compact = resumed;
    compact["GAME_DATA"] = filledCellsOnly(text(resumed, "GAME_DATA"));
    compact["LAST_MOVE_DATA"] = filledCellsOnly(text(resumed, "LAST_MOVE_DATA"));
    writeSavedGame(games, "resumed-filled-cells", compact);
    compact["GAME_DATA"] =
        "<?xml version=\"1.0\" encoding=\"UTF-16\" standalone=\"no\"?>\n" + text(compact, "GAME_DATA");
    writeSavedGame(games, "with-declaration", compact, false);

    const fs::path scratch = fs::temp_directory_path(ec) / "vornel-fuzz-seeds";
    PreferenceMap settings = newGame;
    settings.erase("GAME_DATA");
    settings.erase("LAST_MOVE_DATA");
    PreferenceMap inGame = settings;
    inGame["GAME_DATA"] = compact["GAME_DATA"];
    inGame["LAST_MOVE_DATA"] = "";
    writeFile(prefs / "fresh", storeFile(scratch, {}, 0));
    writeFile(prefs / "settings", storeFile(scratch, settings, 512));
    writeFile(prefs / "game-in-progress", storeFile(scratch, inGame, 512));
    PreferenceMap whole = resumed;
    whole["LAST_MOVE_DATA"] = "";
    writeFile(prefs / "whole-game-overflow-pages", storeFile(scratch, whole, 1024));
    fs::remove_all(scratch, ec);
    return 0;
}
