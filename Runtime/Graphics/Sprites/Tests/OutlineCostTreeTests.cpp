#include <gtest/gtest.h>

#include "Runtime/Graphics/Sprites/OutlineCostTree.h"

#include <cfloat>
#include <cmath>
#include <limits>
#include <random>
#include <vector>

namespace
{
// The first candidate of least value below FLT_MAX, found by a plain scan.
int FirstCheapest(const std::vector<float>& values, const std::vector<bool>& candidates)
{
    int best = -1;
    for (size_t i = 0; i < values.size(); ++i)
        if (candidates[i] && values[i] < FLT_MAX && (best < 0 || values[i] < values[size_t(best)]))
            best = int(i);
    return best;
}
} // namespace

// Sizes on both sides of the scan limit and of the tree's powers of two,
// values with ties, both zeros, infinities, FLT_MAX and NaN: after every
// change the answer is the plain scan's.
TEST(OutlineCostTreeTest, AnswersTheFirstCheapestCandidateAfterEveryChange)
{
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float pool[] = {0.0f, -0.0f, 1.0f, 1.0f, 2.5f, -1.0f, -inf, inf, FLT_MAX, std::nextafter(FLT_MAX, 0.0f), nan};
    std::mt19937 random(7);
    std::uniform_int_distribution<size_t> pick(0, std::size(pool) - 1);
    for (const int count : {0, 1, 3, 4, 5, 64, 200, OutlineCostTree::kScanLimit, OutlineCostTree::kScanLimit + 1, 700})
    {
        SCOPED_TRACE(count);
        OutlineCostTree tree;
        tree.Reset(count);
        EXPECT_EQ(-1, tree.Cheapest());
        std::vector<float> values(size_t(count), 0.0f);
        std::vector<bool> candidates(size_t(count), false);
        for (int i = 0; i < count; ++i)
        {
            values[size_t(i)] = pool[pick(random)];
            candidates[size_t(i)] = random() % 4 != 0;
            tree.SetQuietly(i, values[size_t(i)], candidates[size_t(i)]);
        }
        tree.Rebuild();
        ASSERT_EQ(FirstCheapest(values, candidates), tree.Cheapest());
        for (int change = 0; change < 3 * count; ++change)
        {
            const int i = int(random() % unsigned(count));
            values[size_t(i)] = pool[pick(random)];
            candidates[size_t(i)] = random() % 3 != 0;
            tree.Set(i, values[size_t(i)], candidates[size_t(i)]);
            ASSERT_EQ(FirstCheapest(values, candidates), tree.Cheapest()) << "after change " << change;
        }
    }
}
