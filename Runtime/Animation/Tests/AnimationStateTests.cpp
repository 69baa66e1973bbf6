// One playback state on its own: wrapping the clock into the clip's range,
// the automatic stop, fades, and the events its position passes, including
// receivers that change the state while they are called.
#include "Runtime/Animation/AnimationState.h"
#include "Runtime/Animation/Testing/LegacyAnimationTest.h"
#include "Runtime/Core/Lifecycle/Destroy.h"
#include "Runtime/Mono/ScriptingObjectWrapper.h"
#include "Platform/ScriptRuntime/ClassOf.h"
#include "Platform/ScriptRuntime/Object.h"
#include "ScriptAPI/Core/Object.h"

#include <cstring>
#include <memory>

using namespace animation_testing;
using MonoCallsTests::Calls;
using MonoCallsTests::Trace;

namespace
{
// Drives a playback state by hand, without adding it to the animation component. That component is
// passed to each update as the place where events fire, and the receiver beside it on the hero
// records them. A test builds a clip, starts a state on it, moves it with absolute times and then
// compares trace, position and weight.
class StateTest : public LegacyAnimationTest
{
protected:
    void SetUp() override
    {
        LegacyAnimationTest::SetUp();
        Add<EventReceiver>(hero);
        animation = AddAnimation(*hero, {});
        Trace::Take();
    }

    // A clip over [start, stop] with events that trace their float parameter.
    AnimationClip* Clip(float start, float stop, std::initializer_list<float> events = {})
    {
        AnimationClip* clip = MakeClip("walk");
        // The first and last key span the clip's range, which the wrapping and stopping tests
        // depend on.
        AddPositionCurve(*clip, "", {{start, Vector3f(0, 0, 0)}, {stop, Vector3f(1, 0, 0)}});
        for (float time : events)
            AddEvent(*clip, time, "TakeFloat", time);
        return clip;
    }

    // Starts an enabled state whose last update counts as time 0, so a first update at 0.2
    // advances it by 0.2. A start position is set just when it differs from 0; otherwise the state
    // keeps the condition Init left it in.
    std::unique_ptr<AnimationState> Playing(AnimationClip* clip, int wrapMode, double time = 0.0)
    {
        auto state = std::make_unique<AnimationState>();
        state->Init("walk", clip, 0.0, wrapMode, false);
        state->SetEnabled(true);
        if (time != 0.0)
            state->SetTime(time);
        return state;
    }

    // std::to_string prints six decimals, the form the script traces: 0.95 becomes
    // "float:0.950000".
    static std::string Fired(float time) { return "float:" + std::to_string(time); }

    Animation* animation = nullptr;
};
} // namespace

TEST_F(StateTest, EachWrapModeFoldsTheClockIntoTheRange)
{
    struct Case
    {
        int mode;
        float time;
        float wrapped;
    };
    // The range is 1 to 3, so its length is 2. Loop maps 3.5 to 1.5 and, from below, 0.5 to 2.5.
    // Ping-pong repeats after 4: 3.5 is half a second past the turn and gives 2.5, and 5.5 is half
    // a second into the next round and gives 1.5. Default and the unknown mode 3 leave the time as
    // it is.
    const Case cases[] = {
        {kWrapModeOnce, 0.5f, 1.0f},        {kWrapModeOnce, 3.5f, 3.0f},         {kWrapModeOnce, 2.0f, 2.0f},
        {kWrapModeClampForever, 3.5f, 3.0f}, {kWrapModeLoop, 3.5f, 1.5f},        {kWrapModeLoop, 0.5f, 2.5f},
        {kWrapModeLoop, 3.0f, 1.0f},        {kWrapModePingPong, 3.5f, 2.5f},     {kWrapModePingPong, 5.5f, 1.5f},
        {kWrapModePingPong, 0.5f, 1.5f},    {kWrapModeDefault, 3.5f, 3.5f},      {3, 3.5f, 3.5f},
    };
    AnimationClip* clip = Clip(1.0f, 3.0f);
    for (const Case& c : cases)
    {
        AnimationState state;
        state.Init("walk", clip, 0.0, c.mode, false);
        EXPECT_FLOAT_EQ(state.WrapTime(c.time), c.wrapped) << "mode " << c.mode << " at " << c.time;
    }
}

