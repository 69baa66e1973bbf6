// One animator's generic bindings over a small hierarchy: path hashes,
// which transform a path binds, the defaults read from the targets, the
// writes of evaluated values, a destroyed target and the constant-channel
// optimization.
#include "Runtime/Animation/AnimatorBoundProperties.h"
#include "Runtime/Animation/AnimatorTransformTable.h"
#include "Runtime/Animation/HierarchyPathHashes.h"
#include "Runtime/Animation/Testing/BindingClips.h"
#include "Runtime/Animation/Testing/BindingScripts.h"
#include "Runtime/Animation/dozivar/Testing/ControllerBuilder.h"
#include "Runtime/Animation/dozivar/Testing/CountingAllocator.h"
#include "Runtime/Base/CRC32.h"
#include "Runtime/Core/Lifecycle/Destroy.h"
#include "Runtime/Core/Scene/Transform.h"
#include "Runtime/Filters/SkinnedMeshRenderer.h"
#include "Runtime/Meshes/Mesh.h"
#include "Runtime/Mono/MonoBehaviour.h"

#include <vector>

using namespace animation_testing;

namespace
{
// Root (the animator) with children A (a Mover), A/B, a second A and C.
class AnimatorBindings : public BindingTest
{
protected:
    void SetUp() override
    {
        BindingTest::SetUp();
        root = MakeGameObject("Root");
        a = MakeGameObject("A");
        b = MakeGameObject("B");
        // This A and its B repeat the names of the first pair and so have the same path hashes.
        // Tests use them to see which of two matches is taken.
        secondA = MakeGameObject("A");
        secondB = MakeGameObject("B");
        c = MakeGameObject("C");
        // The order of these calls is the order of the children, and with it the depth-first order
        // that decides which A a path finds.
        SetParent(*a, *root);
        SetParent(*b, *a);
        SetParent(*secondA, *root);
        SetParent(*secondB, *secondA);
        SetParent(*c, *root);
        mover = Add<Mover>(a);
        // A position other than the origin, so a default read from this transform can be told from
        // a zeroed one and from the avatar's pose.
        b->GetTransform()->SetLocalPosition(Vector3f(4, 5, 6));
    }
    void TearDown() override
    {
        // The bindings go before the set they were made from, and both before the base class
        // removes the objects they refer to. Tests that bind nothing arrive here with null
        // pointers.
        DestroyAnimatorBoundProperties(bindings, alloc);
        DestroyControllerBindingSet(set, alloc);
        BindingTest::TearDown();
    }

    // Binds a script field by the hash of the path, the class number, the field's name and the
    // script asset. The script is read from the Mover, so SetUp must have added it.
    GenericBinding Speed() const
    {
        GenericBinding binding = FieldBindingOf(ComputeCRC32("A"), 114, "speed");
        binding.script = PPtr<Object>(mover->GetScript().GetInstanceID());
        return binding;
    }

    // Clip 1 animates B's position, the root's rotation, A's speed and C's
    // active state; both clips hold C at the origin.
    void Bind(bool optimize)
    {
        // The nine animated values follow the order of the bindings: three for B's position, four
        // for the root's rotation, then 3 for the speed and 1 for the active state. The last
        // binding, C's position, takes its value from the second list, the constants.
        AnimationClip* first = MakeBindingClip({TransformBindingOf(ComputeCRC32("A/B"), kTransformPosition),
                                                TransformBindingOf(0, kTransformRotation), Speed(),
                                                FieldBindingOf(ComputeCRC32("C"), 1, "m_IsActive"),
                                                TransformBindingOf(ComputeCRC32("C"), kTransformPosition)},
                                               {1, 2, 3, 0, 0, 0, 1, 3, 1}, {0, 0, 0});
        // The three 2s are A's scale. C's position is constant here as well, at the same value as
        // in the first clip; the optimization test depends on that.
        AnimationClip* second = MakeBindingClip({TransformBindingOf(ComputeCRC32("A"), kTransformScale),
                                                 TransformBindingOf(ComputeCRC32("C"), kTransformPosition)},
                                                {2, 2, 2}, {0, 0, 0});
        const std::vector<PPtr<AnimationClip>> clips = {PPtr<AnimationClip>(first), PPtr<AnimationClip>(second)};
        set = CreateControllerBindingSet(controller.constant, clips, alloc);
        ASSERT_NE(set, nullptr);
        bindings = BindAnimatorProperties(*set, *root->GetTransform(), nullptr, controller.constant, optimize, alloc);
        ASSERT_NE(bindings, nullptr);
        // Sized by the layout of the bindings and not by that of the set, since optimizing can
        // leave out a channel that the set still counts.
        values = dozivar::CreateValueArray(bindings->m_EvaluationBindings->m_ValuesConstant, alloc);
    }

