// The score chart's axis: scores short enough for its narrow column in the smallest window,
// never reading higher than they are.
#include "screens/ScoreChart.h"

#include <gtest/gtest.h>

namespace {

TEST(ScoreChartAxis, LargeScoresShowInThousandsOrMillionsToThreeFiguresCutNotRounded) {
    const struct {
        int score;
        const char* shown;
    } cases[] = {
        {0, "0"},          {871, "871"},       {9999, "9999"},      {10000, "10k"},    {12345, "12.3k"},
        {99999, "99.9k"},  {100000, "100k"},   {999999, "999k"},    {1000000, "1M"},   {1050000, "1.05M"},
        {5000000, "5M"},   {9999999, "9.99M"}, {10000000, "10M"},   {123456789, "123M"},
    };
    for (const auto& c : cases) EXPECT_EQ(ScoreChart::axisText(c.score), c.shown) << c.score;
}

} // namespace
