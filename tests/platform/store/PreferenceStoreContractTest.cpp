// The rules every preference store keeps, run against each implementation.
#include "platform/store/MemoryPreferenceStore.h"
#include "platform/store/SqlitePreferenceStore.h"
#include "platform/store/StoreTestSupport.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <memory>

namespace {

using platform::PreferenceStore;

struct StoreKind {
    const char* name;
    // Makes a store for the given folder; a kind that keeps nothing on disk may ignore the folder.
    std::function<std::unique_ptr<PreferenceStore>(const std::filesystem::path&)> make;
};

void PrintTo(const StoreKind& kind, std::ostream* out) {
    *out << kind.name;
}

class PreferenceStoreContract : public ::testing::TestWithParam<StoreKind> {
  protected:
    void SetUp() override {
        store = GetParam().make(folder.data());
        // open() can return null. A fatal failure in SetUp keeps the test body from running, so
        // the tests can use `store` without checking it.
        ASSERT_NE(store, nullptr);
    }
    // Declared before `store` so that it is destroyed after it: the store closes its file before
    // the folder is removed.
    testsupport::TempFolder folder;
    std::unique_ptr<PreferenceStore> store;
};

TEST_P(PreferenceStoreContract, AbsentKeysReadAsTheCallersDefault) {
    EXPECT_FALSE(store->hasKey("missing"));
    EXPECT_EQ(store->getInt("missing"), 0);
    EXPECT_EQ(store->getInt("missing", -7), -7);
    EXPECT_EQ(store->getString("missing"), "");
    EXPECT_EQ(store->getString("missing", "fallback"), "fallback");
}

TEST_P(PreferenceStoreContract, ReadingAKeyAsTheOtherTypeGivesTheDefault) {
    store->setInt("number", 42);
    store->setString("word", "hello");
    // Nothing is converted: 42 does not read as the text "42", though hasKey() finds the key
    // whatever its type.
    EXPECT_EQ(store->getString("number", "d"), "d");
    EXPECT_EQ(store->getInt("word", 5), 5);
    EXPECT_TRUE(store->hasKey("number"));
    EXPECT_TRUE(store->hasKey("word"));
}

TEST_P(PreferenceStoreContract, SettingWithTheOtherTypeReplacesTheValue) {
    store->setInt("k", 1);
    store->setString("k", "now text");
    EXPECT_EQ(store->getString("k"), "now text");
    // A key holds one value of one type. Once "now text" is set, the earlier 1 is gone and the
    // integer read gives the caller's -1.
    EXPECT_EQ(store->getInt("k", -1), -1);
    store->setInt("k", 9);
    EXPECT_EQ(store->getInt("k"), 9);
    EXPECT_EQ(store->getString("k", "none"), "none");
}

TEST_P(PreferenceStoreContract, DeleteKeyAndDeleteAll) {
    store->setInt("a", 1);
    store->setString("b", "x");
    store->deleteKey("a");
    // Deleting a key that was never set is allowed and does nothing.
    store->deleteKey("never-set");
    EXPECT_FALSE(store->hasKey("a"));
    EXPECT_EQ(store->getInt("a", 3), 3);
    EXPECT_TRUE(store->hasKey("b"));
    store->deleteAll();
    EXPECT_FALSE(store->hasKey("b"));
    // deleteAll() leaves the store usable: new values can be set and saved afterwards.
    store->setInt("c", 2);
    EXPECT_EQ(store->getInt("c"), 2);
    EXPECT_TRUE(store->save());
}

TEST_P(PreferenceStoreContract, KeepsExtremeIntsAndAwkwardStrings) {
    store->setInt("min", std::numeric_limits<int>::min());
    store->setInt("max", std::numeric_limits<int>::max());
    // The length is given because the string holds a zero byte after its first 33 characters,
    // where a plain C string would end. It serves as key and value alike, so quotes and SQL text
    // must pass unchanged through both.
    const std::string awkward("quote ' \" ; DROP TABLE prefs; --\n\0tail \xc3\xa9", 40);
    store->setString(awkward, awkward);
    store->setString("empty", "");
    EXPECT_TRUE(store->save());
    EXPECT_EQ(store->getInt("min"), std::numeric_limits<int>::min());
    EXPECT_EQ(store->getInt("max"), std::numeric_limits<int>::max());
    EXPECT_EQ(store->getString(awkward), awkward);
    EXPECT_TRUE(store->hasKey("empty"));
    // An empty string is a stored value, not an absent one, so the default "d" is not used.
    EXPECT_EQ(store->getString("empty", "d"), "");
}

// A new implementation joins the contract by being added here. Its name becomes part of the test
// names, so it must be unique and free of spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(
    Stores, PreferenceStoreContract,
    ::testing::Values(StoreKind{"Memory",
                                [](const std::filesystem::path&) -> std::unique_ptr<PreferenceStore> {
                                    return std::make_unique<platform::MemoryPreferenceStore>();
                                }},
                      StoreKind{"Sqlite",
                                [](const std::filesystem::path& folder) -> std::unique_ptr<PreferenceStore> {
                                    return platform::SqlitePreferenceStore::open(folder);
                                }}),
    [](const ::testing::TestParamInfo<StoreKind>& param) { return std::string(param.param.name); });

TEST(MemoryPreferenceStore, SaveIsCountedAndSnapshotsTheValues) {
    platform::MemoryPreferenceStore store;
    store.setInt("a", 1);
    EXPECT_EQ(store.saveCount(), 0);
    EXPECT_TRUE(store.savedValues().empty());
    EXPECT_TRUE(store.save());
    store.setInt("a", 2);
    EXPECT_EQ(store.saveCount(), 1);
    // save() copies the values: 1 was saved and 2 set afterwards, so the snapshot still has 1
    // while the live values have 2.
    EXPECT_EQ(platform::intOr(store.savedValues(), "a", 0), 1);
    EXPECT_EQ(platform::intOr(store.values(), "a", 0), 2);
}

} // namespace
