// The stick-figure humanoid from content: its avatar built over the
// figure's hierarchy, read back by the engine with its skeleton, poses,
// names and human, and bound by the animator on the figure.
#include "Platform/Application/Testing/TempFolder.h"
#include "Runtime/Animation/Animator.h"
#include "Runtime/Animation/AnimatorManager.h"
#include "Runtime/Animation/Avatar.h"
#include "Runtime/Animation/RuntimeAnimatorController.h"
#include "Runtime/Base/CRC32.h"
#include "Runtime/Core/Lifecycle/CloneObject.h"
#include "Runtime/Core/Lifecycle/Destroy.h"
#include "Runtime/Core/Objects/ManagerContext.h"
#include "Runtime/Core/Scene/GameObject.h"
#include "Runtime/Core/Scene/Transform.h"
#include "Runtime/PersistentManager/PathNamePersistentManager.h"
#include "Runtime/SerializedFile/SerializedFile.h"
#include "Tools/BundleBuilder/BundleBuilder.h"
#include "Tools/BundleBuilder/Testing/TestContent.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

// A named namespace keeps the animation kernel's names to this file in a test batch.
namespace avatar_content_tests
{
using namespace dozivar;

namespace
{
// A wave of the stick figure's left hand, on the hand's own path.
const char* kWaveObjects = R"(
  {"class": "AnimationClip", "id": "wave", "fields": {"m_Name": "wave"},
   "clip": {"kind": "generic", "curves": [
     {"path": "Hips/Spine/Chest/LeftUpperArm/LeftLowerArm/LeftHand", "component": "Transform",
      "property": "m_LocalPosition", "keys": [[0, [-0.24, 0, 0]], [1, [-0.24, 0.5, 0]]]}]}},
  {"class": "AnimatorController", "id": "waver", "fields": {"m_Name": "waver"},
   "controller": {"layers": [{"name": "Base Layer", "defaultState": "Wave", "states": [{"name": "Wave", "clip": "wave"}]}]}})";

class StickFigureContent : public testing::Test
{
protected:
    void SetUp() override
    {
        const std::string content = m_Folder / "Content";
        WriteTestContent(content, std::string("[") + StickFigureObjects() + "," + kWaveObjects + "]");
        BuildBundle(content, m_Folder / "Bundle");
        SetBaseDirectory(m_Folder / "Bundle/Data");
        InitPathNamePersistentManager();
        PersistentManager& persistent = *GetPersistentManager();
        std::vector<std::int32_t> locals;
        persistent.Lock();
        if (SerializedFile* file = persistent.GetSerializedFile("mainData"))
            file->GetAllFileIDs(locals);
        persistent.Unlock();
        for (std::int32_t local : locals)
            m_Level.push_back(PPtr<Object>(persistent.GetInstanceIDFromPathAndFileID("mainData", local)));
    }
    void TearDown() override
    {
        for (int slot = 0; slot < ManagerContext::kManagerCount; ++slot)
            SetManagerPtrInContext(slot, nullptr);
        CleanupPersistentManager();
        SetBaseDirectory(std::string());
    }

    template<class T> T* Named(const std::string& name) const
    {
        for (Object* object : m_Level)
            if (object != nullptr && object->Is<T>() && name == object->GetName())
                return static_cast<T*>(object);
        return nullptr;
    }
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
        return Skeleton::FindNodeIndex(*StickAvatar().GetAsset()->m_AvatarSkeleton, ComputeCRC32(path));
    }

    TempFolder m_Folder;
    std::vector<Object*> m_Level;
};

constexpr float kRadiansPerDegree = std::numbers::pi_v<float> / 180;
} // namespace

