// Skin matrices for meshes under an animator without a transform hierarchy:
// the registered interface, bone look-up by path hash, the matrices from the
// evaluated pose or from the default pose at the animator, and the job.
#include "Runtime/Animation/Animator.h"
#include "Runtime/Animation/Avatar.h"
#include "Runtime/Animation/DozivarAnimation.h"
#include "Runtime/Animation/Testing/BindingScripts.h"
#include "Runtime/Animation/dozivar/Testing/ControllerBuilder.h"
#include "Runtime/Animation/dozivar/Testing/SkeletonBuilder.h"
#include "Runtime/Base/Testing/LogCapture.h"
#include "Runtime/Core/Lifecycle/Destroy.h"
#include "Runtime/Core/Math/Quaternion.h"
#include "Runtime/Core/Scene/Transform.h"
#include "Runtime/Interfaces/ModuleInterfaces.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

using animation_testing::BindingTest;
using dozivar::AvatarConstant;
using dozivar::float4;
using dozivar::Skeleton;
using dozivar::SkeletonPose;
using dozivar_testing::NewRecord;

namespace
{
// A chain avatar "rig": nodes 11 -> 22 -> 33, the second one up (0,1,0) from
// the first, the third along (1,0,0) from the second.
Avatar* NewChainAvatar()
{
    auto* avatar = static_cast<Avatar*>(Object::Produce(Avatar::kClassID, 0, kMemAnimation, kCreateObjectDefault));
    avatar->SetName("rig");
    dozivar::memory::Allocator& alloc = avatar->GetAllocator();
    auto* constant = NewRecord<AvatarConstant>(alloc);
    // The list holds parent indices: -1 marks the root, and nodes 1 and 2 hang below the node
    // before them.
    Skeleton* skeleton = dozivar_testing::BuildSkeleton({-1, 0, 1}, {}, {}, alloc);
    const std::uint32_t ids[] = {11, 22, 33};
    for (int i = 0; i < 3; ++i)
        skeleton->m_ID[i] = ids[i];
    constant->m_AvatarSkeleton = skeleton;
    // This pose gets no values of its own here; the chain's offsets go into the default pose
    // below, which is the one the matrices are expected to follow.
    constant->m_AvatarSkeletonPose = Skeleton::CreateSkeletonPose(*skeleton, alloc);
    SkeletonPose* pose = Skeleton::CreateSkeletonPose(*skeleton, alloc);
    pose->m_X[0].t = float4(5, 5, 5, 0); // replaced by the animator's transform
    pose->m_X[1].t = float4(0, 1, 0, 0);
    pose->m_X[2].t = float4(1, 0, 0, 0);
    constant->m_DefaultPose = pose;
    // The constant and what it points to were allocated from this avatar's own allocator, so they
    // belong with this avatar and must not be handed to another one.
    avatar->SetAvatar(constant, 0, {});
    return avatar;
}

// Matrices are stored column by column: elements 12 to 14 are the translation, and 0 to 2 are
// where the x axis goes.
Vector3f TranslationOf(const Matrix4x4f& m) { return Vector3f(m[12], m[13], m[14]); }

void ExpectNear(const Vector3f& actual, const Vector3f& expected)
{
    EXPECT_NEAR(actual.x, expected.x, 1e-5f);
    EXPECT_NEAR(actual.y, expected.y, 1e-5f);
    EXPECT_NEAR(actual.z, expected.z, 1e-5f);
}

class DozivarAnimationTest : public BindingTest
{
protected:
    // An animator "rig" using the chain avatar, bound with or without its
    // transform hierarchy.
    Animator& MakeAnimator(bool hasTransformHierarchy)
    {
        Ruvov::GameObject* object = MakeGameObject("rig");
        auto* animator = static_cast<Animator*>(AddEngineComponent(*object, Animator::kClassID));
        m_Avatar = NewChainAvatar();
        // Avatar and hierarchy flag are set before BindRuntime so that the binding is made for
        // them.
        animator->m_Avatar = PPtr<Avatar>(m_Avatar);
        animator->m_HasTransformHierarchy = hasTransformHierarchy;
        animator->BindRuntime();
        return *animator;
    }
    void TearDown() override
    {
        // Tests that never call MakeAnimator leave this null. The avatar is produced directly, not
        // as part of a game object, so the fixture destroys it itself.
        if (m_Avatar != nullptr)
            DestroySingleObject(m_Avatar);
        BindingTest::TearDown();
    }
    IAnimation& Interface() { return *GetIAnimation(); }

    // Holds one avatar for the tear-down, so MakeAnimator is to be called at most once in a test.
    Avatar* m_Avatar = nullptr;
};
} // namespace

