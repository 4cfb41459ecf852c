/*
 * Feeds arbitrary bytes to the SQLite preference store as its file and checks how the store copes.
 * Each run empties a private temporary folder, writes the bytes, opens the store, reads it twice,
 * changes it, saves it and opens it again. The result is empty when every check held, otherwise a
 * text naming the one that failed. The folder lives as long as the object and is shared by its
 * runs, so a run depends on the emptying that comes first.
 */
#include "PrefsFileRun.h"

#include "platform/store/SqlitePreferenceStore.h"

#include <array>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string_view>
#include <system_error>

namespace fuzzing {
namespace fs = std::filesystem;
using namespace std::string_literals;
namespace {

fs::path temporaryParent() {
    std::error_code ec;
    if (fs::is_directory("/dev/shm", ec)) return "/dev/shm";
    return fs::temp_directory_path(ec);
}

// Keys the game reads at start, of both types, and one it never writes.
constexpr std::array<std::string_view, 5> kReadKeys{"BEST_SCORE", "LAUNCH_COUNT", "GAME_DATA", "1_1_1",
                                                    "NOT_A_GAME_KEY"};

// Holds every key read as both types, so a value that changes type between two readings shows up
// as a difference too.
struct Snapshot {
    std::array<int, kReadKeys.size()> ints{};
    std::array<std::string, kReadKeys.size()> texts;
    std::array<bool, kReadKeys.size()> present{};
};

Snapshot readKeys(const platform::SqlitePreferenceStore& store) {
    Snapshot snapshot;
    for (std::size_t i = 0; i < kReadKeys.size(); ++i) {
        // The fallbacks -7 and "default" come back for a key without a usable value; hasKey tells
        // that apart from a stored value that equals them.
        snapshot.ints[i] = store.getInt(kReadKeys[i], -7);
        snapshot.texts[i] = store.getString(kReadKeys[i], "default");
        snapshot.present[i] = store.hasKey(kReadKeys[i]);
    }
    return snapshot;
}

bool sameSnapshot(const Snapshot& a, const Snapshot& b) {
    return a.ints == b.ints && a.texts == b.texts && a.present == b.present;
}

// What a game over and a focus-lost save do to the store, with values whose text is awkward.
void writeLikeTheGame(platform::SqlitePreferenceStore& store) {
    store.setInt("BEST_SCORE", 1234);
    store.setInt("LAUNCH_COUNT", store.getInt("LAUNCH_COUNT") + 1);
    // The s suffix takes the length from the literal, so the zero byte and the 0xff after it are
    // part of the value; a plain C string would end before them.
    store.setString("GAME_DATA", "<resources>\n\t<currentScore score=\"7\" />\0\xff"s);
    store.deleteKey("LAST_MOVE_DATA");
    store.setString("1_1_1", "1_1_1");
    // This key was given an int just above, so the saved store must show the later text under the
    // same key.
    store.setString("LAUNCH_COUNT", "now a text");
    store.deleteKey("NOT_A_GAME_KEY");
}

} // namespace

PrefsFileRun::PrefsFileRun() {
    // mkdtemp replaces the six X characters in place, hence the writable string. If it fails,
    // _folder stays empty, which run() reports and the destructor skips.
    std::string pattern = (temporaryParent() / "vornel-fuzz-prefs-XXXXXX").string();
    if (const char* made = ::mkdtemp(pattern.data())) _folder = made;
}

PrefsFileRun::~PrefsFileRun() {
    std::error_code ec;
    if (!_folder.empty()) fs::remove_all(_folder, ec);
}

// Also clears moved-aside copies from the previous input, so damagedCopies() counts from zero in
// each run.
void PrefsFileRun::emptyFolder() const {
    std::error_code ec;
    for (const fs::directory_entry& entry : fs::directory_iterator(_folder, ec))
        fs::remove_all(entry.path(), ec);
}

// A file SQLite does not call damaged (one from a newer SQLite, say) but cannot use either
// is left for the program that wrote it: no store, a reason for the player, not a byte moved.
std::optional<std::string> PrefsFileRun::leftAsItWas(const std::uint8_t* bytes, std::size_t size,
                                                     const std::string& whyNot) const {
    if (whyNot.empty()) return "no store, and no reason for the player";
    if (damagedCopies() > 0) return "the file was moved aside, and still no store opened";
    std::ifstream in(_folder / platform::SqlitePreferenceStore::kFileName, std::ios::binary);
    const std::string now{std::istreambuf_iterator<char>(in), {}};
    if (now != std::string_view(reinterpret_cast<const char*>(bytes), size))
        return "a file that could not be used was changed";
    return std::nullopt;
}

int PrefsFileRun::damagedCopies() const {
    int count = 0;
    std::error_code ec;
    const std::string prefix = std::string(platform::SqlitePreferenceStore::kFileName) + ".damaged-";
    // rfind with position 0 matches only at the start of the name, and the comparison adds 0 or 1.
    for (const fs::directory_entry& entry : fs::directory_iterator(_folder, ec))
        count += entry.path().filename().string().rfind(prefix, 0) == 0;
    return count;
}

std::optional<std::string> PrefsFileRun::run(const std::uint8_t* bytes, std::size_t size) {
    if (_folder.empty()) return "no temporary folder";
    emptyFolder();
    {
        // The stream's scope ends before the store opens, so the bytes are flushed and the file is
        // closed by then.
        std::ofstream out(_folder / platform::SqlitePreferenceStore::kFileName, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes), static_cast<std::streamsize>(size));
        if (!out) return "the store file could not be written";
    }
    Snapshot written;
    {
        // This scope destroys the first store before the second open, so the later comparison
        // rests on what reached the file.
        std::string whyNot;
        auto store = platform::SqlitePreferenceStore::open(_folder, &whyNot);
        if (!store) return leftAsItWas(bytes, size, whyNot);
        const Snapshot before = readKeys(*store);
        if (damagedCopies() > 0) {
            for (bool present : before.present)
                if (present) return "a store that was moved aside still has values";
        }
        if (!sameSnapshot(before, readKeys(*store))) return "reading changed the store";
        writeLikeTheGame(*store);
        written = readKeys(*store);
        if (!store->save()) return "saving failed in a writable folder";
    }
    // A copy made by the first open is allowed: 1 before and 1 after passes, 1 then 2 means the
    // store rejected its own saved file.
    const int movedAside = damagedCopies();
    auto reopened = platform::SqlitePreferenceStore::open(_folder);
    if (!reopened) return "the saved store does not open again";
    if (damagedCopies() != movedAside) return "the saved store was taken for damaged";
    if (!sameSnapshot(written, readKeys(*reopened))) return "the saved store does not hold what was saved";
    return std::nullopt;
}

} // namespace fuzzing
