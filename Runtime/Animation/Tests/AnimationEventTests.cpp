// Animation events fired at script behaviours: the argument chosen by the
// receiving method's parameter, component order, inactive objects, and
// receivers that change the object they sit on.
#include "Runtime/Animation/AnimationClip.h"
#include "Runtime/Animation/Testing/ClipBytes.h"
#include "Runtime/Animation/Testing/EventReceivers.h"
#include "Runtime/Animation/Testing/LegacyAnimationTest.h"
#include "Runtime/Core/Lifecycle/Destroy.h"
#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Time/TimeManager.h"

using namespace MonoCallsTests;
using namespace animation_testing;

namespace
{
// Each test fires events at the first behaviour of one object and compares what the scripts wrote
// to the trace, in call order. The trace hook and the last kept event are static, so they would
// carry over into later tests; TearDown resets both before the base class tears down.
class AnimationEventFiring : public MonoCallsTest
{
protected:
    void SetUp() override
    {
        // The script registration and the extra assembly name come before the base set-up, so that
        // it already runs with both in place.
        RegisterEventReceiverScripts();
        assemblies.push_back("AnimationTests.dll");
        MonoCallsTest::SetUp();
        gameObject = MakeGameObject("hero");
        receiver = Add<EventReceiver>(gameObject);
        // Taking the trace also empties it. This drops anything recorded while the receiver was
        // added, so a test sees its own calls alone.
        Trace::Take();
    }
    void TearDown() override
    {
        // Hooks capture the fixture's this pointer. One left installed would point at a finished
        // fixture in the next test.
        Trace::onCall = nullptr;
        EventReceiver::kept = nullptr;
        MonoCallsTest::TearDown();
    }

    // Builds an event with a different value in each payload field, so the traced text tells which
    // field reached the method: 1.5 the float, 3 the integer, "left" the string. Firing takes the
    // event directly, without a clip.
    AnimationEvent Event(const char* function)
    {
        AnimationEvent event;
        event.time = 0.5f;
        event.functionName = function;
        event.data = "left";
        event.floatParameter = 1.5f;
        event.intParameter = 3;
        event.objectReferenceParameter = PPtr<Object>(gameObject->GetInstanceID());
        return event;
    }

    Ruvov::GameObject* gameObject = nullptr;
    MonoBehaviour* receiver = nullptr;
};
} // namespace

TEST_F(AnimationEventFiring, ArgumentIsChosenByTheParameterType)
{
    struct Case
    {
        const char* function;
        Calls calls;
        bool signatureError;
    };
    // An enum parameter gets the integer field, hence "enum:3". A parameter of an unsupported type
    // and a second parameter are signature errors, while a name that no behaviour has is passed
    // over without a call or a message.
    const Case cases[] = {
        {"Step", {"step"}, false},
        {"TakeFloat", {"float:1.500000"}, false},
        {"TakeInt", {"int:3"}, false},
        {"TakeString", {"string:left"}, false},
        {"TakeEnum", {"enum:3"}, false},
        {"TakeGameObject", {"gameObject"}, false},
        {"TakeVector3", {}, true},
        {"TakeTwo", {}, true},
        {"Missing", {}, false},
    };
    for (const Case& c : cases)
    {
        // Clearing here ties the counts below to the current case; TakeVector3 and TakeTwo would
        // otherwise leave their errors for the next one.
        console->Clear();
        AnimationEvent event = Event(c.function);
        FireEvent(event, nullptr, *receiver);
        EXPECT_EQ(Trace::Take(), c.calls) << c.function;
        const std::string error = std::string("Failed to call AnimationEvent ") + c.function +
                                  " of class EventReceiver.\nThe function must have either 0 or 1 parameters";
        EXPECT_EQ(ConsoleCount(error), c.signatureError ? 1u : 0u) << c.function << Console();
        if (!c.signatureError)
        {
            // The shorter text matches the error for whatever class or method it names, so a
            // wrongly reported "Missing" is caught too.
            EXPECT_EQ(ConsoleCount("Failed to call AnimationEvent"), 0u) << c.function;
        }
    }
    // TakeGameObject traces just its own name. Which object it was given shows here, by comparing
    // instance IDs.
    EXPECT_EQ(EventReceiver::receivedObjectID, gameObject->GetInstanceID());
}

TEST_F(AnimationEventFiring, EveryBehaviourWithTheMethodIsCalledInComponentOrder)
{
    Add<SecondReceiver>(gameObject);
    Add<EventReceiver>(gameObject);
    AnimationEvent event = Event("Step");
    // The event is aimed at the first receiver but goes to all three behaviours on its object. The
    // two of the same class are called separately, with the second class between them as it was
    // added.
    FireEvent(event, nullptr, *receiver);
    EXPECT_EQ(Trace::Take(), (Calls{"step", "second", "step"}));
}

