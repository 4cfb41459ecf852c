// Store files that once left the game without a working store: damaged in ways that made
// SQLite answer with a code the store took for a passing trouble (no store at all, at every
// start), or that it opened but could never save to. Each must now be moved aside and a
// fresh store come up that saves.
#include "platform/store/SqlitePreferenceStore.h"
#include "platform/store/StoreTestSupport.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

namespace {

namespace fs = std::filesystem;
using platform::SqlitePreferenceStore;

struct Patch {
    std::size_t offset;
    std::string bytes;
};

struct DamagedFile {
    const char* name;
    std::size_t size;           // zero bytes, or 0 for the file the store leaves after a save ...
    std::vector<Patch> patches; // ... with these written over them
};

std::string readAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string bytesOf(const DamagedFile& damaged, const fs::path& scratch) {
    std::string bytes(damaged.size, '\0');
    if (damaged.size == 0) {
        auto store = SqlitePreferenceStore::open(scratch);
        store->setInt("BEST_SCORE", 77);
        store->save();
        store.reset();
        bytes = readAll(scratch / SqlitePreferenceStore::kFileName);
    }
    for (const Patch& patch : damaged.patches)
        bytes.replace(patch.offset, patch.bytes.size(), patch.bytes);
    return bytes;
}

void PrintTo(const DamagedFile& damaged, std::ostream* out) {
    *out << damaged.name;
}

const DamagedFile kFound[] = {
    // A leaf cell that claims a payload of many gigabytes: the integrity check runs out of
    // memory.
    {"HugeCellPayload",
     1025,
     {{0, std::string("SQLite format 3\0", 16)},
      {16, "\x02"},
      {21, "\x40\x20\x20"},
      {100, "\x0d"},
      {104, "\x02"},
      {109, "\x22\x01\xcd"},
      {461, "\xff\xff\xff\xff\xff\x65"},
      {468, "\x74"}}},
    // A write format version from the future: SQLite reads the file but will not write it,
    // so every save failed.
    {"WriteVersionFromTheFuture", 0, {{18, "\x03"}}},
    // The same in a file marked for write-ahead logging: setting the journal mode failed as
    // "read-only", which the store took for a passing trouble.
    {"WalFileWithAWriteVersionFromTheFuture", 0, {{18, "\x25"}, {19, "\x02"}}},
};

class SqlitePreferenceStoreFoundDamage : public ::testing::TestWithParam<DamagedFile> {
  protected:
    fs::path file() const { return folder.data() / SqlitePreferenceStore::kFileName; }

    storetest::TempFolder folder;
    storetest::LogCapture log;
};

TEST_P(SqlitePreferenceStoreFoundDamage, IsMovedAsideAndAFreshStoreComesUp) {
    fs::create_directories(folder.data());
    const std::string bytes = bytesOf(GetParam(), folder.path() / "scratch");
    std::ofstream(file(), std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));

    auto store = SqlitePreferenceStore::open(folder.data());
    ASSERT_NE(store, nullptr) << ::testing::PrintToString(log.lines());
    const auto moved = storetest::damagedFiles(folder.data());
    ASSERT_EQ(moved.size(), 1u);
    EXPECT_EQ(fs::file_size(moved[0]), bytes.size());
    EXPECT_TRUE(log.contains("damaged")) << ::testing::PrintToString(log.lines());

    store->setString("GAME_DATA", "<resources />");
    ASSERT_TRUE(store->save());
    store.reset();
    store = SqlitePreferenceStore::open(folder.data());
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(store->getString("GAME_DATA"), "<resources />");
    EXPECT_EQ(storetest::damagedFiles(folder.data()).size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Files, SqlitePreferenceStoreFoundDamage, ::testing::ValuesIn(kFound),
                         [](const ::testing::TestParamInfo<DamagedFile>& param) {
                             return std::string(param.param.name);
                         });

} // namespace