TEST_F(StateTest, AOnceStateStopsInTheUpdateInWhichItPassesTheEndOfItsRangeInEitherDirection)
{
    for (const float speed : {1.0f, -1.0f})
    {
        // Backward play starts at the end of the range. At 0.6 the positions are 0.6 and 0.4, both
        // inside; at 1.1 they are 1.1 and -0.1, each past its end.
        auto state = Playing(Clip(0.0f, 1.0f), kWrapModeOnce, speed > 0 ? 0.0 : 1.0);
        state->SetSpeed(speed);
        state->SetWeightImmediate(1.0f, false);
        EXPECT_FALSE(state->UpdateAnimationState(0.6, *animation)) << speed;
        EXPECT_TRUE(state->IsEnabled());
        // True tells the caller that the state stopped in this update. By then its time and weight
        // are already reset to 0, so the final pose can't be read from them.
        EXPECT_TRUE(state->UpdateAnimationState(1.1, *animation)) << speed;
        EXPECT_FALSE(state->IsEnabled());
        EXPECT_EQ(state->GetTime(), 0.0);
        EXPECT_EQ(state->GetWeight(), 0.0f);
        // The pose it stopped at is kept for one more sample.
        state->SwapInStoppedPose();
        EXPECT_FLOAT_EQ(state->GetWrappedTime(), speed > 0 ? 1.0f : 0.0f);
        EXPECT_FLOAT_EQ(state->GetWeight(), AnimationState::kStoppedPoseWeight);
        state->SwapOutStoppedPose();
        EXPECT_FALSE(state->IsEnabled());
    }
}

TEST_F(StateTest, FadesMoveTheWeightOverTheirLengthAndVeryShortOnesWithinOneUpdate)
{
    auto state = Playing(Clip(0.0f, 10.0f), kWrapModeLoop);
    state->SetWeightTarget(1.0f, 0.5f, false);
    // Speed is weight change per second: 1 over 0.5 s gives 2. A quarter second then adds 0.5, and
    // the update at 0.55 would reach 1.1 but is held at the target.
    EXPECT_FLOAT_EQ(state->GetFadeSpeed(), 2.0f);
    EXPECT_FALSE(state->UpdateAnimationState(0.25, *animation));
    EXPECT_FLOAT_EQ(state->GetWeight(), 0.5f);
    EXPECT_TRUE(state->IsFading());
    state->UpdateAnimationState(0.55, *animation);
    EXPECT_EQ(state->GetWeight(), 1.0f);
    EXPECT_FALSE(state->IsFading());

    // Dividing by 0.0005 would give 2000. So short a fade gets a fixed, much higher speed instead,
    // which covers the full weight in one update.
    state->SetWeightTarget(0.0f, 0.0005f, false);
    EXPECT_FLOAT_EQ(state->GetFadeSpeed(), -100000.0f);
    state->SetWeightTarget(0.0f, 0.5f, false);
    EXPECT_FLOAT_EQ(state->GetFadeSpeed(), -100000.0f); // the faster fade toward the same target stays
    state->SetWeightImmediate(0.0f, false);
    state->SetWeightTarget(0.0f, 0.5f, false);
    // The weight already equals the target, so there is no distance to divide by the length; the
    // fixed speed is used, with a positive sign.
    EXPECT_FLOAT_EQ(state->GetFadeSpeed(), 100000.0f);

    // A paused clock still fades, and a fade that stops the state stops it.
    state->SetSpeed(0.0f);
    state->SetWeightImmediate(1.0f, false);
    state->SetWeightTarget(0.0f, 0.5f, true);
    // The last update was at 0.55. The 0.25 s since then take off 0.5 at speed -2, and the update
    // at 1.1 brings the weight to 0 and ends the state.
    EXPECT_FALSE(state->UpdateAnimationState(0.8, *animation));
    EXPECT_FLOAT_EQ(state->GetWeight(), 0.5f);
    EXPECT_TRUE(state->UpdateAnimationState(1.1, *animation));
    EXPECT_FALSE(state->IsEnabled());
}