    // Index of a transform record by target and channel.
    const BoundGenericProperty* Record(Transform* target, std::int32_t channel) const
    {
        // Matches on both target and channel, since one transform can have a record per channel.
        // Returns null when there is none; a result points into the bindings and lasts as long as
        // they do.
        for (std::uint32_t i = 0; i < bindings->m_TransformBindingCount; ++i)
            if (bindings->m_TransformBindings[i].targetObject == target && bindings->m_TransformBindings[i].customType == channel)
                return &bindings->m_TransformBindings[i];
        return nullptr;
    }

    // Reaches the script instance behind the behaviour, so a test can read the field that a
    // binding wrote.
    Mover& Script() { return *static_cast<Mover*>(static_cast<System::Object*>(mover->GetInstance())); }

    // The set, the bindings and the values are all allocated from this and handed back to it.
    dozivar_testing::CountingAllocator alloc;
    TestController controller;
    ControllerBindingSet* set = nullptr;
    AnimatorBoundProperties* bindings = nullptr;
    dozivar::ValueArray* values = nullptr;
    Ruvov::GameObject *root = nullptr, *a = nullptr, *b = nullptr, *secondA = nullptr, *secondB = nullptr, *c = nullptr;
    MonoBehaviour* mover = nullptr;

    // Runs after TearDown, when the bindings and the set are already gone. A test that frees the
    // values itself must null the pointer, or they would be freed twice if the next Bind stops
    // early.
    ~AnimatorBindings() override { dozivar::DestroyValueArray(values, alloc); }
};
} // namespace

TEST_F(AnimatorBindings, PathsHashTheNamesBelowTheAnimatorJoinedBySlashes)
{
    std::vector<HierarchyPathEntry> entries;
    CollectHierarchyPathHashes(*root->GetTransform(), CRC32Init(), entries, nullptr, kPathsBySkeleton);
    // Checked first because the loop below indexes the entries by position.
    ASSERT_EQ(entries.size(), 6u);
    // The animator's own name is not part of a path: its hash is 0, and its child hashes as "A",
    // not "Root/A". Each child's subtree comes before the next sibling, and equal paths are all
    // kept, as the two As and two Bs show.
    const std::vector<std::pair<Transform*, std::uint32_t>> expected = {
        {root->GetTransform(), 0u},          {a->GetTransform(), ComputeCRC32("A")},
        {b->GetTransform(), ComputeCRC32("A/B")}, {secondA->GetTransform(), ComputeCRC32("A")},
        {secondB->GetTransform(), ComputeCRC32("A/B")}, {c->GetTransform(), ComputeCRC32("C")}};
    for (std::size_t i = 0; i < expected.size(); ++i)
    {
        EXPECT_EQ(entries[i].transform, expected[i].first) << i;
        EXPECT_EQ(entries[i].pathHash, expected[i].second) << i;
        EXPECT_EQ(entries[i].skeletonIndex, -1) << i;
    }
}

