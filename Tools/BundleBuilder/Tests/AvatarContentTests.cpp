// The stick-figure humanoid from content: its avatar built over the
// figure's hierarchy, read back by the engine with its skeleton, poses,
// names and human, and bound by the animator on the figure.
#include "Platform/Application/Testing/TempFolder.h"
#include "Runtime/Animation/AnimationClip.h"
#include "Runtime/Animation/Animator.h"
#include "Runtime/Animation/AnimatorManager.h"
#include "Runtime/Animation/Avatar.h"
#include "Runtime/Animation/RuntimeAnimatorController.h"
#include "Runtime/Animation/dozivar/animation/AvatarMemory.h"
#include "Runtime/Animation/dozivar/animation/ClipSampling.h"
#include "Runtime/Animation/dozivar/memory/ChainedAllocator.h"
#include "Runtime/Base/CRC32.h"
#include "Runtime/Core/Lifecycle/CloneObject.h"
#include "Runtime/Core/Lifecycle/Destroy.h"
#include "Runtime/Jobs/JobScheduler.h"
#include "Runtime/Core/Objects/ManagerContext.h"
#include "Runtime/Core/Scene/GameObject.h"
#include "Runtime/Core/Scene/Transform.h"
#include "Runtime/PersistentManager/PathNamePersistentManager.h"
#include "Runtime/SerializedFile/SerializedFile.h"
#include "Tools/BundleBuilder/BundleBuilder.h"
#include "Tools/BundleBuilder/Testing/BundleDataReader.h"
#include "Tools/BundleBuilder/Testing/TestContent.h"

#include <gtest/gtest.h>

#include <optional>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

// Declarations, not the whole namespace: the tests of this module compile
// in batches, where the runtime's names would meet the engine's own.
using dozivar::AvatarConstant;
using dozivar::Axes;
using dozivar::ClipMemory;
using dozivar::ClipMuscleConstant;
using dozivar::float4;
using dozivar::Human;
using dozivar::HumanBone;
using dozivar::IsHumanoid;
using dozivar::kMotionSlot;
using dozivar::Skeleton;
using dozivar::xform;
namespace memory = dozivar::memory;
using enum dozivar::HumanBone;

namespace
{
// A generic walker whose hips are its root-motion bone, and a clip that
// walks it (1, 0.5, 0) over a second.
const char* kWalkerObjects = R"(
  {"class": "GameObject", "name": "Walker", "id": "walker", "components": [{"class": "Animator"}], "children": [
    {"class": "GameObject", "name": "Hips", "components": [{"class": "Transform", "fields": {"m_LocalPosition": {"x": 0, "y": 1, "z": 0}}}], "children": [
      {"class": "GameObject", "name": "Spine"}]},
    {"class": "GameObject", "name": "Prop"}]},
  {"class": "Avatar", "id": "walkerAvatar", "fields": {"m_Name": "Walker"},
   "avatar": {"root": "walker", "rootMotionBone": "Hips/Spine"}},
  {"class": "AnimationClip", "id": "walk", "fields": {"m_Name": "walk"},
   "clip": {"kind": "generic", "loop": true, "motion": [[0, [0, 0, 0]], [2, [1, 0.5, 0]]],
            "curves": [{"path": "Prop", "component": "Transform", "property": "m_LocalPosition", "keys": [[0, [0, 3, 0]]]}]}})";

// A wave of the stick figure's left hand, on the hand's own path.
const char* kWaveObjects = R"(
  {"class": "AnimationClip", "id": "wave", "fields": {"m_Name": "wave"},
   "clip": {"kind": "generic", "curves": [
     {"path": "Hips/Spine/Chest/LeftUpperArm/LeftLowerArm/LeftHand", "component": "Transform",
      "property": "m_LocalPosition", "keys": [[0, [-0.24, 0, 0]], [1, [-0.24, 0.5, 0]]]}]}},
  {"class": "AnimatorController", "id": "waver", "fields": {"m_Name": "waver"},
   "controller": {"layers": [{"name": "Base Layer", "defaultState": "Wave", "states": [{"name": "Wave", "clip": "wave"}]}]}},
  {"class": "AnimatorController", "id": "footIK", "fields": {"m_Name": "footIK"},
   "controller": {"layers": [{"name": "Base Layer", "defaultState": "Wave",
                              "states": [{"name": "Wave", "clip": "wave", "ikOnFeet": true}]}]}})";

