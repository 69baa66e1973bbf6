/*
 * Runs a clip validator over a table of clips, most of them broken in one place, and checks the
 * verdict and the wording of the message. Each case starts from the same small valid description,
 * may edit it, has it built into a clip constant, and may then edit the built constant. The two
 * edit points exist because some faults lie in the source data, while others, such as a bad curve
 * index or a null block, are set in the built result. Cases with no expected message must be
 * accepted.
 */
#include "Runtime/Animation/dozivar/Testing/ClipBuilder.h"
#include "Runtime/Animation/dozivar/animation/ClipValidation.h"
#include "Runtime/Animation/dozivar/memory/ChainedAllocator.h"

#include <gtest/gtest.h>

#include <bit>
#include <functional>
#include <limits>
#include <string>

using namespace dozivar;
using dozivar::testing::BuildMuscleClip;
using dozivar::testing::ClipDescription;
using dozivar::testing::KeyStreamBuilder;

namespace
{
constexpr float kInfinity = std::numeric_limits<float>::infinity();

// Stream words are unsigned integers, so a time is stored as the bit pattern of its float; a plain
// conversion would turn 5.0f into the integer 5.
std::uint32_t Bits(float value) { return std::bit_cast<std::uint32_t>(value); }

// Two streamed curves, two dense curves of three frames, one constant.
ClipDescription SoundClip()
{
    ClipDescription clip;
    // A frame is a time word, a key count word, then five words a key, the curve index first. Here
    // words 0 and 1 head the first frame, its keys start at words 2 and 7, the second frame starts
    // at word 12, and the closing frame's time and count are the last two of 21 words. The cases
    // below patch words by these positions, so a change here must be carried over to them.
    clip.stream = KeyStreamBuilder().Frame(0, {{0, 0, 0, 1, 0}, {1, 0, 0, 0, 2}}).Frame(1, {{1, 0, 0, 0, 3}}).Close().Words();
    clip.streamCurveCount = 2;
    clip.denseFrameCount = 3;
    clip.denseCurveCount = 2;
    // Three frames times two curves need exactly six samples; one fewer or one more is refused.
    clip.denseSamples = {0, 1, 2, 3, 4, 5};
    // The total is 2 + 2 + 1 = 5 curves, so 4 is the highest index a slot may name and 5 the first
    // one out of range.
    clip.constants = {7};
    return clip;
}
} // namespace

