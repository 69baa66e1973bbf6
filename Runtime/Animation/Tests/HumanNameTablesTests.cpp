// The name tables the animator's class set-up builds: the muscle-clip
// slot names with their hash index, and the human display names.
#include "Runtime/Animation/HumanDisplayNames.h"
#include "Runtime/Animation/dozivar/animation/ClipCurveNames.h"
#include "Runtime/Base/CRC32.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

using namespace dozivar;

TEST(ClipCurveNames, SlotsOfEveryGroupCarryTheirNames)
{
    // The slots sit mostly at the edges of the groups, where a wrong group size shows first. A T
    // and Q pair takes 3 + 4 = 7 slots, as in 14 to 20; body muscles fill 42 to 93, and the hands
    // take twenty slots apiece from 94 and 114. With four per finger, the index finger's second
    // slot is 94 + 4 + 1 = 99.
    const struct
    {
        std::uint32_t slot;
        const char* name;
    } cases[] = {
        {0, "MotionT.x"},
        {13, "RootQ.w"},
        {14, "LeftFootT.x"},
        {20, "LeftFootQ.w"},
        {35, "RightHandT.x"},
        {41, "RightHandQ.w"},
        {42, "Spine Front-Back"},
        {93, "Right Hand In-Out"},
        {94, "LeftHand.Thumb.1 Stretched"},
        {99, "LeftHand.Index.Spread"},
        {113, "LeftHand.Little.3 Stretched"},
        {114, "RightHand.Thumb.1 Stretched"},
        {133, "RightHand.Little.3 Stretched"},
    };
    for (const auto& c : cases)
        EXPECT_STREQ(GetClipCurveName(c.slot), c.name) << "slot " << c.slot;
}

TEST(ClipCurveNames, HashIndexPairsEverySlotWithItsNameHashInRisingOrder)
{
    const ClipCurveHash* index = GetClipCurveHashIndex();
    std::set<std::int32_t> slots;
    bool sawSlot0 = false;
    for (std::uint32_t i = 0; i < kClipSlotCount; ++i)
    {
        // Checked before the cast below, where a negative slot would turn into a huge unsigned
        // one.
        ASSERT_GE(index[i].slot, 0);
        ASSERT_LT(index[i].slot, std::int32_t(kClipSlotCount));
        EXPECT_EQ(index[i].hash, ComputeCRC32(GetClipCurveName(std::uint32_t(index[i].slot))));
        if (i > 0)
        {
            // Strictly rising also means that no two names share a hash, so a hash leads to one
            // slot at most.
            EXPECT_LT(index[i - 1].hash, index[i].hash) << "entry " << i;
        }
        slots.insert(index[i].slot);
        if (index[i].slot == 0)
        {
            // Remembers that the fixed value below was really compared. That value pins the hash
            // function itself; the comparison above would pass with any function used on both
            // sides.
            sawSlot0 = true;
            // The standard CRC-32 of the nine bytes "MotionT.x".
            EXPECT_EQ(index[i].hash, 0x0934FEA1u);
        }
    }
    // Slots in range and as many distinct ones as entries: together these prove that no slot is
    // left out or repeated.
    EXPECT_EQ(slots.size(), kClipSlotCount);
    EXPECT_TRUE(sawSlot0);
}

TEST(HumanDisplayNames, BodyThenLeftThenRightFingerEntries)
{
    const std::vector<EngineString>* bones = GetBoneDisplayNames();
    const std::vector<EngineString>* muscles = GetMuscleDisplayNames();
    // The tables are not built here, so this test depends on class set-up having done it.
    ASSERT_NE(bones, nullptr);
    ASSERT_NE(muscles, nullptr);
    ASSERT_EQ(bones->size(), kBoneDisplayNameCount);
    ASSERT_EQ(muscles->size(), kMuscleDisplayNameCount);
    // Bones are 24 body entries, then 15 for each hand, three per finger: Left Index Intermediate
    // is 24 + 3 + 1 = 28. Muscles are 52 body entries, then 20 for each hand, four per finger:
    // Left Index Spread is 52 + 4 + 1 = 57.
    const struct
    {
        const std::vector<EngineString>* table;
        std::size_t entry;
        const char* name;
    } cases[] = {
        {bones, 0, "Hips"},
        {bones, 23, "Jaw"},
        {bones, 24, "Left Thumb Proximal"},
        {bones, 28, "Left Index Intermediate"},
        {bones, 38, "Left Little Distal"},
        {bones, 39, "Right Thumb Proximal"},
        {bones, 53, "Right Little Distal"},
        {muscles, 0, "Spine Front-Back"},
        {muscles, 51, "Right Hand In-Out"},
        {muscles, 52, "Left Thumb 1 Stretched"},
        {muscles, 57, "Left Index Spread"},
        {muscles, 72, "Right Thumb 1 Stretched"},
        {muscles, 91, "Right Little 3 Stretched"},
    };
    for (const auto& c : cases)
        EXPECT_EQ((*c.table)[c.entry], c.name) << "entry " << c.entry;
}

TEST(HumanDisplayNames, DestroyingLeavesThemAbsentUntilBuiltAgain)
{
    DestroyHumanDisplayNames();
    EXPECT_EQ(GetBoneDisplayNames(), nullptr);
    EXPECT_EQ(GetMuscleDisplayNames(), nullptr);
    // The tables are shared by the whole process, so building them again also restores them for
    // tests that run later.
    BuildHumanDisplayNames();
    ASSERT_NE(GetBoneDisplayNames(), nullptr);
    EXPECT_EQ((*GetBoneDisplayNames())[28], "Left Index Intermediate");
}