// The objects in m_Level are the stored ones and are only read. Tests that animate clone the
// figure, work on the clone and destroy it, so the stored pointers stay valid until TearDown.
class StickFigureContent : public testing::Test
{
protected:
    void SetUp() override
    {
        const std::string content = m_Folder / "Content";
        // None of the three texts has outer brackets or a comma at its end, so both are added
        // here.
        WriteTestContent(content, std::string("[") + StickFigureObjects() + "," + kWaveObjects + "," + kWalkerObjects + "]");
        BuildBundle(content, m_Folder / "Bundle");
        // The reader needs the built folder, and the level is loaded while it is open.
        m_Reader.emplace(m_Folder / "Bundle/Data");
        m_Level = BundleDataReader::LoadFile("mainData");
    }
    void TearDown() override
    {
        m_Reader.reset();
    }

    // The type test is needed as well as the name: "Stick" is both a game object and an avatar,
    // and so is "Walker". Returns null when nothing matches.
    template<class T> T* Named(const std::string& name) const
    {
        for (Object* object : m_Level)
            if (object != nullptr && object->Is<T>() && name == object->GetName())
                return static_cast<T*>(object);
        return nullptr;
    }
    // Throws where a test would assert, because the ASSERT macros cannot be used in a function
    // that returns a value; gtest reports the exception as a failure of the test. Callers can
    // therefore use the avatar and its constant unchecked.
    Avatar& StickAvatar() const
    {
        Avatar* avatar = Named<Avatar>("Stick");
        if (avatar == nullptr || avatar->GetAsset() == nullptr)
            throw std::runtime_error("no Stick avatar with a constant in the level");
        return *avatar;
    }
    // The avatar skeleton node whose path below the figure is path.
    std::int32_t NodeOf(const std::string& path) const
    {
        // Nodes are identified by the CRC32 of their path, which starts below the figure:
        // "Hips/Spine", not "Stick/Hips/Spine".
        return Skeleton::FindNodeIndex(*StickAvatar().GetAsset()->m_AvatarSkeleton, ComputeCRC32(path));
    }

    // Declared first so that it is destroyed after the reader that uses it.
    TempFolder m_Folder;
    std::optional<BundleDataReader> m_Reader;
    // Plain pointers, good only while the loaded objects live.
    std::vector<Object*> m_Level;
};

// Limits are written in degrees in the content and held in radians in the avatar: -60 becomes
// about -1.0472.
constexpr float kRadiansPerDegree = std::numbers::pi_v<float> / 180;
} // namespace

