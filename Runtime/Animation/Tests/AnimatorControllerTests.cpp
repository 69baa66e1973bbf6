// The controller asset: its stored form read back with names and clips, a
// constant the load check refuses, and the users it tells when it goes.
#include "Runtime/Animation/AnimatorController.h"
#include "Runtime/Animation/AnimatorOverrideController.h"
#include "Runtime/Animation/Testing/ClipBytes.h"
#include "Runtime/Animation/Testing/MotionUser.h"
#include "Runtime/Animation/dozivar/Testing/ControllerBuilder.h"
#include "Runtime/Base/Testing/LogCapture.h"
#include "Runtime/Core/Objects/ClassRegistry.h"
#include "Runtime/SerializedFile/MemorySerialization.h"

#include <gtest/gtest.h>

using namespace animation_testing;

namespace
{
// The object comes from Object::Produce, not from new, so the tests hand it to DestroySingleObject
// when they are done with it.
AnimatorController* NewController(const char* name)
{
    // The cast is unchecked. It holds because the class ID asked for is AnimatorController's own.
    auto* controller = static_cast<AnimatorController*>(
        Object::Produce(AnimatorController::kClassID, 0, kMemAnimation, kCreateObjectDefault));
    controller->SetName(name);
    return controller;
}

// The hand-built controller with one named state and one clip.
AnimatorController* NamedController(const char* name, AnimationClip* clip)
{
    // The controller has to exist first, because the constant is built in its own allocator.
    AnimatorController* controller = NewController(name);
    dozivar::NameTable names;
    names.Insert(12, "Base Layer.Idle");
    // The clip goes in as a reference, so the test that made it still destroys it. The 512 is the
    // size that GetControllerSize gives back later.
    controller->SetController(dozivar_testing::BuildController(controller->GetAllocator()), 512, names,
                              {PPtr<AnimationClip>(clip)});
    return controller;
}

// Copies the engine's array into Bytes, so that two stored forms can be compared with a plain ==.
Bytes WriteController(AnimatorController& controller)
{
    DynamicArray<std::uint8_t> data;
    WriteObjectToVector(controller, data);
    return Bytes(data.begin(), data.end());
}

// Fills a controller that already exists. The caller makes a blank one first, so whatever it holds
// afterwards came from the bytes.
void ReadController(AnimatorController& controller, const Bytes& bytes)
{
    DynamicArray<std::uint8_t> data;
    data.assign(bytes.begin(), bytes.end());
    ReadObjectFromVector(controller, data);
}
} // namespace

TEST(AnimatorController, IsRegisteredUnderTheAbstractRuntimeController)
{
    // The IDs are written as numbers, so renumbering a class fails here: 91 sits under 93, and 93
    // under 130.
    EXPECT_EQ(Object::GetSuperClassID(91), 93);
    EXPECT_EQ(Object::GetSuperClassID(93), 130);
    ASSERT_NE(Object::ClassIDToRTTI(93), nullptr);
    EXPECT_TRUE(Object::ClassIDToRTTI(93)->isAbstract);
    EXPECT_FALSE(Object::ClassIDToRTTI(91)->isAbstract);
}

TEST(AnimatorController, ReadsBackItsConstantNamesAndClips)
{
    AnimationClip* clip = NewClip();
    AnimatorController* written = NamedController("walker", clip);
    const Bytes bytes = WriteController(*written);

    // The empty name matters: "walker" further down can then come only from the bytes.
    AnimatorController* read = NewController("");
    ReadController(*read, bytes);
    ASSERT_NE(read->GetAsset(), nullptr);
    EXPECT_EQ(read->GetAsset()->m_LayerCount, 1u);
    // The two states come from BuildController. The name table holds a single entry, for ID 12,
    // which is why 13 finds nothing.
    EXPECT_EQ(read->GetAsset()->m_StateMachineArray[0]->m_StateCount, 2u);
    EXPECT_EQ(read->GetControllerSize(), 512u);
    EXPECT_STREQ(read->GetName(), "walker");
    EXPECT_EQ(read->StringFromID(12), "Base Layer.Idle");
    EXPECT_EQ(read->StringFromID(13), "") << "an unknown ID is the empty string";
    ASSERT_EQ(read->GetAnimationClips().size(), 1u);
    // The stored form carries a reference to the clip, so the match is by instance ID and the clip
    // must still be alive.
    EXPECT_EQ(read->GetAnimationClips()[0].GetInstanceID(), clip->GetInstanceID());
    // Writing the read controller again catches a stored field that was lost or changed but has no
    // check of its own above.
    EXPECT_EQ(WriteController(*read), bytes);

    DestroySingleObject(read);
    DestroySingleObject(written);
    DestroySingleObject(clip);
}