TEST_F(AnimationEventFiring, AWrongSignatureSkipsOnlyThatBehaviour)
{
    Add<SecondReceiver>(gameObject);
    AnimationEvent event = Event("TakeVector3");
    // Both classes have a method of this name. The one in EventReceiver cannot take an event
    // argument and is reported once; the walk then goes on to SecondReceiver, whose method is
    // called.
    FireEvent(event, nullptr, *receiver);
    EXPECT_EQ(Trace::Take(), (Calls{"second:vector3"}));
    EXPECT_EQ(ConsoleCount("Failed to call AnimationEvent TakeVector3 of class EventReceiver."), 1u) << Console();
}

TEST_F(AnimationEventFiring, NothingFiresOnAnInactiveObject)
{
    // The object is deactivated while the behaviour itself is left as it was, so the object's
    // state alone is enough to stop the event.
    gameObject->Deactivate(kNormalDeactivate);
    AnimationEvent event = Event("Step");
    FireEvent(event, nullptr, *receiver);
    EXPECT_TRUE(Trace::Take().empty());
}

TEST_F(AnimationEventFiring, ReceivedEventIsDetachedOnceTheCallReturns)
{
    AnimationEvent event = Event("TakeEvent");
    // The script keeps the event object it was handed. That object refers to native data during
    // the call, here a local of this test, so the link has to be cut on return or the script would
    // hold a dangling pointer.
    FireEvent(event, nullptr, *receiver);
    EXPECT_EQ(Trace::Take(), (Calls{"event:attached"}));
    // Stops the test here on null, because the next checks read through the kept object.
    ASSERT_NE(EventReceiver::kept.Get(), nullptr);
    EXPECT_EQ(EventReceiver::kept->m_Ptr, nullptr);
    EXPECT_FALSE(EventReceiver::kept->m_OwnsData);
}

TEST_F(AnimationEventFiring, WalkReadsTheComponentListAgainAfterEachCall)
{
    // The first receiver adds a behaviour that the walk then reaches.
    Trace::onCall = [this](const std::string& call) {
        // The name check keeps this finite: if "second" also added a behaviour, the walk would
        // reach that one too and so add another without end.
        if (call == "step")
            Add<SecondReceiver>(gameObject);
    };
    AnimationEvent event = Event("Step");
    FireEvent(event, nullptr, *receiver);
    Trace::onCall = nullptr;
    EXPECT_EQ(Trace::Take(), (Calls{"step", "second"}));
}

TEST_F(AnimationEventFiring, AReceiverDestroyingItsObjectEndsTheWalkWithoutCrashing)
{
    Add<SecondReceiver>(gameObject);
    Trace::onCall = [this](const std::string& call) {
        if (call == "step")
            DestroyObjectHighLevel(gameObject);
    };
    AnimationEvent event = Event("Step");
    FireEvent(event, nullptr, *receiver);
    Trace::onCall = nullptr;
    // The trace is checked up to its first entry. Whether SecondReceiver is still called after the
    // destruction request is left open.
    const Calls calls = Trace::Take();
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(calls.front(), "step");
}

TEST_F(AnimationEventFiring, AReturnedEnumeratorRunsAsACoroutine)
{
    AnimationEvent event = Event("StepTwice");
    // The method runs to its first yield inside FireEvent, with the float field as argument. The
    // second part needs a frame, so it is missing from the first trace and appears after RunFrame.
    FireEvent(event, nullptr, *receiver);
    EXPECT_EQ(Trace::Take(), (Calls{"twice:1:1.500000"}));
    RunFrame();
    EXPECT_EQ(Trace::Take(), (Calls{"twice:2"}));
}

TEST_F(AnimationEventFiring, ClipFiresItsEventsBetweenTwoTimesAtTheReceiver)
{
    AnimationClip* clip = NewClip("walk");
    for (float time : {0.0f, 0.5f, 1.0f})
    {
        // The argument equals the event's time, so the trace names which of the three events
        // fired.
        AnimationEvent event = Event("TakeFloat");
        event.time = time;
        event.floatParameter = time;
        clip->GetEvents().push_back(event);
    }
    // A start later than the end means the position wrapped: from 0.75 to the clip's end passes
    // 1.0, then from the beginning to 0.25 passes 0.0. The event at 0.5 lies in neither part.
    clip->FireEventsBetween(0.75f, 0.25f, *receiver);
    EXPECT_EQ(Trace::Take(), (Calls{"float:1.000000", "float:0.000000"}));
    // The event at 0.5 sits exactly on the end of the span and fires, so the end is inclusive.
    clip->FireEventsBetween(0.25f, 0.5f, *receiver);
    EXPECT_EQ(Trace::Take(), (Calls{"float:0.500000"}));
}