TEST_F(AnimatorBindings, ThePathBindsTheFirstTransformInDepthFirstOrderAndDefaultsComeFromTheTargets)
{
    Bind(false);
    EXPECT_NE(Record(b->GetTransform(), kTransformPosition), nullptr);
    // The second B has the same path hash but gets no record; the first match in depth-first order
    // takes the binding.
    EXPECT_EQ(Record(secondB->GetTransform(), kTransformPosition), nullptr);
    EXPECT_EQ(Record(a->GetTransform(), kTransformScale) != nullptr, true);
    // The index counts within the rotation values, where the root's is the first. No clip moves
    // the root, so its position index is -1.
    EXPECT_EQ(bindings->m_RootRotationIndex, 0);
    EXPECT_EQ(bindings->m_RootPositionIndex, -1);
    EXPECT_TRUE(HasRootTransformBindings(*bindings));
    EXPECT_EQ(bindings->m_TransformChangeBits, 11u);
    EXPECT_FALSE(bindings->m_HasRectTransform);

    const dozivar::ValueArray& defaults = *bindings->m_EvaluationBindings->m_DefaultValues;
    // Positions: B, then C; the speed and the active state as floats.
    EXPECT_EQ(defaults.m_PositionValues[0], dozivar::float4(4, 5, 6, 0));
    // The active state comes first although the clip lists the speed before it. The float order is
    // the set's own, and the other tests index by it.
    EXPECT_EQ(defaults.m_FloatValues[0], 1.0f); // C is active
    EXPECT_EQ(defaults.m_FloatValues[1], 1.5f); // the behaviour's speed
}

TEST_F(AnimatorBindings, EvaluatedValuesReachTransformsFieldsAndTheActiveState)
{
    Bind(false);
    values->m_PositionValues[0] = dozivar::float4(7, 8, 9, 0);
    // Length 2 on purpose: the written rotation must come out with w equal to 1, which shows that
    // it is normalized on the way.
    values->m_QuaternionValues[0] = dozivar::float4(0, 0, 0, 2);
    values->m_ScaleValues[0] = dozivar::float4(2, 2, 2, 1);
    values->m_FloatValues[0] = 0.0f;
    values->m_FloatValues[1] = 6.0f;
    // Gives the root a rotation unlike the evaluated one, so that a write to it would show.
    root->GetTransform()->SetLocalRotation(Quaternionf(0, 1, 0, 0));

    // Passing the root as the last argument leaves it out. Its rotation keeps y at 1 here and
    // changes in the separate call for the root further down.
    ApplyTransformBindingValues(*bindings, *values, root->GetTransform());
    EXPECT_EQ(b->GetTransform()->GetLocalPosition(), Vector3f(7, 8, 9));
    EXPECT_EQ(a->GetTransform()->GetLocalScale(), Vector3f(2, 2, 2));
    // Writing only marks the transform as changed. The marks stay until the changes are sent,
    // which empties the mask.
    EXPECT_NE(b->GetTransform()->GetPendingChangeMask() & TransformChangeMask::PositionChanged, 0);
    EXPECT_EQ(root->GetTransform()->GetLocalRotation().y, 1.0f); // skipped

    ApplyRootTransformValues(*bindings, *values, *root->GetTransform());
    const Quaternionf rotation = root->GetTransform()->GetLocalRotation();
    EXPECT_EQ(rotation.w, 1.0f);
    EXPECT_EQ(rotation.y, 0.0f);

    SendBoundTransformChanges(*root->GetTransform(), bindings, nullptr);
    EXPECT_EQ(b->GetTransform()->GetPendingChangeMask(), 0);

    // The value 0 turns C off and 6 goes into the script field. The root has no active-state
    // binding and stays active.
    ApplyFloatBindingValues(*bindings, *values);
    EXPECT_FALSE(c->IsSelfActive());
    EXPECT_EQ(Script().speed, 6.0f);
    EXPECT_TRUE(root->IsSelfActive());
}

TEST_F(AnimatorBindings, WithoutRectTransformsTheSameWriteMarksTheTransformEveryTime)
{
    Bind(false);
    // Equal to the position B already has, so the mark below can't come from a change of value.
    values->m_PositionValues[0] = dozivar::float4(4, 5, 6, 0);
    for (int pass = 0; pass < 2; ++pass)
    {
        // Empties the mask first, so the mark checked below comes from this pass and not from
        // SetUp or the pass before.
        SendBoundTransformChanges(*root->GetTransform(), bindings, nullptr);
        ASSERT_EQ(b->GetTransform()->GetPendingChangeMask(), 0);
        ApplyTransformBindingValues(*bindings, *values, nullptr);
        EXPECT_EQ(b->GetTransform()->GetPendingChangeMask() & TransformChangeMask::PositionChanged,
                  TransformChangeMask::PositionChanged)
            << pass;
    }
}

