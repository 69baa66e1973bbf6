// The clip through the reference-remapping and type-tree visitors, the
// fixed arrays of a stored muscle constant, and the clip-modified hook.
#include "Runtime/Animation/AnimationClip.h"
#include "Runtime/Animation/Testing/ClipBytes.h"
#include "Runtime/Animation/Testing/MotionUser.h"
#include "Runtime/Core/Serialize/GenerateIDFunctor.h"
#include "Runtime/Core/Serialize/PPtrRemapTransfer.h"
#include "Runtime/Core/Serialize/TypeTree.h"
#include "Runtime/SerializedFile/TypeTreeQueries.h"

#include <gtest/gtest.h>

using namespace animation_testing;

namespace
{
// Records each ID with its meta flags and answers ID + 1000.
class RecordingRemap : public GenerateIDFunctor
{
public:
    int GenerateInstanceID(int oldInstanceID, TransferMetaFlags metaFlags) override
    {
        seen.emplace_back(oldInstanceID, metaFlags);
        // The answer differs from the ID asked about, so a reference whose result was not stored
        // back shows in the getters.
        return oldInstanceID + 1000;
    }
    std::vector<std::pair<int, TransferMetaFlags>> seen;
};

// Takes the direct children only, in tree order, so comparing the result checks the order of the
// fields as well as their names.
std::vector<std::string> ChildNames(const TypeTree& node)
{
    std::vector<std::string> names;
    for (const TypeTree& child : node.m_Children)
        names.push_back(child.m_Name.c_str());
    return names;
}

// The hook is a plain function without user data, so what it last heard is kept in globals. The
// call count is set back by the test that installs the hook.
AnimationClip* gHookedClip = nullptr;
AnimationClipStateLink* gHookedStates = nullptr;
int gHookCalls = 0;
void RecordClipModified(AnimationClip* clip, AnimationClipStateLink& states)
{
    gHookedClip = clip;
    gHookedStates = &states;
    ++gHookCalls;
}
} // namespace

// The references carry the IDs 2 to 14 in the order the visit should reach them, so the recorded
// list proves the order by itself. Within an object curve the keys come before the script: 4 and
// 6, then 8.
TEST(AnimationClipRemap, VisitsEveryReferenceInOrderAndStoresTheResult)
{
    AnimationClip* clip = NewClip();
    FloatCurve floatCurve;
    floatCurve.script = PPtr<MonoScript>(2);
    clip->GetFloatCurves().push_back(floatCurve);
    PPtrCurve objectCurve;
    objectCurve.curve.push_back(PPtrKeyframe{0, PPtr<Object>(4)});
    objectCurve.curve.push_back(PPtrKeyframe{1, PPtr<Object>(6)});
    objectCurve.script = PPtr<MonoScript>(8);
    clip->GetPPtrCurves().push_back(objectCurve);
    GenericBinding binding;
    binding.script = PPtr<Object>(10);
    clip->GetBindingConstant().genericBindings.push_back(binding);
    clip->GetBindingConstant().pptrCurveMapping.push_back(PPtr<Object>(12));
    AnimationEvent event;
    event.objectReferenceParameter = PPtr<Object>(14);
    clip->GetEvents().push_back(event);

    RecordingRemap remap;
    PPtrRemapTransfer transfer(kNoTransferInstructionFlags, true);
    transfer.SetGenerateIDFunctor(&remap);
    clip->VirtualTransfer(transfer);

    // The two references in the binding constant, 10 and 12, are visited with no meta flag; those
    // in the curves and the event carry 1.
    const std::vector<std::pair<int, TransferMetaFlags>> expected = {{2, 1}, {4, 1}, {6, 1}, {8, 1},
                                                                     {10, 0}, {12, 0}, {14, 1}};
    EXPECT_EQ(remap.seen, expected);
    EXPECT_EQ(clip->GetFloatCurves()[0].script.GetInstanceID(), 1002);
    EXPECT_EQ(clip->GetPPtrCurves()[0].curve[1].value.GetInstanceID(), 1006);
    EXPECT_EQ(clip->GetBindingConstant().pptrCurveMapping[0].GetInstanceID(), 1012);
    EXPECT_EQ(clip->GetEvents()[0].objectReferenceParameter.GetInstanceID(), 1014);
    // Remapping makes no muscle constant.
    EXPECT_EQ(clip->GetMuscleClipAllocator().GetHead(), nullptr);
}

