#include "Runtime/Animation/dozivar/Testing/Float4Expect.h"
#include "Runtime/Animation/dozivar/animation/ClipValueCopies.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

using namespace dozivar;

namespace
{
using CopyKind = ClipValueCopyKind;

struct ValueCopyListCase
{
    std::string name;
    std::vector<CopyKind> kinds;              // copy i reads curves 4i.. and writes slot i
    std::vector<float4> expected;         // every slot after the run
};

void PrintTo(const ValueCopyListCase& c, std::ostream* out)
{
    *out << c.name;
}

// Curves 4i+1 .. 4i+4 for copy i; untouched slot lanes stay -1.
constexpr float kUntouchedLane = -1.0f;

const ValueCopyListCase kValueCopyLists[] = {
    {"PositionThenFloat", {CopyKind::ThreeZero, CopyKind::Float},
     {{1, 2, 3, 0}, {5, kUntouchedLane, kUntouchedLane, kUntouchedLane}, {kUntouchedLane, kUntouchedLane, kUntouchedLane, kUntouchedLane}}},
    {"FloatThenPosition", {CopyKind::Float, CopyKind::ThreeZero},
     {{1, kUntouchedLane, kUntouchedLane, kUntouchedLane}, {5, 6, 7, 0}, {kUntouchedLane, kUntouchedLane, kUntouchedLane, kUntouchedLane}}},
    {"PositionThenQuaternion", {CopyKind::ThreeZero, CopyKind::Four},
     {{1, 2, 3, 0}, {5, 6, 7, 8}, {kUntouchedLane, kUntouchedLane, kUntouchedLane, kUntouchedLane}}},
    {"ScaleThenFloat", {CopyKind::ThreeOne, CopyKind::Float},
     {{1, 2, 3, 1}, {5, kUntouchedLane, kUntouchedLane, kUntouchedLane}, {kUntouchedLane, kUntouchedLane, kUntouchedLane, kUntouchedLane}}},
    {"PositionThenTwoFloats", {CopyKind::ThreeZero, CopyKind::Float, CopyKind::Float},
     {{1, 2, 3, 0}, {5, kUntouchedLane, kUntouchedLane, kUntouchedLane}, {9, kUntouchedLane, kUntouchedLane, kUntouchedLane}}},
    {"PositionAlone", {CopyKind::ThreeZero},
     {{1, 2, 3, 0}, {kUntouchedLane, kUntouchedLane, kUntouchedLane, kUntouchedLane}, {kUntouchedLane, kUntouchedLane, kUntouchedLane, kUntouchedLane}}},
    {"None", {},
     {{kUntouchedLane, kUntouchedLane, kUntouchedLane, kUntouchedLane}, {kUntouchedLane, kUntouchedLane, kUntouchedLane, kUntouchedLane},
      {kUntouchedLane, kUntouchedLane, kUntouchedLane, kUntouchedLane}}},
};

class ClipValueCopiesTest : public ::testing::TestWithParam<ValueCopyListCase>
{
};

TEST_P(ClipValueCopiesTest, EachCopyWritesItsSlotFromItsCurves)
{
    const ValueCopyListCase& c = GetParam();
    std::array<float, 12> curves{};
    for (std::size_t i = 0; i < curves.size(); ++i)
        curves[i] = float(i + 1);
    std::array<float4, 3> slots;
    slots.fill(float4(kUntouchedLane, kUntouchedLane, kUntouchedLane, kUntouchedLane));
    std::vector<ClipValueCopy> copies;
    for (std::size_t i = 0; i < c.kinds.size(); ++i)
        copies.push_back(ClipValueCopy{&curves[4 * i], &slots[i], c.kinds[i]});

    RunClipValueCopies(copies.data(), std::uint32_t(copies.size()));

    for (std::size_t i = 0; i < slots.size(); ++i)
        EXPECT_TRUE(dozivar::testing::Near(slots[i], c.expected[i], 0.0f)) << "slot " << i;
}

INSTANTIATE_TEST_SUITE_P(Lists, ClipValueCopiesTest, ::testing::ValuesIn(kValueCopyLists),
                         [](const ::testing::TestParamInfo<ValueCopyListCase>& info) { return info.param.name; });
} // namespace
