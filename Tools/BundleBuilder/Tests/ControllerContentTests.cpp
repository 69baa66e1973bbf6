// A controller and an override controller from content, over clips from
// content: built into a bundle, read back by the engine, bound to the
// scene and evaluated frame by frame the way an animator evaluates them.
#include "Platform/Application/Testing/TempFolder.h"
#include "Runtime/Animation/AnimationClip.h"
#include "Runtime/Animation/AnimatorBoundProperties.h"
#include "Runtime/Animation/AnimatorController.h"
#include "Runtime/Animation/AnimatorOverrideController.h"
#include "Runtime/Animation/ControllerBindingSet.h"
#include "Runtime/Animation/Testing/MotionUser.h"
#include "Runtime/Animation/dozivar/Testing/ControllerBuilder.h"
#include "Runtime/Animation/dozivar/animation/AnimatorMemoryRecords.h"
#include "Runtime/Animation/dozivar/animation/ControllerEvaluation.h"
#include "Runtime/Animation/dozivar/animation/ControllerWorkspace.h"
#include "Runtime/Animation/dozivar/memory/ChainedAllocator.h"
#include "Runtime/Base/File.h"
#include "Runtime/Core/Objects/ClassRegistry.h"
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

#include <memory>
#include <string>
#include <vector>

namespace
{
// Two states: "Slide" plays the slide clip and leaves for "Still", which
// plays nothing, as soon as "Go" is above 0 (it starts at 0.5). The same
// machine as the hand-built test controller.
const char* kControllerAssets = R"({"objects": [
  {"class": "AnimationClip", "id": "slide", "fields": {"m_Name": "slide"},
   "clip": {"kind": "generic", "loop": true, "curves": [
     {"path": "A", "component": "Transform", "property": "m_LocalPosition", "keys": [[0, [0, 0, 0]], [1, [4, 0, 0]]]}]}},
  {"class": "AnimationClip", "id": "rise", "fields": {"m_Name": "rise"},
   "clip": {"kind": "generic", "curves": [
     {"path": "A", "component": "Transform", "property": "m_LocalPosition", "keys": [[0, [0, 10, 0]], [1, [0, 20, 0]]]}]}},
  {"class": "AnimatorController", "id": "walker", "fields": {"m_Name": "walker"},
   "controller": {
     "parameters": [{"name": "Go", "type": "float", "default": 0.5}],
     "layers": [{"name": "Base Layer", "defaultState": "Slide", "states": [
       {"name": "Slide", "clip": "slide", "loop": true,
        "transitions": [{"to": "Still", "duration": 0.25, "atomic": true,
                         "conditions": [{"mode": "greater", "parameter": "Go", "threshold": 0}]}]},
       {"name": "Still", "speed": -2}]}]}},
  {"class": "AnimatorController", "id": "layered", "fields": {"m_Name": "layered"},
   "controller": {"layers": [
     {"name": "Base Layer", "defaultState": "Slide", "states": [{"name": "Slide", "clip": "slide"}]},
     {"name": "Top", "weight": 0.5, "defaultState": "Rise", "states": [{"name": "Rise", "clip": "rise"}]}]}},
  {"class": "AnimatorController", "id": "masked", "fields": {"m_Name": "masked"},
   "controller": {"layers": [
     {"name": "Base Layer", "defaultState": "Slide", "states": [{"name": "Slide", "clip": "slide"}]},
     {"name": "Top", "weight": 0.5, "mask": ["Elsewhere"], "defaultState": "Rise",
      "states": [{"name": "Rise", "clip": "rise"}]}]}},
  {"class": "AnimatorOverrideController", "id": "riser",
   "fields": {"m_Name": "riser", "m_Controller": {"ref": "walker"},
              "m_Clips": [{"m_OriginalClip": {"ref": "slide"}, "m_OverrideClip": {"ref": "rise"}}]}}
]})";

// The clips move the path "A", which is resolved from Hero as the root. The child must keep that
// name or the position curves have nothing to bind to.
const char* kControllerScene = R"([
  {"class": "GameObject", "name": "Hero", "children": [{"class": "GameObject", "name": "A"}]}
])";