// A clip read in place keeps its float curve records unbuilt until their
// first use; a remap before it visits their scripts in the same order and
// the records built later carry the new IDs.
TEST(AnimationClipRemap, RecordsNotBuiltYetAreRemappedAsBuiltOnes)
{
    AnimationClip* stored = NewClip();
    for (int c = 0; c < 3; ++c)
    {
        FloatCurve curve;
        curve.path = ("member" + std::to_string(c)).c_str();
        curve.attribute = "m_Color.a";
        curve.curve.AddKey(Keyframe(0, float(c)));
        curve.curve.AddKey(Keyframe(1, float(c + 1)));
        // Gives the three scripts the IDs 2, 4 and 6, which become 1002, 1004 and 1006.
        curve.script = PPtr<MonoScript>(2 + 2 * c);
        stored->GetFloatCurves().push_back(curve);
    }
    const Bytes bytes = WriteClip(*stored);
    AnimationClip* clip = NewClip();
    // Nothing may call GetFloatCurves on this clip before the remap, as that first use would build
    // the records and the test would no longer cover the unbuilt ones.
    ReadClip(*clip, bytes);

    RecordingRemap remap;
    PPtrRemapTransfer transfer(kNoTransferInstructionFlags, true);
    transfer.SetGenerateIDFunctor(&remap);
    clip->VirtualTransfer(transfer);

    const std::vector<std::pair<int, TransferMetaFlags>> expected = {{2, 1}, {4, 1}, {6, 1}};
    EXPECT_EQ(remap.seen, expected);
    // This is the first use that builds the records, so the IDs checked below come from records
    // made after the remap.
    ASSERT_EQ(clip->GetFloatCurves().size(), 3u);
    for (int c = 0; c < 3; ++c)
    {
        EXPECT_EQ(clip->GetFloatCurves()[size_t(c)].script.GetInstanceID(), 1002 + 2 * c) << c;
        EXPECT_STREQ(clip->GetFloatCurves()[size_t(c)].path.c_str(), ("member" + std::to_string(c)).c_str()) << c;
    }
    DestroySingleObject(clip);
    DestroySingleObject(stored);
}

TEST(AnimationClipTypeTree, ListsTheStoredFieldsWithTheirVersions)
{
    AnimationClip* clip = NewClip();
    TypeTree tree;
    GenerateTypeTree(*clip, tree);
    EXPECT_STREQ(tree.m_Type.c_str(), "AnimationClip");
    EXPECT_EQ(tree.m_Version, 4);
    // The fields stand in stored order, so one that is added, dropped or moved fails the
    // comparison.
    const std::vector<std::string> fields = {"m_Name", "m_AnimationType", "m_Compressed", "m_UseHighQualityCurve",
                                             "m_RotationCurves", "m_CompressedRotationCurves", "m_PositionCurves",
                                             "m_ScaleCurves", "m_FloatCurves", "m_PPtrCurves", "m_SampleRate",
                                             "m_WrapMode", "m_Bounds", "m_MuscleClipSize", "m_MuscleClip",
                                             "m_ClipBindingConstant", "m_Events"};
    EXPECT_EQ(ChildNames(tree), fields);
    const TypeTree* muscle = FindTypeTreeByPath(tree, "m_MuscleClip");
    ASSERT_NE(muscle, nullptr);
    EXPECT_EQ(muscle->m_Version, 2);
    // Elements of a vector are reached through Array.data, so this path leads to the curve inside
    // one float curve record. An unknown path would give null, hence the assertion before each
    // use.
    const TypeTree* curve = FindTypeTreeByPath(tree, "m_FloatCurves.Array.data.curve");
    ASSERT_NE(curve, nullptr);
    EXPECT_STREQ(curve->m_Type.c_str(), "AnimationCurve");
    EXPECT_EQ(curve->m_Version, 2);
    const TypeTree* indexArray = FindTypeTreeByPath(tree, "m_MuscleClip.m_IndexArray");
    ASSERT_NE(indexArray, nullptr);
    EXPECT_STREQ(indexArray->m_Type.c_str(), "staticvector");
    const TypeTree* binding = FindTypeTreeByPath(tree, "m_ClipBindingConstant.genericBindings.Array.data");
    ASSERT_NE(binding, nullptr);
    EXPECT_EQ(ChildNames(*binding), (std::vector<std::string>{"path", "attribute", "script", "classID", "customType",
                                                               "isPPtrCurve"}));
}