TEST_F(StickFigureContent, TheSkeletonHoldsEveryTransformByPathWithItsLocalPose)
{
    Avatar& avatar = StickAvatar();
    const AvatarConstant& constant = *avatar.GetAsset();
    const Skeleton& skeleton = *constant.m_AvatarSkeleton;
    ASSERT_EQ(skeleton.m_Count, 18u) << "the figure and its 17 bones";
    EXPECT_EQ(skeleton.m_ID[0], 0u) << "the root's path is empty";
    EXPECT_EQ(skeleton.m_Node[0].m_ParentId, -1);
    for (std::uint32_t i = 1; i < skeleton.m_Count; ++i)
    {
        EXPECT_GE(skeleton.m_Node[i].m_ParentId, 0) << i;
        EXPECT_LT(skeleton.m_Node[i].m_ParentId, std::int32_t(i)) << "parents come first";
    }
    const std::int32_t chest = NodeOf("Hips/Spine/Chest");
    const std::int32_t hand = NodeOf("Hips/Spine/Chest/LeftUpperArm/LeftLowerArm/LeftHand");
    ASSERT_GT(chest, 0);
    ASSERT_GT(hand, 0);
    EXPECT_EQ(skeleton.m_Node[chest].m_ParentId, NodeOf("Hips/Spine"));
    EXPECT_EQ(avatar.GetNameTable().Find(skeleton.m_ID[hand]), "Hips/Spine/Chest/LeftUpperArm/LeftLowerArm/LeftHand");
    // The name IDs, for hierarchies stripped of their paths, are the names' hashes.
    ASSERT_EQ(constant.m_SkeletonNameIDCount, skeleton.m_Count);
    EXPECT_EQ(constant.m_SkeletonNameIDArray[hand], ComputeCRC32("LeftHand"));
    EXPECT_EQ(avatar.GetNameTable().Find(ComputeCRC32("LeftHand")), "LeftHand");

    const xform& hips = constant.m_AvatarSkeletonPose->m_X[NodeOf("Hips")];
    EXPECT_EQ(hips.t, float4(0, 1, 0, 0));
    EXPECT_EQ(constant.m_DefaultPose->m_X[hand].t, float4(-0.24f, 0, 0, 0));
    EXPECT_EQ(hips.s, float4(1, 1, 1, 1));
    // The stored size reserved one block that holds the whole constant.
    ASSERT_NE(avatar.GetAllocator().GetHead(), nullptr);
    EXPECT_EQ(avatar.GetAllocator().GetHead()->capacity, avatar.GetAvatarSize());
    EXPECT_EQ(avatar.GetAllocator().GetHead()->next, nullptr);
}

TEST_F(StickFigureContent, TheHumanMapsItsBonesWithTheirLimitsTwistsAndStretches)
{
    const Avatar& avatar = StickAvatar();
    ASSERT_TRUE(avatar.IsHuman());
    const AvatarConstant& constant = *avatar.GetAsset();
    const Human& human = *constant.m_Human;
    const Skeleton& skeleton = *human.m_Skeleton;
    EXPECT_EQ(human.m_HumanBoneIndex[kHips], Skeleton::FindNodeIndex(skeleton, ComputeCRC32("Hips")));
    EXPECT_EQ(human.m_HumanBoneIndex[kRightLowerArm],
              Skeleton::FindNodeIndex(skeleton, ComputeCRC32("Hips/Spine/Chest/RightUpperArm/RightLowerArm")));
    for (HumanBone unmapped : {kLeftShoulder, kLeftToes, kLeftEye, kJaw})
        EXPECT_EQ(human.m_HumanBoneIndex[unmapped], -1) << unmapped;
    // Each human node is the avatar node with its ID.
    ASSERT_EQ(constant.m_HumanSkeletonIndexCount, skeleton.m_Count);
    for (std::uint32_t i = 0; i < skeleton.m_Count; ++i)
        EXPECT_EQ(constant.m_HumanSkeletonIndexArray[i],
                  Skeleton::FindNodeIndex(*constant.m_AvatarSkeleton, skeleton.m_ID[i]));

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
        const std::int32_t axesID = skeleton.m_Node[node].m_AxesId;
        ASSERT_GE(axesID, 0);
        ASSERT_LT(std::uint32_t(axesID), skeleton.m_AxesCount);
        const Axes& axes = skeleton.m_AxesArray[axesID];
        EXPECT_EQ(axes.m_Type, 1u);
        EXPECT_NEAR(axes.m_Limit.m_Min.x, c.min.x * kRadiansPerDegree, 1e-6f) << c.bone;
        EXPECT_NEAR(axes.m_Limit.m_Min.z, c.min.z * kRadiansPerDegree, 1e-6f) << c.bone;
        EXPECT_NEAR(axes.m_Limit.m_Max.y, c.max.y * kRadiansPerDegree, 1e-6f) << c.bone;
    }
    EXPECT_EQ(skeleton.m_Node[0].m_AxesId, -1) << "the figure's own node plays no bone";
    EXPECT_FLOAT_EQ(human.m_ForeArmTwist, 0.4f);
    EXPECT_FLOAT_EQ(human.m_LegTwist, 0.6f);
    EXPECT_FLOAT_EQ(human.m_ArmTwist, 0.5f);
    EXPECT_FLOAT_EQ(human.m_LegStretch, 0.1f);
}

