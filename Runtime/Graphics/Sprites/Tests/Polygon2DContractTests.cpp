#include "Runtime/Base/Testing/ContractCheck.h"
#include "Runtime/Graphics/Sprites/Polygon2D.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace
{
TEST(Polygon2DContract, PathsAreReadOnlyByAnIndexBelowTheCount)
{
    if (!kAssertsEnabled)
        GTEST_SKIP() << kContractsUnchecked;
    Polygon2D polygon;
    polygon.SetPathCount(2);
    {
        ContractCheck check;
        EXPECT_TRUE(polygon.GetPath(1).empty());
    }
    for (int index : {-1, 2})
        EXPECT_THAT(BrokenContract([&] { polygon.GetPath(index); }), ::testing::HasSubstr("index < GetPathCount()"))
            << index;
}
} // namespace
