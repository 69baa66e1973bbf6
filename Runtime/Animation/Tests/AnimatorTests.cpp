// The animator component on its own: its stored form, its type tree, and
// the manager lists it joins and leaves.
#include "Runtime/Animation/Animator.h"
#include "Runtime/Animation/AnimatorManager.h"
#include "Runtime/Core/Lifecycle/Destroy.h"
#include "Runtime/SerializedFile/Testing/ObjectBytes.h"
#include "Runtime/SerializedFile/TypeTreeQueries.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace
{
Animator* NewAnimator()
{
    return static_cast<Animator*>(Object::Produce(Animator::kClassID, 0, kMemAnimation, kCreateObjectDefault));
}

// Writes the lowest byte first: 0x1234 becomes 34 12 00 00. Going through the unsigned type keeps
// the shift well defined for negative values, so -1 becomes four FF bytes.
void PutInt(Bytes& bytes, std::int32_t value)
{
    for (int i = 0; i < 4; ++i)
        bytes.push_back(std::uint8_t(std::uint32_t(value) >> (8 * i)));
}

// The component's stored form after the game object reference and the
// enabled byte: avatar, controller, culling, update mode, root motion
// padded to 4, then the two trailing bools without padding.
Bytes AnimatorBytes(std::int32_t controller, std::int32_t culling, std::int32_t update, bool rootMotion, bool hierarchy,
                    bool optimize)
{
    Bytes bytes;
    // A reference takes two ints, 8 bytes. This empty pair is the game object's.
    PutInt(bytes, 0);
    PutInt(bytes, 0);
    // The enabled byte is padded to 4, so the avatar reference starts at byte 12.
    bytes.insert(bytes.end(), {1, 0, 0, 0});
    PutInt(bytes, 0);
    PutInt(bytes, 0);
    PutInt(bytes, controller);
    PutInt(bytes, 0);
    PutInt(bytes, culling);
    PutInt(bytes, update);
    // The three zeros are the padding after root motion. The two bools after it end the form at 42
    // bytes, which is not a multiple of 4.
    bytes.insert(bytes.end(), {std::uint8_t(rootMotion), 0, 0, 0, std::uint8_t(hierarchy), std::uint8_t(optimize)});
    return bytes;
}
} // namespace

TEST(AnimatorComponent, ItsStoredFormFollowsTheFieldOrderWithOneAlignmentAfterTheRootMotionFlag)
{
    Animator* animator = NewAnimator();
    // Most of the values set here differ from what Reset gives, so a field that is skipped or read
    // from the wrong place shows up. The hierarchy flag stays at its initial true.
    animator->m_CullingMode = Animator::kCullBasedOnRenderers;
    animator->m_UpdateMode = Animator::kUpdateUnscaledTime;
    animator->m_ApplyRootMotion = false;
    animator->m_AllowConstantClipSamplingOptimization = false;
    animator->m_Controller.SetInstanceID(0x1234);
    // The modes are given as the numbers 1 and 2, not as the enum names, so a change to the enum
    // values that would break stored data fails here.
    const Bytes expected = AnimatorBytes(0x1234, 1, 2, false, true, false);
    EXPECT_EQ(WriteObject(*animator), expected);

    Animator* read = NewAnimator();
    const ReadResult result = ReadObject(*read, expected);
    EXPECT_FALSE(result.outOfBounds);
    // The reader must stop at byte 42. Aligning after the last bool would move it to 44, beyond
    // the data.
    EXPECT_EQ(result.end, expected.size());
    EXPECT_EQ(read->m_Controller.GetInstanceID(), 0x1234);
    EXPECT_EQ(read->m_CullingMode, 1);
    EXPECT_EQ(read->m_UpdateMode, 2);
    EXPECT_FALSE(read->m_ApplyRootMotion);
    EXPECT_TRUE(read->m_HasTransformHierarchy);
    EXPECT_FALSE(read->m_AllowConstantClipSamplingOptimization);
    DestroySingleObject(animator);
    DestroySingleObject(read);
}

TEST(AnimatorComponent, ItsTypeTreeIsVersionThreeWithTheFlagsOfTheTwoBools)
{
    Animator* animator = NewAnimator();
    TypeTree tree;
    GenerateTypeTree(*animator, tree);
    EXPECT_EQ(tree.m_Version, 3);
    struct Field
    {
        const char* name;
        const char* type;
        std::uint32_t meta;
    };
    // The order is part of the check. The last column holds just the bit 0x800000, since the
    // comparison below masks out the others.
    const Field expected[] = {{"m_Avatar", "PPtr<Avatar>", 0},
                              {"m_Controller", "PPtr<RuntimeAnimatorController>", 0},
                              {"m_CullingMode", "int", 0},
                              {"m_UpdateMode", "int", 0},
                              {"m_ApplyRootMotion", "bool", 0x800000},
                              {"m_HasTransformHierarchy", "bool", 0x800000},
                              {"m_AllowConstantClipSamplingOptimization", "bool", 0}};
    std::vector<const TypeTree*> own;
    bool afterEnabled = false;
    for (const TypeTree& child : tree.m_Children)
    {
        // The test comes before the flag is updated, so m_Enabled itself is left out and
        // collecting starts with the child after it.
        if (afterEnabled)
            own.push_back(&child);
        afterEnabled = afterEnabled || child.m_Name == "m_Enabled";
    }
    // This must stop the test on a mismatch, because the loop below indexes expected by the size
    // of own.
    ASSERT_EQ(own.size(), std::size(expected));
    for (std::size_t i = 0; i < own.size(); ++i)
    {
        EXPECT_EQ(own[i]->m_Name, expected[i].name);
        EXPECT_EQ(own[i]->m_Type, expected[i].type) << expected[i].name;
        EXPECT_EQ(own[i]->m_MetaFlag & 0x800000u, expected[i].meta) << expected[i].name;
    }
    DestroySingleObject(animator);
}