TEST_F(StickFigureContent, AnInstanceOfTheFigureBindsTheAvatarAtItsOwnRoot)
{
    Ruvov::GameObject* stored = Named<Ruvov::GameObject>("Stick");
    ASSERT_NE(stored, nullptr);
    // Objects read from a file stay inactive; an instance of them wakes.
    auto* figure = static_cast<Ruvov::GameObject*>(CloneObject(*stored));
    ASSERT_NE(figure, nullptr);
    ASSERT_TRUE(figure->IsActive());
    Animator* animator = figure->QueryComponent<Animator>();
    ASSERT_NE(animator, nullptr);
    ASSERT_EQ(animator->GetAvatar(), &StickAvatar());
    EXPECT_EQ(animator->GetBoundAvatarConstant(), StickAvatar().GetAsset());
    EXPECT_TRUE(animator->IsHumanoid());
    EXPECT_EQ(&animator->FindAvatarRoot(), figure->GetTransform());
    DestroyObjectHighLevel(figure);
}

TEST_F(StickFigureContent, AGenericClipMovesTheHumanoidFiguresHand)
{
    auto* figure = static_cast<Ruvov::GameObject*>(CloneObject(*Named<Ruvov::GameObject>("Stick")));
    ASSERT_NE(figure, nullptr);
    Animator* animator = figure->QueryComponent<Animator>();
    auto* waver = Named<RuntimeAnimatorController>("waver");
    ASSERT_NE(waver, nullptr);
    animator->SetRuntimeAnimatorController(waver);
    ASSERT_TRUE(animator->EnsureRuntime());
    ASSERT_TRUE(animator->IsHumanoid());
    Transform* hand = figure->GetTransform();
    for (const char* name : {"Hips", "Spine", "Chest", "LeftUpperArm", "LeftLowerArm", "LeftHand"})
    {
        Transform* next = nullptr;
        for (int i = 0; i < hand->GetChildCount(); ++i)
            if (std::string(hand->GetChild(i)->GetGameObjectPtr()->GetName()) == name)
                next = hand->GetChild(i);
        ASSERT_NE(next, nullptr) << name;
        hand = next;
    }
    AnimatorManager& manager = *GetAnimatorManager();
    for (int step = 0; step < 2; ++step)
        manager.EvaluateAnimators(&animator, 1, 0.25f, true, true, 0.25f);
    EXPECT_NEAR(hand->GetLocalPosition().y, 0.25f, 1e-4f);
    EXPECT_NEAR(hand->GetLocalPosition().x, -0.24f, 1e-4f);
    DestroyObjectHighLevel(figure);
}
} // namespace avatar_content_tests