TEST_F(StickFigureContent, TheSkeletonHoldsEveryTransformByPathWithItsLocalPose)
{
    Avatar& avatar = StickAvatar();
    const AvatarConstant& constant = *avatar.GetAsset();
    const Skeleton& skeleton = *constant.m_AvatarSkeleton;
    // Hips, spine, chest, neck and head make 5, the two legs 6 and the two arms 6, so 17 bones and
    // the figure itself.
    ASSERT_EQ(skeleton.m_Count, 18u) << "the figure and its 17 bones";
    // The CRC32 of an empty string is 0.
    EXPECT_EQ(skeleton.m_ID[0], 0u) << "the root's path is empty";
    EXPECT_EQ(skeleton.m_Node[0].m_ParentId, -1);
    // Starts at 1 because the root alone has no parent. With parents first, a single forward pass
    // can work out each node from one already done.
    for (std::uint32_t i = 1; i < skeleton.m_Count; ++i)
    {
        EXPECT_GE(skeleton.m_Node[i].m_ParentId, 0) << i;
        EXPECT_LT(skeleton.m_Node[i].m_ParentId, std::int32_t(i)) << "parents come first";
    }
    const std::int32_t chest = NodeOf("Hips/Spine/Chest");
    const std::int32_t hand = NodeOf("Hips/Spine/Chest/LeftUpperArm/LeftLowerArm/LeftHand");
    // Guards the array accesses below; 0 would be the root, which is neither bone.
    ASSERT_GT(chest, 0);
    ASSERT_GT(hand, 0);
    EXPECT_EQ(skeleton.m_Node[chest].m_ParentId, NodeOf("Hips/Spine"));
    // The name table leads back from a hash to its text, here to the whole path.
    EXPECT_EQ(avatar.GetNameTable().Find(skeleton.m_ID[hand]), "Hips/Spine/Chest/LeftUpperArm/LeftLowerArm/LeftHand");
    // The name IDs, for hierarchies stripped of their paths, are the names' hashes.
    ASSERT_EQ(constant.m_SkeletonNameIDCount, skeleton.m_Count);
    // Only the last part of the path is hashed here, unlike m_ID, which hashes all of it.
    EXPECT_EQ(constant.m_SkeletonNameIDArray[hand], ComputeCRC32("LeftHand"));
    EXPECT_EQ(avatar.GetNameTable().Find(ComputeCRC32("LeftHand")), "LeftHand");

    // Poses are local to the parent: the hips keep the (0, 1, 0) of the content, and the hand its
    // -0.24 from the lower arm rather than a sum down the arm.
    const xform& hips = constant.m_AvatarSkeletonPose->m_X[NodeOf("Hips")];
    EXPECT_EQ(hips.t, float4(0, 1, 0, 0));
    EXPECT_EQ(constant.m_DefaultPose->m_X[hand].t, float4(-0.24f, 0, 0, 0));
    // The content gives no scale, so this is the default of 1.
    EXPECT_EQ(hips.s, float4(1, 1, 1, 1));
    // The stored size reserved one block that holds the whole constant.
    ASSERT_NE(avatar.GetAllocator().GetHead(), nullptr);
    // The capacity equals the stored size and no second block follows. A size too small for the
    // constant would have made the allocator chain another block.
    EXPECT_EQ(avatar.GetAllocator().GetHead()->capacity, avatar.GetAvatarSize());
    EXPECT_EQ(avatar.GetAllocator().GetHead()->next, nullptr);
}

