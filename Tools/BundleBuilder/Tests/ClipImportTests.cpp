// Clips authored as curves, built into the clip's lists and muscle
// constant, then saved and loaded through the engine's transfer and sampled
// at their keys.
#include "Runtime/Animation/AnimationClip.h"
#include "Runtime/Animation/ControllerBindingSet.h"
#include "Runtime/Animation/dozivar/animation/ClipMuscleConstant.h"
#include "Runtime/Animation/dozivar/human/HumanPose.h"
#include "Runtime/Animation/dozivar/animation/ClipSampling.h"
#include "Runtime/Animation/dozivar/memory/ChainedAllocator.h"
#include "Runtime/Base/CRC32.h"
#include "Runtime/Core/Objects/ClassRegistry.h"
#include "Runtime/Graphics/Sprites/Sprite.h"
#include "Runtime/Renderers/Sprites/RendererAnimationBinding.h"
#include "Runtime/SerializedFile/MemorySerialization.h"
#include "Platform/Application/Testing/TempFolder.h"
#include "Runtime/Base/File.h"
#include "Runtime/Base/Testing/LogCapture.h"
#include "Runtime/Core/Objects/ManagerContext.h"
#include "Runtime/PersistentManager/ManagerLoading.h"
#include "Runtime/PersistentManager/PathNamePersistentManager.h"
#include "Runtime/Settings/ResourceManager.h"
#include "Tools/BundleBuilder/BundleBuilder.h"
#include "Tools/BundleBuilder/Testing/BundleDataReader.h"
#include "Tools/BundleBuilder/ClipImport.h"
#include "Tools/BundleBuilder/Testing/TestContent.h"

#include <gtest/gtest.h>

namespace
{
using nlohmann::json;

// Imports a clip written as JSON, saves it to memory and loads it into a fresh clip, so the tests
// see what a player would read instead of the importer's own object. From there they look at the
// two forms a clip is stored in: the lists of authored curves, and the muscle constant with its
// streamed and constant curves, bindings and index array. Sprite references go through a resolver
// that knows just two ids. Sampling the loaded data at chosen times ties both forms back to the
// authored keys.
class ClipImport : public testing::Test
{
protected:
    void SetUp() override
    {
        // Two default sprites serve as reference targets; the tests use their instance IDs and
        // never their pictures.
        m_Idle = Object::Produce(Sprite::kClassID, 0, kMemBaseObject, kCreateObjectDefault);
        m_Step = Object::Produce(Sprite::kClassID, 0, kMemBaseObject, kCreateObjectDefault);
        m_Context.where = ContentLocation{"Assets/Hero.json", "walk", ""};
        // Stands in for the builder's table of ids. The lambda captures the fixture, so the
        // context may not be used after the fixture is gone. Any other id throws with the field
        // that asked for it, so an error names the place in the content.
        m_Context.resolve = [this](const std::string& id, const std::string& field) {
            if (id == "heroIdle")
                return ResolvedReference{m_Idle->GetInstanceID(), Sprite::kClassID};
            if (id == "heroStep")
                return ResolvedReference{m_Step->GetInstanceID(), Sprite::kClassID};
            throw ContentError(ContentLocation{"Assets/Hero.json", "walk", field}, "no object has the id \"" + id + "\"");
        };
    }

    AnimationClip* Import(const json& entry)
    {
        auto* clip = static_cast<AnimationClip*>(Object::Produce(AnimationClip::kClassID, 0, kMemAnimation, kCreateObjectDefault));
        ImportClip(*clip, entry, m_Context);
        return clip;
    }

    // Saved and loaded again into a fresh clip, as the player will read it.
    AnimationClip* SaveAndLoad(AnimationClip& clip)
    {
        // The round trip goes through bytes into a second object, so a value the importer sets but
        // the transfer does not carry is lost here and fails a test.
        DynamicArray<std::uint8_t> bytes;
        WriteObjectToVector(clip, bytes);
        auto* loaded = static_cast<AnimationClip*>(Object::Produce(AnimationClip::kClassID, 0, kMemAnimation, kCreateObjectDefault));
        ReadObjectFromVector(*loaded, bytes);
        // Awake comes after all fields have been read, as for an object loaded from a file.
        loaded->AwakeFromLoad(kDefaultAwakeFromLoad);
        return loaded;
    }

