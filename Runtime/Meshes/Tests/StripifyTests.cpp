// Stripifying triangle lists: the worked cases, the winding kept through a
// round trip on a grid with holes, and the lists that cannot be stripped.
#include "Runtime/Meshes/RadixSort.h"
#include "Runtime/Meshes/TriangleStrips.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <numeric>
#include <random>
#include <vector>

namespace
{
using StripTriangle = std::array<int, 3>;

// The same triangle with the same winding starts at its smallest corner.
StripTriangle Canonical(StripTriangle t)
{
    std::rotate(t.begin(), std::min_element(t.begin(), t.end()), t.end());
    return t;
}

std::vector<StripTriangle> CanonicalSet(const std::vector<uint32_t>& list)
{
    std::vector<StripTriangle> out;
    for (std::size_t i = 0; i + 2 < list.size(); i += 3)
        out.push_back(Canonical({int(list[i]), int(list[i + 1]), int(list[i + 2])}));
    std::sort(out.begin(), out.end());
    return out;
}

std::vector<uint32_t> Unstrip(const std::vector<int>& strip)
{
    const std::vector<uint16_t> narrow(strip.begin(), strip.end());
    std::vector<uint32_t> out;
    DestripifyToInts(narrow.data(), uint32_t(narrow.size()), out);
    return out;
}
} // namespace

TEST(Stripify, WorkedCasesGiveTheirStrips)
{
    struct Case
    {
        std::vector<int> triangles;
        std::vector<int> strip;
    };
    const Case cases[] = {
        {{0, 1, 2}, {2, 0, 1}},
        {{0, 1, 2, 2, 1, 3}, {3, 2, 1, 0}},
        {{0, 1, 2, 3, 4, 5}, {2, 0, 1, 1, 5, 5, 5, 3, 4}},
    };
    for (const Case& c : cases)
    {
        std::vector<int> out;
        ASSERT_TRUE(Stripify(c.triangles.data(), int(c.triangles.size()), out));
        EXPECT_EQ(out, c.strip);
        EXPECT_EQ(out.capacity(), out.size());
        const std::vector<uint32_t> input(c.triangles.begin(), c.triangles.end());
        EXPECT_EQ(CanonicalSet(Unstrip(out)), CanonicalSet(input));
    }
}

TEST(Stripify, AGridWithHolesRoundTripsWithItsWinding)
{
    std::vector<int> triangles;
    constexpr int kSide = 12;
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x)
        {
            if ((x * 7 + y * 3) % 11 == 0)
                continue; // holes make several strips
            const int i = y * (kSide + 1) + x;
            triangles.insert(triangles.end(), {i, i + 1, i + kSide + 2, i, i + kSide + 2, i + kSide + 1});
        }
    triangles.insert(triangles.end(), {0, 1, 200}); // a lone extra triangle, and one left over index
    triangles.push_back(5);
    std::vector<int> out;
    ASSERT_TRUE(Stripify(triangles.data(), int(triangles.size()), out));
    triangles.pop_back();
    const std::vector<uint32_t> input(triangles.begin(), triangles.end());
    EXPECT_EQ(CanonicalSet(Unstrip(out)), CanonicalSet(input));
    EXPECT_LT(out.size(), input.size()) << "a strip is shorter than the list";
}

TEST(Stripify, EmptyListsAndEdgesOfThreeTrianglesFail)
{
    std::vector<int> out = {7};
    const int none[] = {0};
    EXPECT_FALSE(Stripify(none, 0, out));
    EXPECT_TRUE(out.empty());
    const int two[] = {0, 1};
    EXPECT_FALSE(Stripify(two, 2, out));

    const int fan[] = {0, 1, 2, 1, 0, 3, 0, 1, 4}; // edge (0, 1) in three triangles
    out = {7};
    EXPECT_FALSE(Stripify(fan, 9, out));
    EXPECT_TRUE(out.empty());
}

TEST(Stripify, RadixSortIsStableAndCarriesTheOrderOver)
{
    const uint32_t minor[] = {1, 0, 1, 0};
    const uint32_t major[] = {0x300, 0x100, 0x100, 0x300};
    RadixSort sort;
    sort.Sort(minor, 4);
    EXPECT_EQ(sort.GetRanks(), (std::vector<uint32_t>{1, 3, 0, 2}));
    sort.Sort(major, 4);
    EXPECT_EQ(sort.GetRanks(), (std::vector<uint32_t>{1, 2, 3, 0}));
}

TEST(Stripify, RadixSortOrdersLikeAStableSortForFewAndManyKeys)
{
    // Counts either side of the switch to wide digits; keys over the whole
    // 32-bit range, then keys differing only in their low bits, with ties;
    // each sorted after a first sort by another key, so the carried order
    // has to survive.
    std::mt19937 random(5);
    for (uint32_t count : {5u, 2047u, 2048u, 6000u})
        for (uint32_t range : {0xFFFFFFFFu, 0x3FFFFFu, 40u})
        {
            std::vector<uint32_t> minor(count), major(count);
            for (uint32_t i = 0; i < count; ++i)
            {
                minor[i] = random() % 7;
                major[i] = uint32_t(random()) % range + (range == 40u ? 0x7FC00000u : 0u);
            }
            RadixSort sort;
            sort.Sort(minor.data(), count);
            sort.Sort(major.data(), count);
            std::vector<uint32_t> expected(count);
            std::iota(expected.begin(), expected.end(), 0u);
            std::stable_sort(expected.begin(), expected.end(), [&](uint32_t a, uint32_t b) { return minor[a] < minor[b]; });
            std::stable_sort(expected.begin(), expected.end(), [&](uint32_t a, uint32_t b) { return major[a] < major[b]; });
            EXPECT_EQ(sort.GetRanks(), expected) << count << " keys below " << range;
        }
}
