// The tray's draw pool: each of the 19 kinds repeated by its weight, shuffled.
#include "board/TrayFixture.h"

#include "platform/core/Log.h"

#include <algorithm>
#include <map>
#include <numeric>
#include <set>

namespace {

using BlockTrayPool = testsupport::TrayFixture;

// Counts how often each kind occurs, so that the checks do not depend on the shuffled order of the
// pool.
std::map<int, int> countKinds(const std::vector<int>& pool) {
    std::map<int, int> counts;
    for (int kind : pool)
        ++counts[kind];
    return counts;
}

TEST_F(BlockTrayPool, EachKindEntersThePoolAsOftenAsItsWeight) {
    setWeights({1, 2, 3});
    startTray();
    EXPECT_EQ(trayManager->ProbabilityPool.size(), 6u);
    EXPECT_EQ(countKinds(trayManager->ProbabilityPool), (std::map<int, int>{{0, 1}, {1, 2}, {2, 3}}));
}

TEST_F(BlockTrayPool, NegativeWeightsAndTemplatesPastTheNineteenthStayOut) {
    setWeights({2, -4});
    // setWeights gave this kind 0, as its list names just the first two. Kind 18 is the last that
    // may be drawn, so its single entry shows where the limit lies.
    templateOf(18).getComponent<Block>()->blockProbability = 1;
    startTray();
    // A twentieth template is never drawn, whatever its weight.
    auto& extra = platform::instantiate(templateOf(0), templates);
    extra.getComponent<Block>()->blockProbability = 5;
    // The copy gets index 19, one past the last kind that counts; otherwise its weight would add
    // five entries.
    trayManager->blockList.push_back(extra);
    // Filling appends, so without this the count would be 4 and 2 instead of 2 and 1.
    trayManager->ProbabilityPool.clear();
    trayManager->fillProbabilityPool();
    EXPECT_EQ(countKinds(trayManager->ProbabilityPool), (std::map<int, int>{{0, 2}, {18, 1}}));
}

TEST_F(BlockTrayPool, BuildingAgainWithoutEmptyingAppends) {
    setWeights({1, 1});
    startTray();
    trayManager->fillProbabilityPool();
    EXPECT_EQ(countKinds(trayManager->ProbabilityPool), (std::map<int, int>{{0, 2}, {1, 2}}));
}

TEST_F(BlockTrayPool, AllWeightsZeroLeaveTheTrayEmptyWithALogLine) {
    std::vector<std::string> lines;
    auto previous = platform::setLogSink([&](std::string_view line) { lines.emplace_back(line); });
    // Kinds past the end of the list get weight 0, so an empty list sets all 19 to 0.
    setWeights({});
    startTray();
    // The sink holds a reference to the local lines, so the previous one goes back before they are
    // gone.
    platform::setLogSink(previous);
    EXPECT_TRUE(trayManager->ProbabilityPool.empty());
    EXPECT_EQ(slotNames(), (std::array<std::string, 3>{"", "", ""}));
    EXPECT_EQ(recorded(), (std::array<std::string, 3>{"", "", ""}));
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const std::string& l) {
        return l.find("pool is empty") != std::string::npos;
    }));
}

TEST(BlockTrayShuffle, KeepsTheElementsAndChangesTheirOrder) {
    std::vector<int> sorted(40);
    std::iota(sorted.begin(), sorted.end(), 0);
    std::set<std::vector<int>> orders;
    // One shuffle could by chance repeat another, so the orders of eight runs are gathered. With
    // 40 elements the chance of meeting the sorted order is too small to matter.
    for (int run = 0; run < 8; ++run) {
        std::vector<int> list = sorted;
        BlockTrayManager::ShuffleGenericList(list);
        std::vector<int> back = list;
        std::sort(back.begin(), back.end());
        EXPECT_EQ(back, sorted);
        orders.insert(list);
    }
    EXPECT_GT(orders.size(), 1u);
    EXPECT_EQ(orders.count(sorted), 0u);
}

// Empty and one-element lists have nothing to exchange and must come through unchanged.
TEST(BlockTrayShuffle, HandlesShortListsOfAnyType) {
    std::vector<std::string> none;
    BlockTrayManager::ShuffleGenericList(none);
    EXPECT_TRUE(none.empty());
    std::vector<std::string> one{"only"};
    BlockTrayManager::ShuffleGenericList(one);
    EXPECT_EQ(one, std::vector<std::string>{"only"});
}

} // namespace