TEST_F(AnimatorBindings, ADestroyedTargetIsSkippedUntilTheBindingsAreRebuilt)
{
    Bind(false);
    // Kept for comparing addresses; it must not be read through once B is destroyed.
    const Object* destroyed = b->GetTransform();
    DestroyObjectHighLevel(b);
    DestroyObjectHighLevel(c);
    // The records drop the destroyed transform at once, before anything is applied, so no later
    // write can reach freed memory.
    for (std::uint32_t i = 0; i < bindings->m_TransformBindingCount; ++i)
        EXPECT_NE(bindings->m_TransformBindings[i].targetObject, destroyed) << i;
    // Float record 0 is C's active state. It stays in its place as unbound, so record 1 still
    // matches value 1.
    EXPECT_EQ(bindings->m_FloatBindings[0].customType, kBindUnbound);
    EXPECT_EQ(bindings->m_FloatBindings[0].targetObject, nullptr);
    values->m_PositionValues[0] = dozivar::float4(1, 1, 1, 0);
    // The speed still arrives although the targets before it are gone: a lost target costs its own
    // record alone.
    values->m_FloatValues[1] = 3.0f;
    ApplyTransformBindingValues(*bindings, *values, nullptr);
    ApplyFloatBindingValues(*bindings, *values);
    EXPECT_EQ(Script().speed, 3.0f);
}

TEST_F(AnimatorBindings, AConstantChannelEqualToThePoseIsLeftOutUnlessTheTransformMoved)
{
    Bind(true);
    // Both clips hold C at the origin and C is at the origin, so writing the channel would change
    // nothing.
    EXPECT_TRUE(bindings->m_ConstantTailSkipped);
    // Constant channels stand after the animated ones, so leaving them out just shortens the
    // count.
    EXPECT_EQ(bindings->m_TransformBindingCount, set->m_AnimatedTransformBindingCount);
    // One less, as a position counts as one value here, not as three floats.
    EXPECT_EQ(bindings->m_EvaluationBindings->m_ValuesConstant->m_Count,
              set->m_AnimationSet->m_ValuesConstant->m_Count - 1);
    // Bind overwrites these pointers, so what the first call made has to be freed before the
    // second.
    DestroyAnimatorBoundProperties(bindings, alloc);
    dozivar::DestroyValueArray(values, alloc);
    values = nullptr;
    DestroyControllerBindingSet(set, alloc);

    // Now the pose and the constant differ by 0.5 in y. Without the channel, C would stay where it
    // is instead of going to the origin, so it is kept.
    c->GetTransform()->SetLocalPosition(Vector3f(0, 0.5f, 0));
    Bind(true);
    EXPECT_FALSE(bindings->m_ConstantTailSkipped);
    EXPECT_EQ(bindings->m_TransformBindingCount, set->m_TransformBindingCount);
    ASSERT_NE(Record(c->GetTransform(), kTransformPosition), nullptr);
}

namespace
{
// An avatar over the same hierarchy: nodes Root, A, A/B and C, with a pose
// that puts node i at (i, 0, 0) turned by a rotation of length 2.
struct TestAvatar
{
    // All records of the avatar are allocated from here, and constant points into them, so it is
    // used while the avatar is still alive.
    dozivar::memory::ChainedAllocator memory;
    dozivar::AvatarConstant* constant = nullptr;