TEST(AnimatorController, AConstantTheCheckRefusesIsDroppedNamingTheController)
{
    AnimatorController* controller = NewController("broken");
    dozivar::ControllerConstant* constant = dozivar_testing::BuildController(controller->GetAllocator());
    // This index is the one change made to the built constant, so the refusal below must come from
    // it.
    constant->m_LayerArray[0]->m_StateMachineIndex = 7;
    // The capture has to start before SetController, which logs the refusal during the call.
    LogCapture log;
    controller->SetController(constant, 0, {}, {});
    EXPECT_EQ(controller->GetAsset(), nullptr);
    EXPECT_EQ(log.CountContaining("AnimatorController 'broken' cannot be played"), 1u) << log.Text();
    // Loading after a refusal must cope with the missing constant and leave the bindings null.
    controller->AwakeFromLoad(kDefaultAwakeFromLoad);
    EXPECT_EQ(controller->GetAnimationSetBindings(), nullptr);
    DestroySingleObject(controller);
}

TEST(AnimatorController, TellsEachUserTwiceWhenDestroyedAndPassesOnAChangedClip)
{
    auto* user = static_cast<MotionUser*>(Object::Produce(MotionUser::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    int heard = 0;
    // The callback is static, so it hears every MotionUser. Adding the comparison counts 1 for
    // this user and 0 for another.
    MotionUser::onControllerMessage = [&heard, user](MotionUser& receiver) { heard += &receiver == user; };
    AnimationClip* clip = NewClip();
    AnimatorController* controller = NamedController("c", clip);
    // The controller loads before the user is added, so a message sent by that load cannot enter
    // the count.
    controller->AwakeFromLoad(kDefaultAwakeFromLoad);
    controller->GetObjectUsers().AddUser(user->users);

    clip->AwakeFromLoad(kDefaultAwakeFromLoad);
    EXPECT_EQ(heard, 1) << "the clip's change reaches the controller's users";
    DestroySingleObject(controller);
    // One message from the clip's change plus two from the destruction make 3.
    EXPECT_EQ(heard, 3);
    EXPECT_EQ(user->users.GetSize(), 0u);
    // The old callback holds a reference to the local count, so it must be replaced before the
    // test returns, or a later message would write to a dead variable.
    MotionUser::onControllerMessage = [](MotionUser&) {};
    DestroySingleObject(clip);
    DestroySingleObject(user);
}

namespace
{
// The base is cast down unchecked, so it must be a RuntimeAnimatorController or null; null stays
// null and gives an override without a base. The override is not loaded here, so that callers can
// fill in its records first.
AnimatorOverrideController* NewOverride(const char* name, Object* base)
{
    auto* controller = static_cast<AnimatorOverrideController*>(
        Object::Produce(AnimatorOverrideController::kClassID, 0, kMemAnimation, kCreateObjectDefault));
    controller->SetName(name);
    controller->SetController(PPtr<RuntimeAnimatorController>(static_cast<RuntimeAnimatorController*>(base)));
    return controller;
}

// Keeps the list order, so comparing the results checks the order and number of clips as well as
// which ones they are.
std::vector<int> ClipIDs(const std::vector<PPtr<AnimationClip>>& clips)
{
    std::vector<int> ids;
    for (const PPtr<AnimationClip>& clip : clips)
        ids.push_back(clip.GetInstanceID());
    return ids;
}
} // namespace

TEST(AnimatorOverrideController, SwapsTheClipsItNamesAndKeepsTheBasesConstantAndNames)
{
    AnimationClip* walk = NewClip("walk");
    AnimationClip* run = NewClip("run");
    AnimationClip* unused = NewClip("unused");
    AnimatorController* base = NamedController("base", walk);
    AnimatorOverrideController* swapped = NewOverride("swapped", base);
    // A record is the original clip, then its replacement. The base plays just walk: the first
    // record matches nothing, the second turns walk into run, and the third comes too late for
    // walk.
    swapped->GetClips() = {{PPtr<AnimationClip>(unused), PPtr<AnimationClip>(walk)},
                           {PPtr<AnimationClip>(walk), PPtr<AnimationClip>(run)},
                           {PPtr<AnimationClip>(walk), PPtr<AnimationClip>(unused)}};
    swapped->AwakeFromLoad(kDefaultAwakeFromLoad);
    EXPECT_EQ(ClipIDs(swapped->GetAnimationClips()), std::vector<int>{run->GetInstanceID()})
        << "the first record for a played clip counts; one for a clip not played does nothing";
    // The pointers themselves are equal: the override shares the base's constant and makes no
    // copy.
    EXPECT_EQ(swapped->GetAsset(), base->GetAsset());
    EXPECT_EQ(swapped->StringFromID(12), "Base Layer.Idle");

    // Its own override on top of the first one's.
    AnimatorOverrideController* again = NewOverride("again", swapped);
    // The record names run, not walk, because this override sees the clips its base gives out. The
    // chain is walk to run to unused.
    again->GetClips() = {{PPtr<AnimationClip>(run), PPtr<AnimationClip>(unused)}};
    again->AwakeFromLoad(kDefaultAwakeFromLoad);
    EXPECT_EQ(ClipIDs(again->GetAnimationClips()), std::vector<int>{unused->GetInstanceID()});

    // An override goes before its base, and the clips go last, so nothing is destroyed while a
    // controller here still refers to it.
    for (Object* object : std::initializer_list<Object*>{again, swapped, base, unused, run, walk})
        DestroySingleObject(object);
}

TEST(AnimatorOverrideController, WithoutBaseItHasNoBindingsAndDropsItsRecords)
{
    AnimationClip* clip = NewClip();
    AnimatorOverrideController* orphan = NewOverride("orphan", nullptr);
    orphan->GetClips() = {{PPtr<AnimationClip>(clip), PPtr<AnimationClip>(clip)}};
    // This override is not loaded, and the records are checked after the bindings were asked for.
    // Keep that order.
    EXPECT_EQ(orphan->GetAnimationSetBindings(), nullptr);
    EXPECT_TRUE(orphan->GetClips().empty());
    EXPECT_EQ(orphan->GetAsset(), nullptr);
    EXPECT_EQ(orphan->StringFromID(12), "");
    DestroySingleObject(orphan);
    DestroySingleObject(clip);
}

TEST(AnimatorOverrideController, ABaseChainLeadingBackToItselfIsRefusedAtLoad)
{
    AnimatorOverrideController* first = NewOverride("first", nullptr);
    AnimatorOverrideController* second = NewOverride("second", first);
    // The loop is closed in a second step, because second needs first to exist. The chain is now
    // first to second to first.
    first->SetController(PPtr<RuntimeAnimatorController>(second));
    EXPECT_EQ(first->GetAsset(), nullptr) << "asked before it loads, the loop answers nothing";
    EXPECT_TRUE(first->GetAnimationClips().empty());
    LogCapture log;
    first->AwakeFromLoad(kDefaultAwakeFromLoad);
    EXPECT_EQ(log.CountContaining("AnimatorOverrideController 'first' is refused"), 1u) << log.Text();
    // Loading breaks the loop by clearing the base of first. The cast turns the reference into a
    // pointer that can be compared with null.
    EXPECT_EQ(static_cast<RuntimeAnimatorController*>(first->GetController()), nullptr);
    // The other end still points into the loop's remains and answers nothing.
    EXPECT_EQ(second->GetAsset(), nullptr);
    EXPECT_TRUE(second->GetAnimationClips().empty());
    DestroySingleObject(second);
    DestroySingleObject(first);
}