TEST_F(StickFigureContent, TheHumanMapsItsBonesWithTheirLimitsTwistsAndStretches)
{
    const Avatar& avatar = StickAvatar();
    ASSERT_TRUE(avatar.IsHuman());
    const AvatarConstant& constant = *avatar.GetAsset();
    const Human& human = *constant.m_Human;
    // The human has a skeleton of its own. The indices in m_HumanBoneIndex are nodes of that one
    // and must not be used on the avatar's skeleton without the index array checked below.
    const Skeleton& skeleton = *human.m_Skeleton;
    EXPECT_EQ(human.m_HumanBoneIndex[kHips], Skeleton::FindNodeIndex(skeleton, ComputeCRC32("Hips")));
    EXPECT_EQ(human.m_HumanBoneIndex[kRightLowerArm],
              Skeleton::FindNodeIndex(skeleton, ComputeCRC32("Hips/Spine/Chest/RightUpperArm/RightLowerArm")));
    // None of these bones is in the content's "human" map, and a bone without a mapping has index
    // -1.
    for (HumanBone unmapped : {kLeftShoulder, kLeftToes, kLeftEye, kJaw})
        EXPECT_EQ(human.m_HumanBoneIndex[unmapped], -1) << unmapped;
    // Each human node is the avatar node with its ID.
    ASSERT_EQ(constant.m_HumanSkeletonIndexCount, skeleton.m_Count);
    for (std::uint32_t i = 0; i < skeleton.m_Count; ++i)
        EXPECT_EQ(constant.m_HumanSkeletonIndexArray[i],
                  Skeleton::FindNodeIndex(*constant.m_AvatarSkeleton, skeleton.m_ID[i]));

    // The first two rows repeat limits given in the content. The head has none there, so its row
    // expects the default of 40 degrees either way on each axis.
    const struct
    {
        HumanBone bone;
        float4 min, max; // degrees
    } limits[] = {
        {kLeftUpperArm, float4(-60, -100, -90, 0), float4(100, 100, 90, 0)},
        {kRightLowerLeg, float4(-90, 0, -160, 0), float4(90, 0, 0, 0)},
        {kHead, float4(-40, -40, -40, 0), float4(40, 40, 40, 0)},
    };
    for (const auto& c : limits)
    {
        const std::int32_t node = human.m_HumanBoneIndex[c.bone];
        ASSERT_GE(node, 0);
        // Limits are reached in two steps, from the bone to its node and from the node to its
        // entry in the axes array, where -1 stands for no axes. The range is checked before the
        // array is read.
        const std::int32_t axesID = skeleton.m_Node[node].m_AxesId;
        ASSERT_GE(axesID, 0);
        ASSERT_LT(std::uint32_t(axesID), skeleton.m_AxesCount);
        const Axes& axes = skeleton.m_AxesArray[axesID];
        EXPECT_EQ(axes.m_Type, 1u);
        // One component from each of x, y and z is checked, with both ends of the range covered.
        // For the right lower leg the z minimum of -160 degrees is about -2.7925.
        EXPECT_NEAR(axes.m_Limit.m_Min.x, c.min.x * kRadiansPerDegree, 1e-6f) << c.bone;
        EXPECT_NEAR(axes.m_Limit.m_Min.z, c.min.z * kRadiansPerDegree, 1e-6f) << c.bone;
        EXPECT_NEAR(axes.m_Limit.m_Max.y, c.max.y * kRadiansPerDegree, 1e-6f) << c.bone;
    }
    EXPECT_EQ(skeleton.m_Node[0].m_AxesId, -1) << "the figure's own node plays no bone";
    // The content gives the forearm, leg and arm twists different values, so fields stored in each
    // other's place would fail here.
    EXPECT_FLOAT_EQ(human.m_ForeArmTwist, 0.4f);
    EXPECT_FLOAT_EQ(human.m_LegTwist, 0.6f);
    EXPECT_FLOAT_EQ(human.m_ArmTwist, 0.5f);
    EXPECT_FLOAT_EQ(human.m_LegStretch, 0.1f);
}

TEST_F(StickFigureContent, AnInstanceOfTheFigureBindsTheAvatarAtItsOwnRoot)
{
    // The game object, not the avatar of the same name.
    Ruvov::GameObject* stored = Named<Ruvov::GameObject>("Stick");
    ASSERT_NE(stored, nullptr);
    // Objects read from a file stay inactive; an instance of them wakes.
    auto* figure = static_cast<Ruvov::GameObject*>(CloneObject(*stored));
    ASSERT_NE(figure, nullptr);
    ASSERT_TRUE(figure->IsActive());
    Animator* animator = figure->QueryComponent<Animator>();
    ASSERT_NE(animator, nullptr);
    // The clone's animator refers to the one stored avatar; cloning the figure does not copy it.
    ASSERT_EQ(animator->GetAvatar(), &StickAvatar());
    EXPECT_EQ(animator->GetBoundAvatarConstant(), StickAvatar().GetAsset());
    EXPECT_TRUE(animator->IsHumanoid());
    // Compares addresses: the root has to be the clone's own transform and not that of the stored
    // figure.
    EXPECT_EQ(&animator->FindAvatarRoot(), figure->GetTransform());
    // Each test destroys its clone, as it does not belong to the loaded level.
    DestroyObjectHighLevel(figure);
}