    // Takes the skeleton node for each human slot, with -1 for an empty slot. An empty list makes
    // a generic avatar, which gets no index array.
    explicit TestAvatar(std::vector<std::int32_t> humanNodes)
    {
        using dozivar_testing::NewRecord;
        using dozivar_testing::NewRecords;
        // Hashes of the paths below the animator, with 0 for the animator itself, so they match
        // those computed from the hierarchy.
        const std::uint32_t ids[] = {0, ComputeCRC32("A"), ComputeCRC32("A/B"), ComputeCRC32("C")};
        // Parents stand before their children. A/B hangs below node 1; A and C hang below the root
        // node.
        const std::int32_t parents[] = {-1, 0, 1, 0};
        auto* skeleton = NewRecord<dozivar::Skeleton>(memory);
        skeleton->m_Count = 4;
        skeleton->m_Node = NewRecords<dozivar::Node>(memory, 4);
        skeleton->m_ID = NewRecords<std::uint32_t>(memory, 4);
        auto* pose = NewRecord<dozivar::SkeletonPose>(memory);
        pose->m_Count = 4;
        pose->m_X = NewRecords<dozivar::xform>(memory, 4);
        constant = NewRecord<dozivar::AvatarConstant>(memory);
        constant->m_SkeletonNameIDCount = 4;
        constant->m_SkeletonNameIDArray = NewRecords<std::uint32_t>(memory, 4);
        for (std::uint32_t i = 0; i < 4; ++i)
        {
            skeleton->m_Node[i].m_ParentId = parents[i];
            skeleton->m_ID[i] = ids[i];
            constant->m_SkeletonNameIDArray[i] = ids[i];
            pose->m_X[i].t = dozivar::float4(float(i), 0, 0, 0);
            pose->m_X[i].q = dozivar::float4(0, 0, 0, 2);
            // A scale unlike the transforms' own, so a test can tell whether the pose's scale is
            // copied.
            pose->m_X[i].s = dozivar::float4(3, 3, 3, 0);
        }
        constant->m_AvatarSkeleton = skeleton;
        constant->m_AvatarSkeletonPose = pose;
        constant->m_HumanSkeletonIndexCount = std::uint32_t(humanNodes.size());
        if (!humanNodes.empty())
        {
            constant->m_HumanSkeletonIndexArray = NewRecords<std::int32_t>(memory, constant->m_HumanSkeletonIndexCount);
            for (std::size_t i = 0; i < humanNodes.size(); ++i)
                constant->m_HumanSkeletonIndexArray[i] = humanNodes[i];
        }
    }
};
} // namespace

TEST_F(AnimatorBindings, TheSkeletonTableHoldsTheHumanNodesWithTheFirstOnesAncestors)
{
    struct Case
    {
        const char* name;
        std::vector<std::int32_t> human;
        std::vector<Ruvov::GameObject*> expected; // per node
    };
    // With node 2 in the first slot, its parents 1 and 0 come along; node 3 adds just itself. When
    // the first slot is empty no ancestors are added, so C stands without the root. A generic
    // avatar fills nothing.
    const Case cases[] = {
        {"first node with ancestors", {2, -1, 3}, {root, a, b, c}},
        {"no first node", {-1, 3}, {nullptr, nullptr, nullptr, c}},
        {"generic avatar", {}, {nullptr, nullptr, nullptr, nullptr}},
    };
    for (const Case& test : cases)
    {
        TestAvatar avatar(test.human);
        AnimatorTransformTable* table = CreateSkeletonTransformTable(*root->GetTransform(), avatar.constant, alloc);
        ASSERT_NE(table, nullptr) << test.name;
        // The table has a slot for each skeleton node, null where no transform belongs, so that
        // slots and pose nodes share one index.
        ASSERT_EQ(table->m_SkeletonTransformCount, 4u) << test.name;
        bool any = false;
        for (std::uint32_t i = 0; i < 4; ++i)
        {
            Transform* expected = test.expected[i] != nullptr ? test.expected[i]->GetTransform() : nullptr;
            EXPECT_EQ(table->m_SkeletonTransforms[i], expected) << test.name << " node " << i;
            any |= expected != nullptr;
        }
        // The change bits are set just when at least one slot holds a transform.
        EXPECT_EQ(table->m_ChangeBits, any ? 3u : 0u) << test.name;
        DestroyAnimatorTransformTable(table, alloc);
    }
}