TEST_F(StateTest, ALoopThatWrapsFiresTheRestOfTheLapThenTheStartOfTheNext)
{
    auto state = Playing(Clip(0.0f, 1.0f, {0.0f, 0.05f, 0.5f, 0.95f, 1.0f}), kWrapModeLoop, 0.9);
    // The position goes from 0.9 through the end to 0.1. Events at 1.0 and 0.0 are both passed,
    // although Loop folds the two times onto the same point.
    state->UpdateAnimationState(0.2, *animation);
    EXPECT_EQ(Trace::Take(), (Calls{Fired(0.95f), Fired(1.0f), Fired(0.0f), Fired(0.05f)}));
    EXPECT_NEAR(state->GetWrappedTime(), 0.1f, 1e-6f);
    // Moves from 0.1 to 0.5, and the event on the end of the step fires.
    state->UpdateAnimationState(0.6, *animation);
    EXPECT_EQ(Trace::Take(), (Calls{Fired(0.5f)}));
}

TEST_F(StateTest, APingPongBounceFiresAnEventAtTheTurningPointOnce)
{
    auto state = Playing(Clip(0.0f, 1.0f, {0.5f, 1.0f}), kWrapModePingPong, 0.8);
    // 0.8 plus 0.4 is 1.2, folded back to 0.8. The path touches 1.0 on the way up and on the way
    // down, yet the event fires once.
    state->UpdateAnimationState(0.4, *animation);
    EXPECT_EQ(Trace::Take(), (Calls{Fired(1.0f)}));
    EXPECT_NEAR(state->GetWrappedTime(), 0.8f, 1e-6f);
    // The position now runs backward from 0.8 to 0.4 and passes 0.5 from above.
    state->UpdateAnimationState(0.8, *animation);
    EXPECT_EQ(Trace::Take(), (Calls{Fired(0.5f)}));
    EXPECT_NEAR(state->GetWrappedTime(), 0.4f, 1e-6f);
}

TEST_F(StateTest, AReceiverThatStopsTheClockPausesItOnItsEventWhichDoesNotFireAgainOnResume)
{
    auto state = Playing(Clip(0.0f, 2.0f, {0.5f, 0.7f}), kWrapModeOnce);
    AnimationState* playing = state.get();
    Trace::onCall = [playing](const std::string& call) {
        if (call == Fired(0.5f))
            playing->SetSpeed(0.0f);
    };
    // The step aims for 0.8 but ends at 0.5, where the receiver set the speed to 0. The event at
    // 0.7 is not reached, and the time is put back to that of the event.
    state->UpdateAnimationState(0.8, *animation);
    EXPECT_EQ(Trace::Take(), (Calls{Fired(0.5f)}));
    EXPECT_EQ(state->GetCursorCondition(), AnimationState::kCursorPaused);
    EXPECT_FLOAT_EQ(state->GetWrappedTime(), 0.5f);
    EXPECT_DOUBLE_EQ(state->GetTime(), 0.5);
    state->UpdateAnimationState(1.0, *animation);
    EXPECT_EQ(Trace::Take(), Calls{});

    Trace::onCall = nullptr;
    state->SetSpeed(1.0f);
    // Counts the 0.3 s since the update at 1.0, so the time spent paused is not made up: 0.5
    // becomes 0.8. The search starts behind the event at 0.5.
    state->UpdateAnimationState(1.3, *animation);
    EXPECT_EQ(Trace::Take(), (Calls{Fired(0.7f)}));
    EXPECT_NEAR(state->GetWrappedTime(), 0.8f, 1e-6f);
}