TEST_F(StickFigureContent, AGenericClipMovesTheHumanoidFiguresHand)
{
    auto* figure = static_cast<Ruvov::GameObject*>(CloneObject(*Named<Ruvov::GameObject>("Stick")));
    ASSERT_NE(figure, nullptr);
    Animator* animator = figure->QueryComponent<Animator>();
    auto* waver = Named<RuntimeAnimatorController>("waver");
    ASSERT_NE(waver, nullptr);
    // The controller is set first, since EnsureRuntime needs it to have something to run.
    animator->SetRuntimeAnimatorController(waver);
    ASSERT_TRUE(animator->EnsureRuntime());
    ASSERT_TRUE(animator->IsHumanoid());
    // Starts at the figure and goes down one name at a time, so on success it ends at the clone's
    // left hand.
    Transform* hand = figure->GetTransform();
    for (const char* name : {"Hips", "Spine", "Chest", "LeftUpperArm", "LeftLowerArm", "LeftHand"})
    {
        Transform* next = nullptr;
        for (int i = 0; i < hand->GetChildCount(); ++i)
            if (std::string(hand->GetChild(i)->GetGameObjectPtr()->GetName()) == name)
                next = hand->GetChild(i);
        // Checked before the step down, so a missing bone is reported by name and not followed as
        // null.
        ASSERT_NE(next, nullptr) << name;
        hand = next;
    }
    AnimatorManager& manager = *GetAnimatorManager();
    // Two steps of 0.25 s bring the clip to 0.5 s. Its y runs from 0 to 0.5 over a second, so 0.25
    // is expected; a single step would give 0.125.
    for (int step = 0; step < 2; ++step)
        manager.EvaluateAnimators(&animator, 1, 0.25f, true, true, 0.25f);
    EXPECT_NEAR(hand->GetLocalPosition().y, 0.25f, 1e-4f);
    // Both keys have the same x, so it must stay at the hand's rest offset.
    EXPECT_NEAR(hand->GetLocalPosition().x, -0.24f, 1e-4f);
    DestroyObjectHighLevel(figure);
}

TEST_F(StickFigureContent, AGenericAvatarMovesThroughTheChainToItsRootMotionBone)
{
    Avatar* walker = Named<Avatar>("Walker");
    ASSERT_TRUE(walker != nullptr && walker->GetAsset() != nullptr);
    const AvatarConstant& constant = *walker->GetAsset();
    const Skeleton& skeleton = *constant.m_AvatarSkeleton;
    const std::int32_t spine = Skeleton::FindNodeIndex(skeleton, ComputeCRC32("Hips/Spine"));
    EXPECT_EQ(constant.m_RootMotionBoneIndex, spine);
    // The walker's avatar has no "human" map, which makes it generic.
    EXPECT_FALSE(IsHumanoid(constant));
    // Root, hips, spine: the chain leaves the prop out.
    const Skeleton& chain = *constant.m_RootMotionSkeleton;
    ASSERT_EQ(chain.m_Count, 3u);
    ASSERT_EQ(constant.m_RootMotionSkeletonIndexCount, 3u);
    // Node indices in the avatar skeleton, in the order of the chain from the root down to the
    // bone.
    const std::int32_t expected[] = {0, Skeleton::FindNodeIndex(skeleton, ComputeCRC32("Hips")), spine};
    for (std::uint32_t i = 0; i < 3; ++i)
    {
        EXPECT_EQ(constant.m_RootMotionSkeletonIndexArray[i], expected[i]) << i;
        // In a chain each node hangs on the one before, so the parents are -1, 0 and 1.
        EXPECT_EQ(chain.m_Node[i].m_ParentId, std::int32_t(i) - 1) << i;
    }
    // Index 1 of the chain is the hips, which the content puts at height 1.
    EXPECT_EQ(constant.m_RootMotionSkeletonPose->m_X[1].t.y, 1.0f);
    // The spine has no position of its own in the content, so the 1 comes from the hips above it:
    // this transform is combined along the chain and not local.
    EXPECT_EQ(constant.m_RootMotionBoneX.t.y, 1.0f);
}