TEST_F(DozivarAnimationTest, TheAnimatorModuleRegistersTheInterface)
{
    // A dynamic_cast of null gives null, so this covers both an unregistered interface and one of
    // another type. It is an assertion because Interface() dereferences the same pointer.
    ASSERT_NE(dynamic_cast<DozivarAnimation*>(GetIAnimation()), nullptr);
    EXPECT_EQ(Interface().GetSkinMatricesJobFunction(), &DozivarAnimation::CalculateSkinMatricesJob);
}

TEST_F(DozivarAnimationTest, PathHashesFindTheirSkeletonNodes)
{
    Animator& animator = MakeAnimator(false);
    const std::uint32_t hashes[] = {33, 11, 22};
    // Filled with 7, which is no node of the three-node chain, so an entry that was not written
    // shows.
    std::int16_t indices[3] = {7, 7, 7};
    EXPECT_TRUE(Interface().PathHashesToIndices(animator, hashes, 3, indices));
    EXPECT_EQ(std::vector<std::int16_t>(indices, indices + 3), (std::vector<std::int16_t>{2, 0, 1}));
}

TEST_F(DozivarAnimationTest, AMissingBoneIsReportedWithTheAvatarsNameAndStopsTheLookUp)
{
    Animator& animator = MakeAnimator(false);
    const std::uint32_t hashes[] = {22, 99, 11};
    std::int16_t indices[3] = {7, 7, 7};
    // Opened after the animator is made, so messages from its set-up are not counted.
    LogCapture log;
    EXPECT_FALSE(Interface().PathHashesToIndices(animator, hashes, 3, indices));
    // 22 is found at node 1 and the unknown 99 is written as -1. The look-up ends there: 11 would
    // have been node 0, but its entry keeps the 7.
    EXPECT_EQ(std::vector<std::int16_t>(indices, indices + 3), (std::vector<std::int16_t>{1, -1, 7}));
    int errors = 0;
    for (const CapturedPrint& print : log.Prints())
        if (print.text.find("The input bones do not match the skeleton of the Avatar(rig).\nPlease check if the "
                            "Avatar is generated in optimized mode, or if the Avatar is valid for the attached "
                            "SkinnedMeshRenderer.") != std::string::npos)
            ++errors;
    EXPECT_EQ(errors, 1);
}

TEST_F(DozivarAnimationTest, AnAnimatorWithItsHierarchyHasNoIndicesAndNoPose)
{
    Animator& animator = MakeAnimator(true);
    // This hash does exist in the avatar, so the failure comes from the hierarchy flag and not
    // from an unknown bone.
    const std::uint32_t hashes[] = {11};
    std::int16_t indices[1] = {7};
    EXPECT_FALSE(Interface().PathHashesToIndices(animator, hashes, 1, indices));
    EXPECT_EQ(indices[0], 7) << "the hashes are not looked at";
    EXPECT_EQ(Interface().GetGlobalSkeletonPose(animator), nullptr);
}

TEST_F(DozivarAnimationTest, ThePoseIsHandedOutOnlyOnceTheEvaluationMadeIt)
{
    Animator& animator = MakeAnimator(false);
    EXPECT_EQ(Interface().GetGlobalSkeletonPose(animator), nullptr);
    // The pose buffer already exists after binding, so the null above is due to the ready flag and
    // not to an absent buffer.
    ASSERT_NE(animator.GetEvaluationOutput()->m_SkeletonPose, nullptr);
    // Sets by hand the flag that marks the pose as evaluated. The caller then gets the
    // evaluation's own buffer, not a copy.
    animator.GetAvatarMemory()->m_SkeletonPoseOutputReady = true;
    EXPECT_EQ(Interface().GetGlobalSkeletonPose(animator), animator.GetEvaluationOutput()->m_SkeletonPose);
}

TEST_F(DozivarAnimationTest, WithoutAPoseTheDefaultPoseStandsAtTheAnimatorsTransform)
{
    Animator& animator = MakeAnimator(false);
    Transform& transform = *animator.GetGameObjectPtr()->GetTransform();
    transform.SetPosition(Vector3f(1, 2, 3));
    transform.SetRotation(AxisAngleToQuaternion(Vector3f(0, 1, 0), float(M_PI / 2)));
    transform.SetLocalScale(Vector3f(2, 2, 2));
    const std::uint16_t bones[] = {2, 0, 1};
    Matrix4x4f matrices[3];
    // Node 2 is at (1,1,0) from the root. Scaling by 2 gives (2,2,0), the quarter turn (0,2,-2),
    // and the animator's position (1,4,1). Results follow the order of the bone list, so that one
    // is matrices[0].
    ASSERT_TRUE(Interface().CalculateSkinMatrices(animator, bones, matrices, 3));
    // Scale 2, and the quarter turn about y takes +x to -z.
    ExpectNear(TranslationOf(matrices[0]), Vector3f(1, 4, 1));
    // Bone 0 lands exactly on the animator, which shows that the root's own (5,5,5) from the
    // default pose is not added.
    ExpectNear(TranslationOf(matrices[1]), Vector3f(1, 2, 3));
    ExpectNear(TranslationOf(matrices[2]), Vector3f(1, 4, 3));
    // The x axis carries both the turn and the scale, hence length 2 along -z.
    ExpectNear(Vector3f(matrices[0][0], matrices[0][1], matrices[0][2]), Vector3f(0, 0, -2));
}