TEST_F(StateTest, AReceiverThatSetsTheTimeEndsThePassAndTheNextUpdateSearchesFromThere)
{
    auto state = Playing(Clip(0.0f, 1.0f, {0.2f, 0.4f}), kWrapModeLoop);
    AnimationState* playing = state.get();
    Trace::onCall = [playing](const std::string& call) {
        if (call == Fired(0.2f))
            playing->SetTime(0.1);
    };
    // The receiver's jump to 0.1 wins over the 0.5 this update was heading for, and 0.4 is
    // dropped.
    state->UpdateAnimationState(0.5, *animation);
    EXPECT_EQ(Trace::Take(), (Calls{Fired(0.2f)}));
    EXPECT_FLOAT_EQ(state->GetWrappedTime(), 0.1f);
    Trace::onCall = nullptr;
    // 0.15 s on from 0.1 gives 0.25, so 0.2 is passed a second time. The hook is gone by now, or
    // it would jump back again.
    state->UpdateAnimationState(0.65, *animation);
    EXPECT_EQ(Trace::Take(), (Calls{Fired(0.2f)}));
}

TEST_F(StateTest, AnUnknownWrapModeIsReportedInEveryUpdateThatMovesTheClockAndPlaysOn)
{
    auto state = Playing(Clip(0.0f, 1.0f, {0.5f}), 3);
    state->UpdateAnimationState(0.6, *animation);
    // The same time again is a step of zero and reports nothing, which leaves two messages from
    // three updates.
    state->UpdateAnimationState(0.6, *animation);
    state->UpdateAnimationState(1.5, *animation);
    EXPECT_EQ(ConsoleCount("Unknown wrapMode"), 2u) << Console();
    EXPECT_EQ(Trace::Take(), Calls{});
    EXPECT_TRUE(state->IsEnabled());
    EXPECT_FLOAT_EQ(state->GetWrappedTime(), 1.5f);
}

TEST_F(StateTest, AStateWhoseClipIsDestroyedKeepsItsRangeAndFiresNothing)
{
    AnimationClip* clip = Clip(0.0f, 2.0f, {0.5f});
    auto state = Playing(clip, kWrapModeLoop);
    DestroyObjectHighLevel(clip);
    EXPECT_EQ(state->GetClip(), nullptr);
    // The range is held by the state itself, so wrapping still works without the clip. The update
    // to 1.0 passes where the event at 0.5 was, and nothing fires.
    EXPECT_EQ(state->GetRange(), std::make_pair(0.0f, 2.0f));
    EXPECT_NE(state->GetDirtyMask() & AnimationState::kDirtyClip, 0u);
    state->UpdateAnimationState(1.0, *animation);
    EXPECT_EQ(Trace::Take(), Calls{});
    EXPECT_FLOAT_EQ(state->GetWrappedTime(), 1.0f);
}

TEST_F(StateTest, DestroyingAStateDetachesItsScriptObject)
{
    auto state = std::make_unique<AnimationState>();
    state->Init("walk", Clip(0.0f, 1.0f), 0.0, kWrapModeLoop, false);
    ScriptingObjectRef wrapper(GetOrCreateRecordWrapper(state->GetWrapperHandleWord(), ScriptRuntime::ClassOf<DivivUvozev::Object>()));
    ASSERT_NE(wrapper.Get(), nullptr);
    void* record = nullptr;
    // The native pointer sits directly behind the script object's header. It holds the address of
    // the state's handle word, which lies inside the state and is gone with it.
    std::memcpy(&record, reinterpret_cast<unsigned char*>(wrapper.Get()) + ScriptRuntime::kObjectHeaderSize, sizeof record);
    EXPECT_EQ(record, &state->GetWrapperHandleWord());
    // The script object is still referenced here and outlives the state, so the state has to clear
    // that pointer as it goes.
    state.reset();
    std::memcpy(&record, reinterpret_cast<unsigned char*>(wrapper.Get()) + ScriptRuntime::kObjectHeaderSize, sizeof record);
    EXPECT_EQ(record, nullptr);
}