    Object* m_Idle = nullptr;
    Object* m_Step = nullptr;
    FieldContext m_Context;
};

// A position key is a time, a value and, if given, the slopes in and out. The alpha has two equal
// keys, the sprite list uses one id twice, and the events are written latest first; the tests
// below rely on each of these.
const char* kWalk = R"({
  "sampleRate": 30, "loop": true, "kind": "generic",
  "curves": [
    {"path": "Hero", "component": "Transform", "property": "m_LocalPosition",
     "keys": [[0, [0, 0, 0]], [0.5, [1, 2, 0], [2, 4, 0], [2, 4, 0]], [1, [2, 0, 0]]]},
    {"path": "Hero", "component": "SpriteRenderer", "property": "m_Color.a", "keys": [[0, 1], [1, 1]]},
    {"path": "Hero", "component": "SpriteRenderer", "property": "m_Sprite",
     "sprites": [[0, "heroIdle"], [0.5, "heroStep"], [0.75, "heroIdle"]]}
  ],
  "events": [{"time": 0.9, "function": "Land"}, {"time": 0.25, "function": "Step", "string": "left", "int": 3}]
})";
} // namespace

TEST_F(ClipImport, LegacyListsHoldTheAuthoredKeys)
{
    AnimationClip* clip = SaveAndLoad(*Import(json::parse(kWalk)));
    EXPECT_EQ(clip->GetSampleRate(), 30.0f);
    EXPECT_EQ(clip->GetAnimationType(), AnimationClip::kGeneric);
    ASSERT_EQ(clip->GetPositionCurves().size(), 1u);
    const AnimationCurveVec3& position = clip->GetPositionCurves()[0].curve;
    EXPECT_STREQ(clip->GetPositionCurves()[0].path.c_str(), "Hero");
    struct Sample
    {
        float time;
        Vector3f value;
    };
    // At a key the curve gives the key's value whatever its slopes are, so these three samples
    // test the keys alone.
    for (const Sample& s : {Sample{0, {0, 0, 0}}, Sample{0.5f, {1, 2, 0}}, Sample{1, {2, 0, 0}}})
    {
        const Vector3f value = position.Evaluate(s.time);
        EXPECT_NEAR(value.x, s.value.x, 1e-5f) << s.time;
        EXPECT_NEAR(value.y, s.value.y, 1e-5f) << s.time;
    }
    ASSERT_EQ(clip->GetFloatCurves().size(), 1u);
    EXPECT_STREQ(clip->GetFloatCurves()[0].attribute.c_str(), "m_Color.a");
    // The component's name is stored as its class ID, 212 for "SpriteRenderer".
    EXPECT_EQ(clip->GetFloatCurves()[0].classID, 212);
    ASSERT_EQ(clip->GetPPtrCurves().size(), 1u);
    ASSERT_EQ(clip->GetPPtrCurves()[0].curve.size(), 3u);
    // The middle key names "heroStep", so the id was resolved to that sprite and its reference
    // survived the save and load within this process.
    EXPECT_EQ(clip->GetPPtrCurves()[0].curve[1].value.GetInstanceID(), m_Step->GetInstanceID());
    // Events sorted by time; the range runs to the last sprite key's frame.
    ASSERT_EQ(clip->GetEvents().size(), 2u);
    // The event at 0.25 was written after the one at 0.9 and now comes first, with its own string
    // and number still attached.
    EXPECT_STREQ(clip->GetEvents()[0].functionName.c_str(), "Step");
    EXPECT_STREQ(clip->GetEvents()[0].data.c_str(), "left");
    EXPECT_EQ(clip->GetEvents()[0].intParameter, 3);
    // The sprite keys stop at 0.75, so the end of the range comes from the position and alpha keys
    // at 1.
    EXPECT_EQ(clip->GetTimeRange(), std::make_pair(0.0f, 1.0f));
}