TEST_F(AnimatorBindings, TheSkeletonPoseReachesNodesOneAndUpAndADestroyedNodeIsSkipped)
{
    TestAvatar avatar({2, 3});
    AnimatorTransformTable* table = CreateSkeletonTransformTable(*root->GetTransform(), avatar.constant, alloc);
    ASSERT_NE(table, nullptr);
    // Destroying C clears its slot right away, and applying the pose has to step over the null.
    DestroyObjectHighLevel(c);
    EXPECT_EQ(table->m_SkeletonTransforms[3], nullptr);
    ApplySkeletonPoseToTransforms(*table, *avatar.constant->m_AvatarSkeletonPose);
    EXPECT_EQ(root->GetTransform()->GetLocalPosition(), Vector3f(0, 0, 0));
    EXPECT_EQ(a->GetTransform()->GetLocalPosition(), Vector3f(1, 0, 0));
    EXPECT_EQ(b->GetTransform()->GetLocalPosition(), Vector3f(2, 0, 0));
    // The pose's rotation has length 2 and arrives normalized.
    EXPECT_EQ(b->GetTransform()->GetLocalRotation().w, 1.0f);
    // The pose holds a scale of 3, but B keeps 1: position and rotation are taken over, scale is
    // not.
    EXPECT_EQ(b->GetTransform()->GetLocalScale(), Vector3f(1, 1, 1));
    EXPECT_NE(b->GetTransform()->GetPendingChangeMask() & TransformChangeMask::RotationChanged, 0);
    DestroyAnimatorTransformTable(table, alloc);
}

TEST_F(AnimatorBindings, PosedChildrenAreTheDirectChildrenThatStandForANode)
{
    TestAvatar avatar({});
    AnimatorTransformTable* table = CreatePosedChildTable(*root->GetTransform(), avatar.constant, alloc);
    ASSERT_NE(table, nullptr);
    // A, the second A and C. Both As match node 1 by their path hash, and neither is dropped as a
    // duplicate. The Bs are grandchildren and are left out. An avatar without human nodes is
    // enough for this table.
    ASSERT_EQ(table->m_PosedChildCount, 3u);
    EXPECT_EQ(table->m_PosedChildren[0].transform, a->GetTransform());
    EXPECT_EQ(table->m_PosedChildren[1].transform, secondA->GetTransform());
    EXPECT_EQ(table->m_PosedChildren[2].transform, c->GetTransform());
    EXPECT_EQ(table->m_PosedChildren[2].poseIndex, 3);
    ApplyGlobalPoseToPosedChildren(*table, *avatar.constant->m_AvatarSkeletonPose);
    EXPECT_EQ(c->GetTransform()->GetPosition(), Vector3f(3, 0, 0));
    DestroyAnimatorTransformTable(table, alloc);
}

// A child outside the avatar whose skinned mesh names a skeleton node as its
// root bone follows that node; one whose root bone is unknown, or unnamed, does not.
TEST_F(AnimatorBindings, APosedChildOutsideTheAvatarFollowsItsSkinnedMeshsRootBone)
{
    // Adds a child of the root whose mesh names its root bone by path hash; 0 stands for no name.
    auto addSkin = [&](const char* name, std::uint32_t rootBoneHash) {
        Ruvov::GameObject* child = MakeGameObject(name);
        SetParent(*child, *root);
        Mesh* mesh = CreateMeshFromCode();
        mesh->AwakeFromLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
        mesh->m_RootBoneNameHash = rootBoneHash;
        auto* renderer = static_cast<SkinnedMeshRenderer*>(AddEngineComponent(*child, SkinnedMeshRenderer::kClassID));
        renderer->SetMesh(PPtr<Mesh>(mesh));
        return child;
    };
    Ruvov::GameObject* body = addSkin("Body", ComputeCRC32("A/B"));
    addSkin("Prop", ComputeCRC32("Elsewhere"));
    addSkin("Plain", 0);
    Ruvov::GameObject* skinnedC = c;
    AddEngineComponent(*skinnedC, SkinnedMeshRenderer::kClassID); // no mesh: keeps its own node

    TestAvatar avatar({});
    AnimatorTransformTable* table = CreatePosedChildTable(*root->GetTransform(), avatar.constant, alloc);
    ASSERT_NE(table, nullptr);
    // The two As and C match by their own path, and of the three children added here Body alone
    // joins them. The mesh-less renderer on C adds no second entry.
    ASSERT_EQ(table->m_PosedChildCount, 4u);
    EXPECT_EQ(table->m_PosedChildren[2].transform, c->GetTransform());
    EXPECT_EQ(table->m_PosedChildren[2].poseIndex, 3);
    const PosedChildTransform& follower = table->m_PosedChildren[3];
    EXPECT_EQ(follower.transform, body->GetTransform());
    // Body's own path is no skeleton node, hence -1. Its pose index 2 comes from the root bone's
    // hash, that of A/B.
    EXPECT_EQ(follower.skeletonIndex, -1);
    EXPECT_EQ(follower.poseIndex, 2);

    dozivar::SkeletonPose& pose = *avatar.constant->m_AvatarSkeletonPose;
    // Two different poses show that the child is moved again on each apply and not just placed
    // once when the table is made.
    for (float x : {2.0f, 5.0f}) // two frames' poses
    {
        pose.m_X[2].t = dozivar::float4(x, 1, 0, 0);
        ApplyGlobalPoseToPosedChildren(*table, pose);
        // The pose is taken as global: node 2's position is used as it stands, without adding the
        // (1, 0, 0) of its parent node.
        EXPECT_EQ(body->GetTransform()->GetPosition(), Vector3f(x, 1, 0));
    }
    DestroyAnimatorTransformTable(table, alloc);
}