// The stored counts are fewer than, equal to and more than the 134 entries the array holds.
TEST(AnimationClipMuscleStorage, StoredFixedArrayCountsFillTheFrontAndDropTheExcess)
{
    // The index array's stored count, then that many entries of 7.
    for (int stored : {100, 134, 136})
    {
        Bytes constant = DefaultMuscleConstantBytes();
        // Counted from the end: the array takes its count and 134 entries, 4 * 135 = 540 bytes,
        // and 16 bytes follow it, so the count starts 556 bytes before the end.
        const std::size_t indexCount = constant.size() - 12 - 4 - 4 * 135;
        ByteSpeller entries;
        entries.Int(stored);
        for (int i = 0; i < stored; ++i)
            entries.Int(7);
        // The new block has its own length, 404 bytes for 100 entries and 548 for 136, so the old
        // one is cut out whole before the new one goes in. The insert asks for begin() again
        // because the erase invalidates iterators.
        constant.erase(constant.begin() + std::ptrdiff_t(indexCount), constant.begin() + std::ptrdiff_t(indexCount + 4 * 135));
        constant.insert(constant.begin() + std::ptrdiff_t(indexCount), entries.Get().begin(), entries.Get().end());
        ByteSpeller clipBytes;
        // Spells the fields in the order of the type tree: name, type, two flag bytes padded to
        // four, then six zeros as the lengths of the empty curve lists.
        clipBytes.String("k").Int(1).Byte(0).Byte(1).Align().Int(0).Int(0).Int(0).Int(0).Int(0).Int(0);
        // Sample rate, wrap mode, six floats of bounds and the muscle clip size, after which the
        // constant must follow directly.
        clipBytes.Float(60).Int(0).Floats({0, 0, 0, 0, 0, 0}).Int(0);
        // One event after the constant shows the fields behind it were read in place.
        clipBytes.Append(constant).Int(0).Int(0).Int(1).Float(0.5f).String("After").String("").Int(0).Int(0);
        clipBytes.Float(0).Int(0).Int(0);

        AnimationClip* clip = NewClip();
        ReadClip(*clip, clipBytes.Get());
        ASSERT_EQ(clip->GetEvents().size(), 1u) << stored;
        EXPECT_STREQ(clip->GetEvents()[0].functionName.c_str(), "After") << stored;
        WriteClip(*clip); // the constant as it was read
        const Bytes written = WriteClip(*clip);
        // The fields before the constant take 76 bytes: 8 for the name with its length, 4 for the
        // type, 4 for the padded flags, 24 for the lists, 8 for rate and wrap mode, 24 for the
        // bounds and 4 for the size.
        const std::size_t at = 4 + 4 + 4 + 4 + 6 * 4 + 4 + 4 + 24 + 4 + indexCount;
        ByteSpeller expected;
        // The count written is 134 whatever was stored. With 100 stored, entries 100 to 133 come
        // out as -1; with 136, the last two are gone.
        expected.Int(134);
        for (int i = 0; i < 134; ++i)
            expected.Int(i < stored ? 7 : -1);
        EXPECT_EQ(Bytes(written.begin() + std::ptrdiff_t(at), written.begin() + std::ptrdiff_t(at + 4 * 135)), expected.Get())
            << stored;
    }
}