TEST_F(ClipImport, MuscleConstantSampledAtTheKeysGivesTheAuthoredValues)
{
    AnimationClip* clip = SaveAndLoad(*Import(json::parse(kWalk)));
    const dozivar::ClipMuscleConstant* constant = clip->GetMuscleConstant();
    ASSERT_NE(constant, nullptr);
    EXPECT_TRUE(constant->m_LoopTime);
    EXPECT_EQ(constant->m_StopTime, 1.0f);
    const dozivar::Clip& data = *constant->m_Clip;
    // Position x, y, z and the sprite index stream; the constant alpha follows.
    ASSERT_EQ(data.m_StreamedClip.curveCount, 4u);
    // Both alpha keys are 1, so one stored value replaces a streamed curve. Constant curves are
    // numbered after the streamed ones, which makes the alpha curve 4.
    ASSERT_EQ(data.m_ConstantClip.dataSize, 1u);
    EXPECT_EQ(data.m_ConstantClip.data[0], 1.0f);

    const AnimationClipBindingConstant& bindings = clip->GetBindingConstant();
    // Three bindings cover five curves: the position takes curves 0 to 2, the sprite curve 3 and
    // the alpha curve 4. The sprite was authored after the alpha but precedes it here, because
    // bindings follow the order of the stored curves.
    ASSERT_EQ(bindings.genericBindings.size(), 3u);
    EXPECT_EQ(bindings.genericBindings[0].path, ComputeCRC32("Hero"));
    EXPECT_EQ(bindings.genericBindings[0].attribute, 1u);
    EXPECT_EQ(bindings.genericBindings[0].classID, 4);
    EXPECT_EQ(bindings.genericBindings[1].customType, kSpriteRendererBindingType);
    EXPECT_EQ(bindings.genericBindings[1].isPPtrCurve, 1);
    EXPECT_EQ(bindings.genericBindings[2].attribute, ComputeCRC32("m_Color.a"));
    // Three sprite keys need only two mapped objects, since "heroIdle" is shared. The curve itself
    // carries positions in this mapping: 0, then 1, then 0 again.
    ASSERT_EQ(bindings.pptrCurveMapping.size(), 2u);
    EXPECT_EQ(bindings.pptrCurveMapping[0].GetInstanceID(), m_Idle->GetInstanceID());

    dozivar::memory::ChainedAllocator allocator;
    // Sampling keeps its state in this memory, sized for streamed and constant curves together. It
    // is given back through the same allocator at the end.
    dozivar::ClipMemory* memory = dozivar::CreateClipMemory(data, dozivar::GetClipCurveCount(*constant), allocator);
    ASSERT_NE(memory, nullptr);
    struct Sample
    {
        float time;
        float x, y, sprite;
    };
    // Keys without slopes take the slope of the line to their neighbour, so y arrives at time 1
    // with slope -4. At 0.6, a fifth of the way from 0.5 to 1, y is 2 * 0.896 + 0.5 * 4 * 0.128 +
    // 0.5 * (-4) * (-0.032) = 2.112. The last two samples also go back in time after 1, so the
    // sampling memory has to cope with jumps.
    for (const Sample& s : {Sample{0, 0, 0, 0}, Sample{0.5f, 1, 2, 1}, Sample{0.75f, 1.5f, 1.5f, 0}, Sample{1, 2, 0, 0},
                            Sample{0.25f, 0.5f, 1, 0}, Sample{0.6f, 1.2f, 2.112f, 1}})
    {
        EXPECT_NEAR(dozivar::SampleClipCurve(data, s.time, *memory, 0), s.x, 0.01f) << s.time;
        EXPECT_NEAR(dozivar::SampleClipCurve(data, s.time, *memory, 1), s.y, 0.01f) << s.time;
        // The sprite curve holds its value until the next key and is used as an index, so it is
        // compared exactly: at 0.6 it is still 1, with nothing blended in.
        EXPECT_EQ(dozivar::SampleClipCurve(data, s.time, *memory, 3), s.sprite) << s.time;
        EXPECT_EQ(dozivar::SampleClipCurve(data, s.time, *memory, 4), 1.0f) << s.time;
    }
    dozivar::DestroyClipMemory(memory, allocator);
}