// One animator's evaluation records over a controller and its binding set.
class AnimatorEvaluation
{
public:
    // Builds the records in order of need. The binding comes before the output values, the
    // controller workspace and the controller memory, since all three are laid out from its values
    // constant. The object keeps references to the controller and the animation set, so both must
    // outlive it.
    AnimatorEvaluation(const ControllerBindingSet& set, const dozivar::ControllerConstant& controller, Transform& root)
        : m_Controller(controller), m_Set(*set.m_AnimationSet)
    {
        using namespace dozivar;
        // Made from null parts, as the clips are generic and reach their transform by path.
        m_Avatar = CreateAvatarConstant(nullptr, nullptr, nullptr, nullptr, nullptr, -1, xform(), m_Alloc);
        m_Bound = BindAnimatorProperties(set, root, nullptr, &controller, false, m_Alloc);
        const ValueArrayConstant* values = m_Bound->m_EvaluationBindings->m_ValuesConstant;
        m_ClipMemories = CreateClipMemorySet(m_Set, false, m_Alloc);
        m_Input = CreateEvaluationInput(*m_Avatar, m_Alloc);
        // One entry per layer; the loop after it constructs each in place in the allocated array.
        m_Input->m_GotoStateInfos = m_Alloc.AllocateArray<GotoStateInfo>(controller.m_LayerCount);
        for (std::uint32_t l = 0; l < controller.m_LayerCount; ++l)
            new (&m_Input->m_GotoStateInfos[l]) GotoStateInfo();
        m_Output = CreateEvaluationOutput(*m_Avatar, true, m_Alloc);
        // Allocated from the same values constant as the workspace and memory below, so that a
        // value index means the same thing in all of them.
        m_Output->m_AnimatedValues = CreateValueArray(values, m_Alloc);
        m_Workspace = CreateEvaluationWorkspace(*m_Avatar, m_Alloc);
        m_Workspace->m_ControllerWorkspace = CreateControllerWorkspace(controller, *m_Avatar, m_Set, values, m_Alloc);
        m_Memory = CreateAvatarMemory(*m_Avatar, m_Alloc);
        m_Memory->m_ControllerMemory = CreateControllerMemory(controller, *m_Avatar, values, m_Alloc);
    }

    // Advances the controller by one frame and returns the first position value. The clips animate
    // a single position, that of "A", so index 0 is the one to read. State carries over in
    // m_Memory, so successive calls play on in time.
    dozivar::float4 Step(float deltaTime)
    {
        m_Input->m_DeltaTime = deltaTime;
        const dozivar::ClipTable clips{m_Set.m_ClipBindings, m_Set.m_ClipCount};
        // The state machines must run before the layers. Both calls work on the same input,
        // output, memory and workspace, and the layers are evaluated for the states the machines
        // have settled on.
        dozivar::EvaluateStateMachines(*m_Avatar, *m_Input, *m_Output, *m_Memory, *m_Workspace, &m_Controller, clips);
        dozivar::EvaluateControllerLayers(*m_Bound->m_EvaluationBindings, *m_Input, *m_Output, *m_Memory, *m_Workspace,
                                          *m_ClipMemories);
        return m_Output->m_AnimatedValues->m_PositionValues[0];
    }

private:
    // The chained allocator gives back every record at once.
    dozivar::memory::ChainedAllocator m_Alloc;
    // Borrowed, like the set below: it belongs to the loaded or hand-built controller.
    const dozivar::ControllerConstant& m_Controller;
    const dozivar::AnimationSet& m_Set;
    // This and the pointers below refer to records in m_Alloc and are not freed one by one.
    dozivar::AvatarConstant* m_Avatar = nullptr;
    AnimatorBoundProperties* m_Bound = nullptr;
    dozivar::ClipMemorySet* m_ClipMemories = nullptr;
    dozivar::EvaluationInput* m_Input = nullptr;
    dozivar::EvaluationOutput* m_Output = nullptr;
    dozivar::EvaluationWorkspace* m_Workspace = nullptr;
    dozivar::AvatarMemory* m_Memory = nullptr;
};

// Builds the content into a bundle and loads it back for each test, so the tests work on objects
// read from serialized data. A test may therefore change or destroy them without affecting the
// next.
class ControllerContent : public testing::Test
{
protected:
    void SetUp() override
    {
        const std::string content = m_Folder / "Content";
        WriteTestContent(content, kControllerScene);
        WriteContentFile(content, "Assets/Hero.json", kControllerAssets);
        BuildBundle(content, m_Folder / "Bundle");
        // The reader is created before the static LoadFile calls and kept until TearDown, so the
        // loaded objects are used only while it exists.
        m_Reader.emplace(m_Folder / "Bundle/Data");
        // The scene's objects come from mainData and the clips and controllers from
        // sharedassets0.assets, which is why Hero and Named search different lists.
        m_Level = BundleDataReader::LoadFile("mainData");
        m_Assets = BundleDataReader::LoadFile("sharedassets0.assets");
    }
    void TearDown() override
    {
        // Runs before the reader is reset, because the hand-made set was created over a clip the
        // reader loaded. The pointer is still null in tests that build no such set.
        DestroyControllerBindingSet(m_HandSet, m_HandAlloc);
        m_Reader.reset();
    }