TEST_F(AnimatorBindings, WithoutHierarchyFieldsBindThroughTheSkeletonAndDefaultsComeFromThePose)
{
    TestAvatar avatar({});
    // Three values for B's position, 4 for the speed and 1 for the active state; C's position is
    // the constant (3, 0, 0). That is where the avatar's pose has node 3, while C's transform is
    // at the origin.
    AnimationClip* clip = MakeBindingClip({TransformBindingOf(ComputeCRC32("A/B"), kTransformPosition), Speed(),
                                           FieldBindingOf(ComputeCRC32("Nowhere"), 1, "m_IsActive"),
                                           TransformBindingOf(ComputeCRC32("C"), kTransformPosition)},
                                          {1, 2, 3, 4, 1}, {3, 0, 0});
    const std::vector<PPtr<AnimationClip>> clips = {PPtr<AnimationClip>(clip)};
    set = CreateControllerBindingSet(controller.constant, clips, alloc);
    ASSERT_NE(set, nullptr);
    bindings = BindAnimatorPropertiesWithoutHierarchy(*set, *root->GetTransform(), avatar.constant, controller.constant,
                                                      true, alloc);
    ASSERT_NE(bindings, nullptr);
    // Transforms get no records in this mode. Their values go to skeleton nodes through the index
    // table checked below.
    EXPECT_EQ(bindings->m_TransformBindingCount, 0u);
    // C's constant position equals the avatar's pose of C: left out.
    EXPECT_TRUE(bindings->m_ConstantTailSkipped);
    ASSERT_EQ(bindings->m_FloatBindingCount, 2u);
    // The float order is that of the other tests: active state first, then speed. The unmatched
    // path keeps its record as unbound.
    EXPECT_EQ(bindings->m_FloatBindings[0].customType, kBindUnbound); // a path that is no node
    // The field still ends up at the Mover on the real object, found by the path hash of node A.
    EXPECT_EQ(bindings->m_FloatBindings[1].targetObject, mover);
    const AnimatorEvaluationBindings& evaluation = *bindings->m_EvaluationBindings;
    // The pose's position for node 2, not the (4, 5, 6) that B's transform holds.
    EXPECT_EQ(evaluation.m_DefaultValues->m_PositionValues[0], dozivar::float4(2, 0, 0, 0));
    ASSERT_EQ(evaluation.m_SkeletonNodeCount, 4u);
    // Each node has three entries, the first for position. Node 2 therefore reads entry 6, which
    // points to position value 0.
    EXPECT_EQ(evaluation.m_SkeletonBindingIndices[2 * 3 + 0], 0);
    // Entry 9 is node 3's position. It is -1 because C's constant channel was left out, so no
    // value exists for it.
    EXPECT_EQ(evaluation.m_SkeletonBindingIndices[3 * 3 + 0], -1);
}