TEST_F(ClipImport, LegacyClipHasNoMuscleConstant)
{
    // With no "kind" in the entry the clip is legacy, and only the curve lists are filled.
    AnimationClip* clip = SaveAndLoad(*Import(json::parse(
        R"({"curves": [{"component": "Transform", "property": "m_LocalScale", "keys": [[0, [1, 1, 1]], [2, [2, 2, 2]]]}]})")));
    EXPECT_EQ(clip->GetAnimationType(), AnimationClip::kLegacy);
    EXPECT_EQ(clip->GetMuscleConstant(), nullptr);
    ASSERT_EQ(clip->GetScaleCurves().size(), 1u);
    // Time 1 is halfway between scale 1 at 0 and scale 2 at 2, which gives 1.5.
    EXPECT_NEAR(clip->GetScaleCurves()[0].curve.Evaluate(1).x, 1.5f, 1e-5f);
    EXPECT_EQ(clip->GetTimeRange(), std::make_pair(0.0f, 2.0f));
}

namespace
{
// Left leg forward and back over one second; the body bobs; the left foot's
// goal and the root's w are constant.
const char* kHumanWalk = R"({
  "loop": true, "kind": "humanoid",
  "curves": [
    {"component": "Animator", "property": "RootT.y", "keys": [[0, 1], [0.5, 0.9], [1, 0.95]]},
    {"component": "Animator", "property": "RootQ.w", "keys": [[0, 1], [1, 1]]},
    {"component": "Animator", "property": "LeftFootT.x", "keys": [[0, -0.1], [1, -0.1]]},
    {"component": "Animator", "property": "Left Upper Leg Front-Back", "keys": [[0, 0], [0.5, 0.8], [1, 0.2]]}
  ]
})";
} // namespace