namespace
{
class EventWalkDestruction : public LegacyAnimationTest
{
protected:
    void TearDown() override
    {
        // The hook captures locals of the test by reference, so it must not outlive the test body.
        Trace::onCall = nullptr;
        LegacyAnimationTest::TearDown();
    }
};
} // namespace

// A receiver that destroys the clip, the animation component or its game
// object at the first of three events. The clip goes at once: nothing
// touches its records again and no more of its events fire. The component
// and the game object are refused (immediate destruction waits while an event
// runs), so every event fires. Under the address sanitizer a write into a
// freed record shows.
TEST_F(EventWalkDestruction, AReceiverDestroyingWhatTheWalkStandsOnEndsItCleanly)
{
    enum Target { kClip, kAnimation, kGameObject };
    struct Case
    {
        const char* what;
        Target target;
        bool legacyWalk; // else the clip's own walk, as the animator runs it
        Calls expected;
    };
    // Three events, each reaching both behaviours in component order. When the clip is destroyed,
    // just the first "step" remains: not even SecondReceiver gets the event that was being
    // delivered.
    const Calls all = {"step", "second", "step", "second", "step", "second"};
    const Case cases[] = {
        {"clip, legacy walk", kClip, true, {"step"}},
        {"clip, clip walk", kClip, false, {"step"}},
        {"animation, legacy walk", kAnimation, true, all},
        {"animation, clip walk", kAnimation, false, all},
        {"game object, legacy walk", kGameObject, true, all},
        {"game object, clip walk", kGameObject, false, all},
    };
    double start = 0.0; // each case plays from a later time
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        start += 10.0;
        // The clock is set before Play, so the update half a second later covers the events at
        // 0.1, 0.2 and 0.3.
        GetTimeManager().SetTime(start);
        Ruvov::GameObject* dancer = MakeGameObject("dancer");
        Add<EventReceiver>(dancer);
        Add<SecondReceiver>(dancer);
        AnimationClip* clip = MakeClip("dance");
        for (float time : {0.1f, 0.2f, 0.3f})
            AddEvent(*clip, time, "Step");
        Animation* animation = AddAnimation(*dancer, {clip});
        ASSERT_TRUE(animation->Play("dance", Animation::kStopSameLayer));
        Object* doomed = c.target == kClip ? static_cast<Object*>(clip)
                         : c.target == kAnimation ? static_cast<Object*>(animation)
                                                  : static_cast<Object*>(dancer);
        const int doomedID = doomed->GetInstanceID();
        // The doomed object is freed by the walk: only IDs are asked for after it.
        const int dancerID = dancer->GetInstanceID();
        const int clipID = clip->GetInstanceID();
        bool destroyedOnce = false;
        Trace::onCall = [&](const std::string& call) {
            if (call == "step" && !destroyedOnce)
            {
                // Set before the destruction, so later "step" calls don't try again. In the
                // refused cases this keeps the console at exactly one message.
                destroyedOnce = true;
                if (Object* object = Object::IDToPointer(doomedID))
                    DestroyObjectHighLevel(object);
            }
        };
        Trace::Take();
        // The clip's own walk also reports through its return value whether the clip survived:
        // false for kClip, true for the other targets.
        if (c.legacyWalk)
        {
            GetTimeManager().SetTime(start + 0.5);
            animation->UpdateStates(start + 0.5);
        }
        else
            EXPECT_EQ(clip->FireEventsBetween(0.0f, 0.5f, *animation), c.target != kClip);
        Trace::onCall = nullptr;
        EXPECT_EQ(Trace::Take(), c.expected);
        EXPECT_EQ(Object::IDToPointer(doomedID) == nullptr, c.target == kClip);
        if (c.target != kClip)
        {
            EXPECT_EQ(ConsoleCount("immediately is not permitted during physics trigger/contact, animation event callbacks"), 1u);
        }
        console->Clear();
        // No event is running any more, so the destruction refused above goes through now. The
        // lookups by ID skip a clip that is already gone.
        if (Object* left = Object::IDToPointer(dancerID))
            DestroyObjectHighLevel(left);
        if (Object* left = Object::IDToPointer(clipID))
            DestroyObjectHighLevel(left);
    }
}