TEST_F(DozivarAnimationTest, AReadyPoseGivesItsNodesWithNormalizedRotations)
{
    Animator& animator = MakeAnimator(false);
    SkeletonPose& pose = *animator.GetEvaluationOutput()->m_SkeletonPose;
    pose.m_X[1].t = float4(4, 0, 0, 0);
    // Normalized, this is about (0, 0, 0.707, 0.707), which turns +x to +y. Used as it stands, the
    // usual conversion would give an x axis of (-17, 18, 0).
    pose.m_X[1].q = float4(0, 0, 3, 3); // a quarter turn about z, not of unit length
    pose.m_X[1].s = float4(1, 1, 1, 1);
    // Without this flag the matrices would be taken from the default pose, and the values written
    // above would not matter.
    animator.GetAvatarMemory()->m_SkeletonPoseOutputReady = true;
    const std::uint16_t bones[] = {1};
    Matrix4x4f matrix;
    ASSERT_TRUE(Interface().CalculateSkinMatrices(animator, bones, &matrix, 1));
    ExpectNear(Vector3f(matrix[0], matrix[1], matrix[2]), Vector3f(0, 1, 0));
    ExpectNear(TranslationOf(matrix), Vector3f(4, 0, 0));
}

TEST_F(DozivarAnimationTest, AnAnimatorWithoutAvatarSkeletonHasNoSkinMatrices)
{
    Ruvov::GameObject* object = MakeGameObject("plain");
    auto* animator = static_cast<Animator*>(AddEngineComponent(*object, Animator::kClassID));
    // With the flag off, the failures below come from the absent avatar skeleton and not from the
    // hierarchy check.
    animator->m_HasTransformHierarchy = false;
    const std::uint16_t bones[] = {0};
    Matrix4x4f matrix;
    EXPECT_FALSE(Interface().CalculateSkinMatrices(*animator, bones, &matrix, 1));
    const std::uint32_t hashes[] = {11};
    std::int16_t indices[1] = {7};
    EXPECT_FALSE(Interface().PathHashesToIndices(*animator, hashes, 1, indices));
}

TEST(DozivarAnimationJob, EachBoneIsItsNodeTimesItsBindPoseUnderTheBase)
{
    // Only translations are set; the unit scale expected at the end relies on a default xform
    // having no rotation and a scale of 1.
    alignas(16) dozivar::xform nodes[2];
    nodes[0].t = float4(0, 1, 0, 0);
    nodes[1].t = float4(0, 0, 7, 0);
    SkeletonPose pose;
    pose.m_Count = 2;
    // The pose merely points at the local array, which has to outlive the job call.
    pose.m_X = nodes;
    // Swapped on purpose: nodes are reached through this list, while bind poses and outputs go by
    // bone position. So output[0] pairs node 1 with bindPoses[0].
    const std::uint16_t bones[] = {1, 0};
    Matrix4x4f bindPoses[2];
    bindPoses[0].SetTRS(Vector3f(0, 0, 0), Quaternionf(0, 0, 0, 1), Vector3f(1, 1, 1));
    bindPoses[1].SetTRS(Vector3f(0, 0, 0), Quaternionf(0, 0, 0, 1), Vector3f(2, 2, 2));
    Matrix4x4f output[2];
    SkinMatricesJobData job;
    job.skeletonPose = &pose;
    job.boneIndices = bones;
    job.base.SetTRS(Vector3f(10, 0, 0), Quaternionf(0, 0, 0, 1), Vector3f(1, 1, 1));
    job.boneCount = 2;
    job.bindPoses = bindPoses;
    job.output = output;
    // The job function is called directly, so the output is complete when it returns.
    EXPECT_EQ(DozivarAnimation::CalculateSkinMatricesJob(&job), nullptr);
    ExpectNear(TranslationOf(output[0]), Vector3f(10, 0, 7));
    // The bind pose's scale acts before the node's translation: the point
    // (1,0,0) lands at base + node + 2x.
    ExpectNear(TranslationOf(output[1]), Vector3f(10, 1, 0));
    // The 2 comes from bindPoses[1]. Had the node been applied before the bind pose, its offset
    // would have been doubled too, and the translation above would be (10,2,0).
    EXPECT_FLOAT_EQ(output[1][0], 2.0f);
    EXPECT_FLOAT_EQ(output[0][0], 1.0f);
}