TEST_F(ClipImport, HumanoidMuscleCurvesFillTheirSlotsAndTheStartAndStopPoses)
{
    AnimationClip* clip = SaveAndLoad(*Import(json::parse(kHumanWalk)));
    EXPECT_EQ(clip->GetAnimationType(), AnimationClip::kHumanoid);
    const dozivar::ClipMuscleConstant* constant = clip->GetMuscleConstant();
    ASSERT_NE(constant, nullptr);
    const dozivar::Clip& data = *constant->m_Clip;
    // The body height and the leg change and are streamed; the root's w and the foot's x keep one
    // value and are stored as constants.
    ASSERT_EQ(data.m_StreamedClip.curveCount, 2u);
    ASSERT_EQ(data.m_ConstantClip.dataSize, 2u);

    // Bound to the animator's muscles, so they take no value of the animator's own.
    const AnimationClipBindingConstant& bindings = clip->GetBindingConstant();
    ASSERT_EQ(bindings.genericBindings.size(), 4u);
    for (const GenericBinding& binding : bindings.genericBindings)
    {
        EXPECT_TRUE(BindsAnimatorMuscle(binding));
        EXPECT_EQ(binding.path, 0u);
    }
    // The leg was authored last but moves up to second place, behind the other streamed curve; the
    // two constants follow it.
    EXPECT_EQ(bindings.genericBindings[0].attribute, ComputeCRC32("RootT.y"));
    EXPECT_EQ(bindings.genericBindings[1].attribute, ComputeCRC32("Left Upper Leg Front-Back"));

    // Streamed curves first, then the constants; slots without a curve stay -1.
    const std::uint32_t leftUpperLegFrontBack = dozivar::kMuscleSlot + 18;
    EXPECT_EQ(constant->m_IndexArray[dozivar::kRootSlot + 1], 0);
    EXPECT_EQ(constant->m_IndexArray[leftUpperLegFrontBack], 1);
    // The root's slots are three for the position and then four for the rotation, so the y
    // position is at 1 and the rotation's w at 3 + 3 = 6.
    EXPECT_EQ(constant->m_IndexArray[dozivar::kRootSlot + 6], 2);
    EXPECT_EQ(constant->m_IndexArray[dozivar::kGoalSlot], 3);
    EXPECT_EQ(constant->m_IndexArray[dozivar::kRootSlot], -1);
    EXPECT_EQ(constant->m_IndexArray[dozivar::kMotionSlot], -1);

    // Sampled halfway, the pose holds the authored values.
    dozivar::memory::ChainedAllocator allocator;
    dozivar::ClipMemory* memory = dozivar::CreateClipMemory(data, dozivar::GetClipCurveCount(*constant), allocator);
    ASSERT_NE(memory, nullptr);
    std::vector<float> values(dozivar::GetClipCurveCount(*constant));
    // The values are collected in curve order; GetHumanPose then uses the index array to put each
    // one into its place in the pose.
    for (std::uint32_t i = 0; i < values.size(); ++i)
        values[i] = dozivar::SampleClipCurve(data, 0.5f, *memory, i);
    dozivar::HumanPose pose;
    dozivar::GetHumanPose(*constant, values.data(), pose);
    EXPECT_NEAR(pose.m_RootX.t.y, 0.9f, 1e-5f);
    // Only w has a curve. The other three parts have none and come out as 0, which leaves the
    // rotation without any turn.
    EXPECT_EQ(pose.m_RootX.q, dozivar::float4(0, 0, 0, 1));
    EXPECT_NEAR(pose.m_GoalArray[0].m_X.t.x, -0.1f, 1e-6f);
    EXPECT_NEAR(pose.m_DoFArray[18], 0.8f, 1e-5f);
    dozivar::DestroyClipMemory(memory, allocator);

    // The start pose, and the way from the stop back to it.
    EXPECT_EQ(constant->m_StartX.t.y, 1.0f);
    EXPECT_EQ(constant->m_LeftFootStartX.t.x, -0.1f);
    // The difference is start minus stop: 1 - 0.95 = 0.05 for the height and 0 - 0.2 = -0.2 for
    // the leg. The foot's goal never moves, so its difference is exactly zero.
    EXPECT_NEAR(constant->m_DeltaPose.m_RootX.t.y, 0.05f, 1e-6f);
    EXPECT_NEAR(constant->m_DeltaPose.m_DoFArray[18], -0.2f, 1e-6f);
    EXPECT_EQ(constant->m_DeltaPose.m_GoalArray[0].m_X.t, dozivar::float4(0, 0, 0, 0));
    EXPECT_EQ(clip->GetTimeRange(), std::make_pair(0.0f, 1.0f));
}

// Each bad entry has to be refused with an error that names the right field, since an author finds
// the mistake in the content by that path.
TEST_F(ClipImport, MuscleCurvesOutsideAHumanoidClipOrNamingNoSlotAreRefused)
{
    struct Bad
    {
        const char* what;
        const char* entry;
        // The full path of the field at fault, with list positions counted from 0. For the slot
        // driven twice that is curves[1], the second use, as the first one is valid when it is
        // read.
        const char* field;
        // Only a part of the message, so the rest of its wording may change. For the unknown kind
        // it is "humanoid" in its quotes, which the quoted "human" of the entry cannot match.
        const char* message;
    };
    const Bad cases[] = {
        {"a muscle curve in a generic clip",
         R"({"kind": "generic", "curves": [{"component": "Animator", "property": "RootT.y", "keys": [[0, 1]]}]})",
         "clip.curves[0].component", "only a humanoid clip has muscle curves"},
        {"a name that is no slot",
         R"({"kind": "humanoid", "curves": [{"component": "Animator", "property": "Tail Wag", "keys": [[0, 1]]}]})",
         "clip.curves[0].property", "the animator has no muscle curve \"Tail Wag\""},
        {"a muscle curve with a path",
         R"({"kind": "humanoid", "curves": [{"path": "Hips", "component": "Animator", "property": "RootT.y", "keys": [[0, 1]]}]})",
         "clip.curves[0].path", "has no path"},
        {"a slot driven twice",
         R"({"kind": "humanoid", "curves": [{"component": "Animator", "property": "RootT.y", "keys": [[0, 1]]},
                                            {"component": "Animator", "property": "RootT.y", "keys": [[0, 2]]}]})",
         "clip.curves[1].property", "a second curve for the muscle \"RootT.y\""},
        {"an unknown kind", R"({"kind": "human"})", "clip.kind", "\"humanoid\""},
    };
    for (const Bad& bad : cases)
    {
        try
        {
            Import(json::parse(bad.entry));
            // Not fatal, so the remaining cases still run. An exception of another type is not
            // caught here and fails the test by itself.
            ADD_FAILURE() << bad.what << " was accepted";
        }
        catch (const ContentError& error)
        {
            EXPECT_EQ(error.GetLocation().field, bad.field) << bad.what << ": " << error.what();
            EXPECT_NE(std::string(error.what()).find(bad.message), std::string::npos) << bad.what << ": " << error.what();
        }
    }
}

