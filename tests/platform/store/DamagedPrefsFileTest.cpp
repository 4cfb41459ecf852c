// Store files that once left the game without a working store: damaged in ways that made
// SQLite answer with a code the store took for a passing trouble, or that it opened but
// could never save to. Only a file SQLite itself calls damaged is moved aside; the others
// are left exactly as they are, and the store says why it cannot be used.
#include "platform/store/SqlitePreferenceStore.h"
#include "platform/store/StoreTestSupport.h"
#include "support/TempFolder.h"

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

std::string bytesOf(const DamagedFile& damaged, const fs::path& scratch) {
    std::string bytes(damaged.size, '\0');
    if (damaged.size == 0) {
        auto store = SqlitePreferenceStore::open(scratch);
        store->setInt("BEST_SCORE", 77);
        store->save();
        store.reset();
        bytes = testsupport::readFile(scratch / SqlitePreferenceStore::kFileName);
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

    testsupport::TempFolder folder;
    storetest::LogCapture log;
};

// Out of memory and a newer format are no verdict on the file: it may be sound for the
// program that wrote it, and the player's scores may be in it.
TEST_P(SqlitePreferenceStoreFoundDamage, IsLeftAsItIsAndTheStoreSaysWhy) {
    fs::create_directories(folder.data());
    const std::string bytes = bytesOf(GetParam(), folder.path() / "scratch");
    std::ofstream(file(), std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));

    for (int start = 0; start < 2; ++start) {
        std::string whyNot;
        EXPECT_EQ(SqlitePreferenceStore::open(folder.data(), &whyNot), nullptr);
        EXPECT_NE(whyNot.find("cannot be used"), std::string::npos) << whyNot;
    }
    EXPECT_EQ(testsupport::readFile(file()), bytes);
    EXPECT_TRUE(storetest::damagedFiles(folder.data()).empty());
    EXPECT_TRUE(log.contains("left as it is")) << ::testing::PrintToString(log.lines());
}

INSTANTIATE_TEST_SUITE_P(Files, SqlitePreferenceStoreFoundDamage, ::testing::ValuesIn(kFound),
                         [](const ::testing::TestParamInfo<DamagedFile>& param) {
                             return std::string(param.param.name);
                         });

// A schema format number no SQLite has ever written (header bytes 44-47 above 4) is a
// damaged header: SQLite answers "unsupported file format" at every start, so left in place
// it would keep the game from saving for good. It is moved aside like a corrupt file.
TEST(SqlitePreferenceStoreSchemaFormat, BeyondAnySqliteIsDamageAndMovedAsideKeepingItsBytes) {
    testsupport::TempFolder folder;
    storetest::LogCapture log;
    fs::create_directories(folder.data());
    const std::string bytes =
        bytesOf({"SchemaFormatFive", 0, {{44, std::string("\0\0\0\x05", 4)}}}, folder.path() / "scratch");
    const fs::path file = folder.data() / SqlitePreferenceStore::kFileName;
    std::ofstream(file, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));

    auto store = SqlitePreferenceStore::open(folder.data());
    ASSERT_NE(store, nullptr) << ::testing::PrintToString(log.lines());
    EXPECT_FALSE(store->hasKey("BEST_SCORE"));
    store->setInt("BEST_SCORE", 12);
    EXPECT_TRUE(store->save());
    const auto damaged = storetest::damagedFiles(folder.data());
    ASSERT_EQ(damaged.size(), 1u);
    EXPECT_EQ(testsupport::readFile(damaged.front()), bytes);
    EXPECT_TRUE(log.contains("unsupported file format")) << ::testing::PrintToString(log.lines());
}

} // namespace