TEST(AnimatorComponent, ResetRestoresTheDefaultsButLeavesTheSamplingOptimization)
{
    Animator* animator = NewAnimator();
    // The five fields are moved away from their defaults first, so a Reset that does nothing would
    // fail.
    animator->m_CullingMode = 1;
    animator->m_UpdateMode = 1;
    animator->m_ApplyRootMotion = false;
    animator->m_HasTransformHierarchy = false;
    animator->m_AllowConstantClipSamplingOptimization = false;
    animator->Reset();
    EXPECT_EQ(animator->m_CullingMode, 0);
    EXPECT_EQ(animator->m_UpdateMode, 0);
    EXPECT_TRUE(animator->m_ApplyRootMotion);
    EXPECT_TRUE(animator->m_HasTransformHierarchy);
    // The flag was set to false above and stays false, which shows that Reset does not touch it.
    EXPECT_FALSE(animator->m_AllowConstantClipSamplingOptimization);
    DestroySingleObject(animator);
}

TEST(AnimatorManagerLists, RemovingTheFirstOfThreeMovesTheLastIntoItsSlot)
{
    // The manager is shared, so the sizes below count on lists that start empty, and the test
    // empties them again before it ends.
    AnimatorManager& manager = *GetAnimatorManager();
    Animator* animators[] = {NewAnimator(), NewAnimator(), NewAnimator(), NewAnimator()};
    // The mode is set before the animator is added, because it decides which list the animator
    // joins.
    animators[3]->m_UpdateMode = Animator::kUpdateFixedStep;
    for (Animator* animator : animators)
        manager.AddAnimator(*animator);
    manager.AddAnimator(*animators[1]); // already listed: stays once
    ASSERT_EQ(manager.GetFrameList().size(), 3u);
    ASSERT_EQ(manager.GetFixedStepList().size(), 1u);
    // An animator stores its own position in either list, with -1 meaning that it is not in that
    // one.
    EXPECT_EQ(animators[3]->m_FixedUpdateListIndex, 0);
    EXPECT_EQ(animators[3]->m_UpdateListIndex, -1);

    // The list goes from 0, 1, 2 to 2, 1. Animator 2 has its stored index changed from 2 to 0, and
    // animator 1 keeps index 1. The order of the list is not kept.
    manager.RemoveAnimator(*animators[0]);
    EXPECT_EQ(animators[0]->m_UpdateListIndex, -1);
    ASSERT_EQ(manager.GetFrameList().size(), 2u);
    EXPECT_EQ(manager.GetFrameList()[0], animators[2]);
    EXPECT_EQ(animators[2]->m_UpdateListIndex, 0);
    EXPECT_EQ(animators[1]->m_UpdateListIndex, 1);
    // The first animator was already removed, so this also covers removing one that is in no list.
    for (Animator* animator : animators)
        manager.RemoveAnimator(*animator);
    EXPECT_TRUE(manager.GetFrameList().empty());
    EXPECT_TRUE(manager.GetFixedStepList().empty());
    // The lists hold plain pointers, so the animators are destroyed after they have left them.
    for (Animator* animator : animators)
        DestroySingleObject(animator);
}

TEST(AnimatorManagerLists, FramePassesRunWhenTimeMovesOrWhenStoppedTimeLetsUnscaledTimeMove)
{
    struct Case
    {
        float delta;
        float scale;
        double unscaled;
        bool runs;
    };
    // A positive delta runs the passes. With a zero delta they run when the scale is practically
    // zero and unscaled time has moved: 5e-7 counts as stopped, while 0.5 does not. The negative
    // delta at normal scale does not run them.
    const Case cases[] = {{0.02f, 1.0f, 0.02, true},  {0.0f, 1.0f, 0.02, false}, {0.0f, 0.0f, 0.02, true},
                          {0.0f, 0.0f, 0.0, false},   {0.0f, 5e-7f, 0.02, true}, {0.0f, 0.5f, 0.02, false},
                          {-0.01f, 1.0f, 0.0, false}};
    for (const Case& c : cases)
        EXPECT_EQ(ShouldRunFramePasses(c.delta, c.scale, c.unscaled), c.runs)
            << c.delta << " " << c.scale << " " << c.unscaled;
}