TEST_F(StickFigureContent, AClipWithMotionCarriesItsMotionCurvesAfterItsBindings)
{
    AnimationClip* walk = Named<AnimationClip>("walk");
    ASSERT_TRUE(walk != nullptr && walk->GetMuscleConstant() != nullptr);
    const ClipMuscleConstant& constant = *walk->GetMuscleConstant();
    // This and the other free functions of dozivar used below are not in the using list at the
    // top. They are found through the namespace of their arguments.
    ASSERT_TRUE(HasMotionCurves(constant));
    // The prop's three position curves come first.
    EXPECT_EQ(constant.m_IndexArray[kMotionSlot], 3);
    // The last motion key is at 2 s while the prop's only key is at 0, so the motion sets the
    // clip's length.
    EXPECT_EQ(constant.m_StopTime, 2.0f);
    // The motion's value at the stop time, equal to its last key.
    EXPECT_EQ(constant.m_MotionStopX.t, float4(1, 0.5f, 0, 0));
    // The clip memory below comes out of this allocator and has no destroy call of its own.
    memory::ChainedAllocator alloc;
    ClipMemory* memory = CreateClipMemory(*constant.m_Clip, GetClipCurveCount(constant), alloc);
    // At 1 s of 2 the motion from (0, 0, 0) to (1, 0.5, 0) is halfway, at (0.5, 0.25, 0).
    const xform halfway = EvaluateMotionX(constant, *memory, 1.0f);
    EXPECT_NEAR(halfway.t.x, 0.5f, 0.02f);
    EXPECT_NEAR(halfway.t.y, 0.25f, 0.01f);
    // The motion has positions only, so its rotation is the identity.
    EXPECT_EQ(halfway.q, float4(0, 0, 0, 1));
}

namespace
{
// Follows a path of names separated by slashes. An empty path gives the root itself, and a name
// that is not found gives null.
Transform* ChildByPath(Transform& root, const std::string& path)
{
    Transform* at = &root;
    std::size_t begin = 0;
    while (at != nullptr && begin < path.size())
    {
        // When no slash is left, find returns npos, and the minimum turns that into the end of the
        // text. For "Hips/Spine" the first round takes 0 to 4 and goes on at 5, the second takes 5
        // to 10 and sets begin to 11, which ends the loop.
        const std::size_t end = std::min(path.find('/', begin), path.size());
        const std::string name = path.substr(begin, end - begin);
        Transform* next = nullptr;
        // There is no break, so of several children with one name the last is taken.
        for (int i = 0; i < at->GetChildCount(); ++i)
            if (name == at->GetChild(i)->GetGameObjectPtr()->GetName())
                next = at->GetChild(i);
        // May be null; the loop condition then stops before it is used.
        at = next;
        begin = end + 1;
    }
    return at;
}

// Relative to the figure, in the same form as the paths in the avatar's "human" map.
const char* const kLeftFootPath = "Hips/LeftUpperLeg/LeftLowerLeg/LeftFoot";
const char* const kRightFootPath = "Hips/RightUpperLeg/RightLowerLeg/RightFoot";
} // namespace

// The figure's clip has no body curves: its body root and goals stay at the
// figure's origin, and each foot goal lies one foot length (the axes' 1)
// back along x, at (-1, 0, 0). The straight legs cannot bend, so the IK
// shows as the stretch toward the goals: the right leg, farther from them,
// stretches more.
TEST_F(StickFigureContent, FeetOnIKReachTowardTheirGoals)
{
    // The first index is the run, 0 without and 1 with foot IK; the second is the side, 0 left and
    // 1 right.
    Vector3f feet[2][2];
    for (int ik = 0; ik < 2; ++ik)
    {
        // A new clone for each run, so that the second does not start from the pose the first left
        // behind.
        auto* figure = static_cast<Ruvov::GameObject*>(CloneObject(*Named<Ruvov::GameObject>("Stick")));
        ASSERT_NE(figure, nullptr);
        Animator* animator = figure->QueryComponent<Animator>();
        // The two controllers play the same clip in the same state and differ only in ikOnFeet, so
        // a difference between the feet comes from the IK.
        animator->SetRuntimeAnimatorController(Named<RuntimeAnimatorController>(ik == 1 ? "footIK" : "waver"));
        for (int step = 0; step < 2; ++step)
            GetAnimatorManager()->EvaluateAnimators(&animator, 1, 0.25f, true, true, 0.25f);
        ASSERT_TRUE(animator->IsBound());
        // The goals are checked in both runs: they are worked out whether or not the IK uses them.
        const dozivar::AvatarMemory& memory = *animator->GetAvatarMemory();
        EXPECT_EQ(memory.m_LeftFootX.t, float4(-1, 0, 0, 0));
        EXPECT_EQ(memory.m_RightFootX.t, float4(-1, 0, 0, 0));
        for (int side = 0; side < 2; ++side)
        {
            Transform* foot = ChildByPath(*figure->GetTransform(), side == 0 ? kLeftFootPath : kRightFootPath);
            ASSERT_NE(foot, nullptr);
            // A world position, because a local one would miss movement of the joints above the
            // foot.
            feet[ik][side] = foot->GetPosition();
        }
        DestroyObjectHighLevel(figure);
    }
    // Without IK: the body's centre at the origin, the legs at their rest length.
    EXPECT_NEAR(feet[0][0].y, -0.97f, 1e-3f);
    // Exact equality is meant: the legs mirror each other and differ only in the sign of x.
    EXPECT_EQ(feet[0][0].y, feet[0][1].y);
    // The IK must move each foot down by more than 0.02 while its x stays the same.
    for (int side = 0; side < 2; ++side)
    {
        EXPECT_LT(feet[1][side].y, feet[0][side].y - 0.02f) << side;
        EXPECT_NEAR(feet[1][side].x, feet[0][side].x, 1e-5f) << "straight legs stay straight";
    }
    // The goals lie at x = -1 and the legs at -0.1 and 0.1, so the right one has 1.1 to cover and
    // the left 0.9.
    EXPECT_LT(feet[1][1].y, feet[1][0].y - 0.02f);
}