// The same importer reached through the whole builder: the clip comes from a content file, refers
// to another object by id, and is found in the bundle through the resource index.
TEST(ClipBundle, AClipAuthoredInTheContentLoadsFromTheBundleWithItsMuscleConstant)
{
    TempFolder folder;
    const std::string content = folder / "Content";
    WriteTestContent(content);
    // The event's "object" is the id of the text asset in the same file, so the builder's own
    // resolver is used here in place of the fixture's.
    WriteContentFile(content, "Resources/Walk.json", R"({"objects": [
        {"class": "TextAsset", "id": "note", "fields": {"m_Name": "note", "m_Script": "left foot"}},
        {"class": "AnimationClip", "id": "walk", "fields": {"m_Name": "walk"},
         "clip": {"kind": "generic", "loop": true,
                  "curves": [{"path": "Hero", "component": "Transform", "property": "m_LocalPosition",
                              "keys": [[0, [0, 0, 0]], [1, [3, 0, 0]]]}],
                  "events": [{"time": 0.5, "function": "Step", "object": "note"}]}}]})");
    BuildBundle(content, folder / "Bundle");

    BundleDataReader reader(folder / "Bundle/Data");
    std::string error;
    // The capture starts before the managers load, so complaints made while the clip is read are
    // caught too.
    LogCapture log;
    PlayerLoadGlobalManagers(error, "mainData");
    auto* resources = static_cast<ResourceManager*>(GetManagerPtrFromContext(ManagerContext::kResourceManager));
    ASSERT_NE(nullptr, resources);
    ResourceManager::Range found = resources->FindPath("Walk");
    AnimationClip* clip = nullptr;
    // Both objects of the file share the key "walk", so the lookup gives two entries and the clip
    // is picked by class. An entry that does not resolve is skipped.
    for (const auto& entry : found)
        if (auto* object = static_cast<Object*>(entry.second); object && object->GetClassID() == AnimationClip::kClassID)
            clip = static_cast<AnimationClip*>(object);
    ASSERT_NE(clip, nullptr);
    EXPECT_STREQ(clip->GetName(), "walk");
    ASSERT_NE(clip->GetMuscleConstant(), nullptr) << log.Text();
    // Only x moves, yet three curves are streamed: a vector counts as constant only as a whole, so
    // y and z go along with x.
    EXPECT_EQ(clip->GetMuscleConstant()->m_Clip->m_StreamedClip.curveCount, 3u);
    ASSERT_EQ(clip->GetEvents().size(), 1u);
    // The reference is read through the loaded event, which shows that the id became a link that
    // holds inside the bundle.
    Object* note = clip->GetEvents()[0].objectReferenceParameter;
    ASSERT_NE(note, nullptr);
    EXPECT_STREQ(note->GetName(), "note");
    EXPECT_EQ(clip->GetTimeRange(), std::make_pair(0.0f, 1.0f));
    // A clip that loads with a warning could still pass the checks above, so the log may not
    // mention the class at all.
    EXPECT_EQ(log.CountContaining("AnimationClip"), 0u) << log.Text();
}