    // Returns the first asset whose type and name both match, or null. The list can hold null
    // entries, so each is checked before use. Callers assert the result, as a misspelt name shows
    // up only there.
    template<class T> T* Named(const std::string& name) const
    {
        for (Object* object : m_Assets)
            if (object != nullptr && object->Is<T>() && name == object->GetName())
                return static_cast<T*>(object);
        return nullptr;
    }
    // Returns a reference and so has no null to give back; a missing Hero throws, which googletest
    // reports as a failure.
    Transform& Hero() const
    {
        for (Object* object : m_Level)
            if (object != nullptr && object->Is<Ruvov::GameObject>() && std::string("Hero") == object->GetName())
                return *static_cast<Ruvov::GameObject*>(object)->GetTransform();
        throw std::runtime_error("no Hero in the level");
    }
    // Dereferences both the bindings and the asset, so neither may be null. The result refers to
    // data of the controller, which must stay alive as long as the evaluation is used.
    std::unique_ptr<AnimatorEvaluation> Evaluate(RuntimeAnimatorController& controller) const
    {
        return std::make_unique<AnimatorEvaluation>(*controller.GetAnimationSetBindings(), *controller.GetAsset(), Hero());
    }

    TempFolder m_Folder;
    std::optional<BundleDataReader> m_Reader;
    // Plain pointers to the loaded objects. A test that destroys one must not search the list
    // afterwards.
    std::vector<Object*> m_Level, m_Assets;
    // Holds the hand-built controller, while m_HandAlloc holds the binding set made from it.
    dozivar::memory::ChainedAllocator m_HandMemory;
    dozivar::memory::ChainedAllocator m_HandAlloc;
    ControllerBindingSet* m_HandSet = nullptr;
};
} // namespace

// Steps the controller from content and the hand-built one side by side and compares the position
// of "A" on each frame. The parameter "Go" starts at 0.5, above the threshold 0, so the transition
// is due without the test setting anything.
TEST_F(ControllerContent, EvaluatesLikeTheHandBuiltControllerThroughItsTransition)
{
    auto* walker = Named<AnimatorController>("walker");
    AnimationClip* slide = Named<AnimationClip>("slide");
    ASSERT_NE(walker, nullptr);
    ASSERT_NE(slide, nullptr);
    ASSERT_NE(walker->GetAsset(), nullptr);
    ASSERT_NE(walker->GetAnimationSetBindings(), nullptr);
    // States keep the order of the content, so index 1 is "Still". Its path id must turn back into
    // the layer name and the state name joined by a dot.
    EXPECT_EQ(walker->StringFromID(walker->GetAsset()->m_StateMachineArray[0]->m_StateConstantArray[1]->m_PathID),
              "Base Layer.Still");

    const dozivar::ControllerConstant* hand = dozivar_testing::BuildController(m_HandMemory);
    // The hand-built controller plays the clip loaded from the bundle, so any difference comes
    // from the controller and not from the curves.
    const std::vector<PPtr<AnimationClip>> clips = {PPtr<AnimationClip>(slide)};
    m_HandSet = CreateControllerBindingSet(hand, clips, m_HandAlloc);
    ASSERT_NE(m_HandSet, nullptr);

    std::unique_ptr<AnimatorEvaluation> built = Evaluate(*walker);
    AnimatorEvaluation expected(*m_HandSet, *hand, Hero());
    bool moved = false;
    // Twelve steps of 0.1 s make 1.2 s, longer than the one-second slide clip and the 0.25
    // transition.
    for (int frame = 0; frame < 12; ++frame)
    {
        const dozivar::float4 got = built->Step(0.1f);
        const dozivar::float4 want = expected.Step(0.1f);
        EXPECT_FLOAT_EQ(got.x, want.x) << "frame " << frame;
        EXPECT_FLOAT_EQ(got.y, want.y) << "frame " << frame;
        // Two evaluations that both stayed at 0 would agree on every frame; this makes sure there
        // was motion to compare.
        moved = moved || got.x != 0;
    }
    EXPECT_TRUE(moved) << "the slide clip played before the transition left it";
}