TEST_F(StickFigureContent, TheHumanoidPassGivesTheSameTransformsWithAndWithoutWorkers)
{
    // Enough figures that the jobs are split between threads.
    constexpr int kFigures = 24;
    // One list of positions for each scheduler size, compared at the end.
    std::vector<std::vector<Vector3f>> results;
    // Remembered because the test replaces the global scheduler and has to leave one behind if
    // there was one.
    const bool hadScheduler = GetJobScheduler() != nullptr;
    // One processor gives no workers, so all jobs run on the calling thread; eight give seven
    // workers.
    for (int processors : {1, 8})
    {
        // The old scheduler goes before the new one is made, also in the second round, where it is
        // the one from the first.
        DestroyJobScheduler();
        CreateJobScheduler(processors);
        ASSERT_EQ(GetJobScheduler()->GetWorkerCount(), processors - 1);
        std::vector<Ruvov::GameObject*> figures;
        std::vector<Animator*> animators;
        for (int i = 0; i < kFigures; ++i)
        {
            figures.push_back(static_cast<Ruvov::GameObject*>(CloneObject(*Named<Ruvov::GameObject>("Stick"))));
            // Figures stand one unit apart, so a result written to the wrong figure shows up as a
            // different position.
            figures.back()->GetTransform()->SetPosition(Vector3f(float(i), 0, 0));
            animators.push_back(figures.back()->QueryComponent<Animator>());
            // Odd figures use foot IK and even ones do not, so one batch mixes both kinds of work.
            animators.back()->SetRuntimeAnimatorController(Named<RuntimeAnimatorController>(i % 2 ? "footIK" : "waver"));
        }
        // All animators go into a single call, as the split between threads happens inside it.
        for (int step = 0; step < 3; ++step)
            GetAnimatorManager()->EvaluateAnimators(animators.data(), animators.size(), 0.2f, true, true, 0.2f);
        std::vector<Vector3f> positions;
        for (Ruvov::GameObject* figure : figures)
        {
            // Three positions for each figure, 72 in all, always in the order left foot, right
            // foot, left hand.
            for (const char* path : {kLeftFootPath, kRightFootPath, "Hips/Spine/Chest/LeftUpperArm/LeftLowerArm/LeftHand"})
                positions.push_back(ChildByPath(*figure->GetTransform(), path)->GetPosition());
            // Only after its positions have been read.
            DestroyObjectHighLevel(figure);
        }
        results.push_back(positions);
    }
    DestroyJobScheduler();
    // Restored with the default size, not with the worker count the earlier scheduler had.
    if (hadScheduler)
        CreateJobScheduler();
    ASSERT_EQ(results[0].size(), results[1].size());
    // Compared exactly, as splitting the work must not change a single rounding. An index leads
    // back to its source: 7 is figure 2, right foot.
    for (std::size_t i = 0; i < results[0].size(); ++i)
        EXPECT_EQ(results[0][i], results[1][i]) << i;
}