TEST(AnimationClipHook, HearsAwakeningAndDestructionWithTheStateList)
{
    // The hook belongs to the class and outlives this test, so the one found here is put back at
    // the end. The checks between are EXPECTs, as a failed ASSERT would return before that.
    const AnimationClip::ClipModifiedHook installed = AnimationClip::GetClipModifiedHook();
    AnimationClip::SetClipModifiedHook(&RecordClipModified);
    gHookCalls = 0;
    AnimationClip* clip = NewClip();
    clip->AwakeFromLoad(kDefaultAwakeFromLoad);
    EXPECT_EQ(gHookCalls, 1);
    EXPECT_EQ(gHookedClip, clip);
    // The address has to be compared while the clip still lives, because the list is reached
    // through it.
    EXPECT_EQ(gHookedStates, &clip->GetLegacyStateList());
    DestroySingleObject(clip);
    EXPECT_EQ(gHookCalls, 2);
    // On destruction the hook is called with a null clip, so a hook must not rely on getting one.
    EXPECT_EQ(gHookedClip, nullptr);
    AnimationClip::SetClipModifiedHook(nullptr);
    // With a null hook installed, awakening a clip goes through without a call and the count stays
    // at 2.
    AnimationClip* quiet = NewClip();
    quiet->AwakeFromLoad(kDefaultAwakeFromLoad);
    EXPECT_EQ(gHookCalls, 2);
    AnimationClip::SetClipModifiedHook(installed);
}

TEST(AnimationClipUsers, HearThatTheMotionChangedOnAwakeningAndDestruction)
{
    auto* user = static_cast<MotionUser*>(Object::Produce(MotionUser::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    ASSERT_NE(user, nullptr);
    int heard = 0;
    // The comparison adds 1 only when the receiver is this user, so messages to others don't
    // count.
    MotionUser::onMessage = [&heard, user](MotionUser& receiver) { heard += &receiver == user; };
    AnimationClip* clip = NewClip();
    clip->AddUser(user->users);
    clip->AwakeFromLoad(kDefaultAwakeFromLoad);
    EXPECT_EQ(heard, 1);
    DestroySingleObject(clip);
    EXPECT_EQ(heard, 2);
    // The destroyed clip has also taken itself out of the user's list, which would otherwise keep
    // a link to it.
    EXPECT_EQ(user->users.GetSize(), 0u);
    // The handler is static and refers to the local counter, so it has to be replaced before the
    // test returns.
    MotionUser::onMessage = [](MotionUser&) {};
}

TEST(AnimationClipMuscleStorage, AStoredSizeFarPastTheBytesLeftLoadsTheClipEmpty)
{
    // A 4 GB first block asked for by a size word of a few bytes' clip.
    for (std::uint32_t stored : {0xFFFFFFF0u, 0x20000000u})
    {
        ByteSpeller clipBytes;
        clipBytes.String("k").Int(1).Byte(0).Byte(1).Align().Int(0).Int(0).Int(0).Int(0).Int(0).Int(0);
        // The cast keeps the 32 bits: 0xFFFFFFF0 goes in as -16, while 0x20000000 stays positive,
        // so the load is tried with a size of either sign.
        clipBytes.Float(60).Int(0).Floats({0, 0, 0, 0, 0, 0}).Int(int(stored));
        clipBytes.Append(DefaultMuscleConstantBytes()).Int(0).Int(0).Int(0);
        AnimationClip* clip = NewClip();
        ReadClip(*clip, clipBytes.Get());
        // The constant and its size must go together: a size left standing beside a null constant
        // would promise bytes that are not there.
        EXPECT_EQ(clip->GetMuscleConstant(), nullptr) << stored;
        EXPECT_EQ(clip->GetMuscleClipSize(), 0u) << stored;
    }
}