// Both controllers share one machine and differ only in their animation set, where "rise" stands
// in for "slide". Slide moves x from 0 and leaves y at 0, rise moves y from 10 and leaves x at 0,
// so one step tells which clip played.
TEST_F(ControllerContent, TheOverrideControllerPlaysItsClipInTheSwappedState)
{
    auto* walker = Named<AnimatorController>("walker");
    auto* riser = Named<AnimatorOverrideController>("riser");
    ASSERT_NE(walker, nullptr);
    ASSERT_NE(riser, nullptr);
    ASSERT_EQ(riser->GetAsset(), walker->GetAsset()) << "the override plays the base's machine";
    ASSERT_NE(riser->GetAnimationSetBindings(), nullptr);

    std::unique_ptr<AnimatorEvaluation> base = Evaluate(*walker);
    std::unique_ptr<AnimatorEvaluation> swapped = Evaluate(*riser);
    // A short first step, long enough for either clip to leave its first key: x must be above 0
    // for the base and y above 10 for the override.
    const dozivar::float4 basePosition = base->Step(0.05f);
    const dozivar::float4 swappedPosition = swapped->Step(0.05f);
    EXPECT_GT(basePosition.x, 0.0f);
    EXPECT_FLOAT_EQ(basePosition.y, 0.0f);
    EXPECT_FLOAT_EQ(swappedPosition.x, 0.0f) << "the slide clip no longer plays";
    EXPECT_GT(swappedPosition.y, 10.0f) << "the rise clip plays in its place";
}

// The two controllers have the same clips and weights and differ in the mask alone, so a different
// result can only come from the mask.
TEST_F(ControllerContent, AHalfWeightOverrideLayerBlendsUnlessItsMaskLeavesThePathOut)
{
    auto* layered = Named<AnimatorController>("layered");
    auto* masked = Named<AnimatorController>("masked");
    ASSERT_NE(layered, nullptr);
    ASSERT_NE(masked, nullptr);
    ASSERT_NE(layered->GetAsset(), nullptr);
    ASSERT_NE(masked->GetAsset(), nullptr);
    // At 0.25 s the slide clip is at x 1 and the rise clip at y 12.5.
    const dozivar::float4 blended = Evaluate(*layered)->Step(0.25f);
    // The top layer replaces half of what lies below: x is 1 * 0.5 + 0 * 0.5 = 0.5 and y is 0 *
    // 0.5 + 12.5 * 0.5 = 6.25.
    EXPECT_NEAR(blended.x, 0.5f, 1e-4f);
    EXPECT_NEAR(blended.y, 6.25f, 1e-4f);
    const dozivar::float4 kept = Evaluate(*masked)->Step(0.25f);
    // The mask lists "Elsewhere" and not "A", so the top layer leaves this position alone and the
    // slide clip's x 1, y 0 comes through at full strength.
    EXPECT_NEAR(kept.x, 1.0f, 1e-4f);
    EXPECT_NEAR(kept.y, 0.0f, 1e-4f);
}

// Registers two users with the loaded controller, destroys it and counts the messages by receiver,
// so a message sent four times to one user would not pass for two each.
TEST_F(ControllerContent, ADestroyedControllerTellsEachUserTwice)
{
    auto* walker = Named<AnimatorController>("walker");
    ASSERT_NE(walker, nullptr);
    using animation_testing::MotionUser;
    // Produce returns a plain Object; the cast holds because the class id asked for is
    // MotionUser's own.
    auto* first = static_cast<MotionUser*>(Object::Produce(MotionUser::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    auto* second = static_cast<MotionUser*>(Object::Produce(MotionUser::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    std::map<MotionUser*, int> heard;
    // The callback is static and captures the local map by reference, so it must be replaced
    // before this test returns.
    MotionUser::onControllerMessage = [&heard](MotionUser& receiver) { ++heard[&receiver]; };
    walker->GetObjectUsers().AddUser(first->users);
    walker->GetObjectUsers().AddUser(second->users);
    DestroySingleObject(walker);
    EXPECT_EQ(heard[first], 2);
    EXPECT_EQ(heard[second], 2);
    // Swapped for one that does nothing before the users are destroyed, so no later message can
    // reach the map once it is gone.
    MotionUser::onControllerMessage = [](MotionUser&) {};
    DestroySingleObject(first);
    DestroySingleObject(second);
}