TEST(ClipValidation, NamesTheFirstFault)
{
    struct Case
    {
        const char* name;
        // Either function may be empty, which leaves that stage untouched.
        std::function<void(ClipDescription&)> damage;
        std::function<void(ClipMuscleConstant&)> damageBlob;
        const char* fault; // fragment of the message; null: accepted
    };
    const Case cases[] = {
        {"a sound clip", nullptr, nullptr, nullptr},
        {"no curves at all", [](ClipDescription& c) { c = ClipDescription(); }, nullptr, nullptr},
        {"a curve index at the curve count", [](ClipDescription& c) { c.stream[2 + 5] = 2; }, nullptr, "keys curve 2 of 2"},
        {"no closing frame", [](ClipDescription& c) { c.stream.resize(c.stream.size() - 2); }, nullptr, "+infinity"},
        {"a closing frame at a finite time", [](ClipDescription& c) { c.stream[c.stream.size() - 2] = Bits(5); }, nullptr,
         "+infinity"},
        {"a frame past the data", [](ClipDescription& c) { c.stream[c.stream.size() - 1] = 3; }, nullptr, "runs past"},
        {"a huge key count", [](ClipDescription& c) { c.stream[1] = 0xFFFFFFFFu; }, nullptr, "runs past"},
        {"a half frame header", [](ClipDescription& c) { c.stream.pop_back(); }, nullptr, "runs past"},
        {"infinity before the last frame", [](ClipDescription& c) { c.stream[0] = Bits(kInfinity); }, nullptr,
         "non-finite time"},
        {"not a number before the last frame",
         [](ClipDescription& c) { c.stream[0] = Bits(std::numeric_limits<float>::quiet_NaN()); }, nullptr, "non-finite time"},
        {"streamed curves without a stream", [](ClipDescription& c) { c.stream.clear(); }, nullptr, "past the data"},
        {"dense samples short of frames x curves", [](ClipDescription& c) { c.denseSamples.pop_back(); }, nullptr,
         "not 3 frames x 2 curves"},
        {"dense samples beyond frames x curves", [](ClipDescription& c) { c.denseSamples.push_back(1); }, nullptr,
         "not 3 frames x 2 curves"},
        {"dense curves without frames",
         [](ClipDescription& c) {
             // The samples go as well, so that 0 frames x 2 curves still matches an empty array
             // and the missing frames are what gets reported.
             c.denseFrameCount = 0;
             c.denseSamples.clear();
         },
         nullptr, "no frame"},
        {"negative frame count", [](ClipDescription& c) { c.denseFrameCount = -1; }, nullptr, "-1 frames"},
        {"an index beyond the curve count", nullptr, [](ClipMuscleConstant& m) { m.m_IndexArray[40] = 5; },
         "slot 40 names curve 5"},
        {"a negative index other than -1", nullptr, [](ClipMuscleConstant& m) { m.m_IndexArray[3] = -2; }, "slot 3"},
        {"the most negative index", nullptr,
         [](ClipMuscleConstant& m) { m.m_IndexArray[7] = std::numeric_limits<std::int32_t>::min(); },
         "slot 7 names curve -2147483648"},
        {"the largest index", nullptr,
         [](ClipMuscleConstant& m) { m.m_IndexArray[8] = std::numeric_limits<std::int32_t>::max(); }, "slot 8"},
        {"two bad slots", nullptr,
         [](ClipMuscleConstant& m)
         {
             // The higher slot is written first, yet the message must name the lower one: slot
             // order decides, not the order of the edits.
             m.m_IndexArray[90] = 9;
             m.m_IndexArray[20] = 7;
         },
         "slot 20 names curve 7"},
        {"the last curve is fine", nullptr, [](ClipMuscleConstant& m) { m.m_IndexArray[133] = 4; }, nullptr},
        // The last slots are checked apart from the ones before.
        {"an index at the curve count in the last slot", nullptr, [](ClipMuscleConstant& m) { m.m_IndexArray[133] = 5; },
         "slot 133 names curve 5"},
        {"a negative index in the last slot but one", nullptr, [](ClipMuscleConstant& m) { m.m_IndexArray[132] = -7; },
         "slot 132 names curve -7"},
        {"an index at the curve count in the first of them", nullptr, [](ClipMuscleConstant& m) { m.m_IndexArray[128] = 5; },
         "slot 128 names curve 5"},
        {"an index at the curve count in the last grouped slot", nullptr,
         [](ClipMuscleConstant& m) { m.m_IndexArray[127] = 5; }, "slot 127 names curve 5"},
        // Past 2^31 curves every index but -1 names one: the most negative
        // one is still no curve.
        {"the most negative index with 2^31 constants", nullptr,
         [](ClipMuscleConstant& m)
         {
             // Changes the count alone; the array still holds one value. The total becomes 2 + 2 +
             // 2147483648 = 2147483652, and the lowest index read as unsigned is 2147483648, which
             // is below it, so an unsigned range comparison by itself would let the index through.
             m.m_Clip->m_ConstantClip.dataSize = 0x80000000u;
             m.m_IndexArray[5] = std::numeric_limits<std::int32_t>::min();
         },
         "slot 5 names curve -2147483648 of 2147483652"},
        {"more value deltas than curves", [](ClipDescription& c) { c.deltaCount = 6; }, nullptr, "6 value deltas for 5"},
        {"fewer value deltas than curves", [](ClipDescription& c) { c.deltaCount = 2; }, nullptr, "2 value deltas"},
        {"no curves block", nullptr, [](ClipMuscleConstant& m) { m.m_Clip.Set(nullptr); }, "no curves block"},
        {"a count without its array", nullptr, [](ClipMuscleConstant& m) { m.m_Clip->m_ConstantClip.data.Set(nullptr); },
         "constant values"},
    };
    for (const Case& c : cases)
    {
        // A new allocator and description for each case keep one case's damage out of the next.
        // The built constant is used within this iteration, while the allocator is alive.
        memory::ChainedAllocator alloc;
        ClipDescription description = SoundClip();
        if (c.damage)
            c.damage(description);
        ClipMuscleConstant* constant = BuildMuscleClip(description, alloc);
        // A failed assertion here leaves the whole test, so later cases do not run, whereas the
        // expectations below let the loop go on.
        ASSERT_NE(constant, nullptr) << c.name;
        if (c.damageBlob)
            c.damageBlob(*constant);
        std::string fault;
        const bool valid = ValidateClipMuscleConstant(*constant, fault);
        if (c.fault == nullptr)
        {
            EXPECT_TRUE(valid) << c.name << ": " << fault;
            // Must skip the message check, since searching for a null fragment is undefined.
            continue;
        }
        EXPECT_FALSE(valid) << c.name;
        EXPECT_NE(fault.find(c.fault), std::string::npos) << c.name << ": " << fault;
    }
}
