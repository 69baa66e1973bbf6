// The tween layer: eases, timing, loops, handles and bound objects, stepped
// by hand for exact times, and in the player loop for time scale 0.
#include <cmath>

#include <gtest/gtest.h>

#include "Game/Kit/Testing/KitPlayerTest.h"
#include "Game/Tween/Tween.h"
#include "Game/Tween/TweenRunner.h"
#include "Platform/ScriptRuntime/Boxed.h"
#include "Platform/ScriptRuntime/Runtime.h"
#include "ScriptAPI/Core/Time.h"
#include "ScriptAPI/Core/Transform.h"
#include "ScriptAPI/Core/RectTransform.h"
#include "ScriptAPI/UI/Core/Text.h"
#include "Platform/ScriptRuntime/Testing/RaisedException.h"

namespace
{
using DivivUvozev::GameObject;
using DivivUvozev::Vector3;

// One point on an ease curve: the progress t put in and the eased progress expected out.
struct EaseCase
{
    TweenEase ease;
    float t, eased;
};

class TweenEaseCurve : public testing::TestWithParam<EaseCase>
{
};

TEST_P(TweenEaseCurve, MapsProgressToEasedProgress)
{
    EXPECT_NEAR(EvaluateTweenEase(GetParam().ease, GetParam().t), GetParam().eased, 1e-6f);
}

// Both ends and the middle pin each in-out curve, and the quarter points tell the shapes apart.
// Sine at 0.25 gives (1 - cos(pi/4)) / 2 = 0.1464. Quad gives 2 * 0.25 * 0.25 = 0.125 at 0.25 and,
// mirrored, 1 - 0.125 = 0.875 at 0.75.
INSTANTIATE_TEST_SUITE_P(Cases, TweenEaseCurve,
                         testing::Values(EaseCase{TweenEase::Linear, 0, 0}, EaseCase{TweenEase::Linear, 0.3f, 0.3f},
                                         EaseCase{TweenEase::Linear, 1, 1}, EaseCase{TweenEase::SineInOut, 0, 0},
                                         EaseCase{TweenEase::SineInOut, 0.25f, 0.14644661f},
                                         EaseCase{TweenEase::SineInOut, 0.5f, 0.5f},
                                         EaseCase{TweenEase::SineInOut, 1, 1}, EaseCase{TweenEase::QuadInOut, 0, 0},
                                         EaseCase{TweenEase::QuadInOut, 0.25f, 0.125f},
                                         EaseCase{TweenEase::QuadInOut, 0.5f, 0.5f},
                                         EaseCase{TweenEase::QuadInOut, 0.75f, 0.875f},
                                         EaseCase{TweenEase::QuadInOut, 1, 1}));

// Hears completions (with their argument) and values; can misbehave on request.
class TweenListener : public System::Object
{
public:
    // Static, so the tests can read the results without going through a listener. They outlive
    // each test for the same reason, and SetUp has to empty them.
    static inline std::vector<Ref<System::Object>> completed;
    static inline std::vector<float> values;

    void Done(Ref<System::Object> argument) { completed.push_back(argument); }
    void OnValue(float value) { values.push_back(value); }
    // Destroys the object at once, while the runner is still inside the step that made this call.
    void DestroyArgument(Ref<System::Object> argument)
    {
        completed.push_back(argument);
        DivivUvozev::Object::DestroyImmediate(DivivUvozev::As<GameObject>(argument));
    }
    // Starts a tween from inside a completion call, so the runner's collection grows during its
    // own step.
    void StartAnother(Ref<System::Object> argument)
    {
        completed.push_back(argument);
        Tween::Move(DivivUvozev::As<GameObject>(argument), {0, 0, 0}, 1);
    }
    void Raise(Ref<System::Object>) { ScriptRuntime::Raise<System::InvalidOperationException>("tween listener broke"); }
};

// Gives each test one object, one listener and empty result lists. Tests move time with Step,
// which goes straight to the runner and bypasses the frame loop, so the expected positions can be
// worked out exactly.
class TweenTest : public KitPlayerTest
{
protected:
    void SetUp() override
    {
        KitPlayerTest::SetUp();
        // The first class's shell, kept by the runtime's state, says whether this ran.
        if (!ScriptRuntime::ClassOf<TweenListener>()->registered)
        {
            // Script delegates need the listener's methods known to the runtime, so a method used
            // through Call must also be listed here.
            ScriptRuntime::ClassBuilder<TweenListener>(ScriptRuntime::CreateImage("GameKitTests.dll"))
                .Name("KitTests", "TweenListener")
                .Method<&TweenListener::Done>("Done")
                .Method<&TweenListener::OnValue>("OnValue")
                .Method<&TweenListener::DestroyArgument>("DestroyArgument")
                .Method<&TweenListener::StartAnother>("StartAnother")
                .Method<&TweenListener::Raise>("Raise");
        }
        TweenListener::completed.clear();
        TweenListener::values.clear();
        m_Object = GameObject::New(System::String::New("Moved"));
        m_Listener = MakeRef<TweenListener>();
    }

    void TearDown() override
    {
        // The recorded arguments, the object and the listener are script references, so they are
        // let go before the base class takes the player down.
        TweenListener::completed.clear();
        m_Object = nullptr;
        m_Listener = nullptr;
        KitPlayerTest::TearDown();
    }

    template <void (TweenListener::*Method)(Ref<System::Object>)>
    Ref<TweenRecord::CompleteCall> Call()
    {
        // Binds the chosen listener method to this test's listener as a completion delegate.
        return TweenRecord::CompleteCall::New<Method>(m_Listener);
    }
    static void Step(float seconds) { TweenRunner::Get().Step(seconds); }
    Vector3 Position() { return m_Object->transform()->position(); }
    Vector3 Scale() { return m_Object->transform()->localScale(); }

    Ref<GameObject> m_Object;
    Ref<TweenListener> m_Listener;  // made in the booted player's runtime
};

TEST_F(TweenTest, AMoveReachesItsTargetOnTimeAndCallsOnceWithItsArgument)
{
    const Ref<System::Object> argument = ScriptRuntime::Box(7);
    // The boxed 7 is later compared by address, which shows that the very same object is handed
    // over and not an equal copy.
    Ref<TweenHandle> handle = Tween::Move(m_Object, {100, 0, 0}, 1)->SetOnComplete(Call<&TweenListener::Done>(), argument);
    for (float x : {25.0f, 50.0f, 75.0f})
    {
        Step(0.25f);
        EXPECT_FLOAT_EQ(Position().x, x);
        EXPECT_TRUE(TweenListener::completed.empty());
    }
    // The time reaches 0.75 + 0.3 = 1.05 s. The move must stop at 100 and not run on to 105.
    Step(0.3f);
    EXPECT_FLOAT_EQ(Position().x, 100);
    ASSERT_EQ(TweenListener::completed.size(), 1u);
    EXPECT_EQ(TweenListener::completed[0].Get(), argument.Get());
    EXPECT_FALSE(handle->isRunning());
    // One more step after the end shows that the finished tween is gone and does not call again.
    Step(1);
    EXPECT_EQ(TweenListener::completed.size(), 1u);
    EXPECT_EQ(Tween::runningCount(), 0);
}

TEST_F(TweenTest, ADelayedTweenStartsFromWhereTheObjectStandsWhenTheDelayEnds)
{
    Tween::MoveY(m_Object, 40, 1)->SetDelay(0.5f);
    Step(0.25f);
    EXPECT_FLOAT_EQ(Position().y, 0);
    // Moving the object during the delay tells a start value read at the delay's end (20) from one
    // read when the tween was made (0). Half-way from 20 to 40 is then 30.
    m_Object->transform()->set_position({5, 20, 0});
    Step(0.25f);  // the delay ends: no time is left for motion
    EXPECT_FLOAT_EQ(Position().y, 20);
    Step(0.5f);
    EXPECT_FLOAT_EQ(Position().y, 30);
    EXPECT_FLOAT_EQ(Position().x, 5);  // MoveY keeps x
}

TEST_F(TweenTest, APingPongRunsThereAndBackItsCountAndEndsWhereItBegan)
{
    // A count of 2 means two round trips, so four legs of 0.2 s ending at 1.2, 1, 1.2 and 1. The
    // completion call belongs to the last leg only, hence the empty check after the first three.
    Tween::Scale(m_Object, {1.2f, 1.2f, 0}, 0.2f)->SetPingPong(2)->SetOnComplete(Call<&TweenListener::Done>(), nullptr);
    const float expected[] = {1.2f, 1, 1.2f};
    for (float scale : expected)
    {
        Step(0.2f);
        EXPECT_NEAR(Scale().x, scale, 1e-5f);
        EXPECT_TRUE(TweenListener::completed.empty());
    }
    Step(0.2f);
    EXPECT_NEAR(Scale().x, 1, 1e-5f);
    // The target's z is 0, so this shows that an axis with a different range also comes back to
    // its start.
    EXPECT_NEAR(Scale().z, 1, 1e-5f);
    EXPECT_EQ(TweenListener::completed.size(), 1u);
}

TEST_F(TweenTest, AnEndlessPingPongRunsUntilCancelledAndACancelMakesNoCall)
{
    Ref<TweenHandle> handle =
        Tween::MoveX(m_Object, 10, 0.5f)->SetPingPongForever()->SetOnComplete(Call<&TweenListener::Done>(), nullptr);
    // 41 steps make 10.25 s, which is 20 full legs of 0.5 s and half of another. After an even
    // number of legs the tween is on its way out, so x is 5.
    for (int i = 0; i < 41; ++i)
        Step(0.25f);
    EXPECT_TRUE(handle->isRunning());
    EXPECT_FLOAT_EQ(Position().x, 5);
    handle->Cancel();
    Step(0.25f);
    // A cancel leaves the object where it stands: it neither jumps to the target nor returns to
    // the start.
    EXPECT_FLOAT_EQ(Position().x, 5);
    EXPECT_TRUE(TweenListener::completed.empty());
}

TEST_F(TweenTest, APausedTweenHoldsAndResumesWhereItWas)
{
    Ref<TweenHandle> handle = Tween::Move(m_Object, {0, 100, 0}, 1);
    Step(0.5f);
    handle->Pause();
    // Far longer than the whole tween, so if paused time counted, the move would be over. After
    // the resume, 0.25 s more takes it from 50 to 75.
    Step(5);
    EXPECT_FLOAT_EQ(Position().y, 50);
    handle->Resume();
    Step(0.25f);
    EXPECT_FLOAT_EQ(Position().y, 75);
}

TEST_F(TweenTest, ZeroDurationsEndAtTheFirstStepAndNegativeLoopCountsCountAsOne)
{
    Tween::Move(m_Object, {3, 4, 0}, 0)->SetOnComplete(Call<&TweenListener::Done>(), nullptr);
    // Even a step of no time completes a tween of zero duration; the position and the call both
    // arrive in it.
    Step(0);
    EXPECT_FLOAT_EQ(Position().x, 3);
    EXPECT_EQ(TweenListener::completed.size(), 1u);

    Ref<GameObject> other = GameObject::New(System::String::New("Other"));
    // A count of -3 behaves as 1: out to 10 in the first second, back to 0 in the second, then the
    // call.
    Tween::MoveX(other, 10, 1)->SetPingPong(-3)->SetOnComplete(Call<&TweenListener::Done>(), nullptr);
    Step(1);
    EXPECT_FLOAT_EQ(other->transform()->position().x, 10);
    Step(1);
    EXPECT_FLOAT_EQ(other->transform()->position().x, 0);
    EXPECT_EQ(TweenListener::completed.size(), 2u);
}

TEST_F(TweenTest, UnderAMovedParentMoveYStopsOnWorldYAndMoveLocalYOnLocalY)
{
    Ref<GameObject> parent = GameObject::New(System::String::New("Parent"));
    parent->transform()->set_position({0, 250, 0});
    Ref<GameObject> other = GameObject::New(System::String::New("Other"));
    for (const Ref<GameObject>& child : {m_Object, other})
    {
        // The false keeps the child's local values, so the local position set next is relative to
        // the parent at y 250.
        child->transform()->SetParent(parent->transform(), false);
        child->transform()->set_localPosition({7, -1300, 3});
    }
    Tween::MoveLocalY(m_Object, -600, 1)->SetEase(TweenEase::QuadInOut);
    Tween::MoveY(other, -600, 1);
    Step(0.5f);
    // The local slide covers -1300 to -600. The quad curve gives exactly 0.5 at half time, hence
    // -950.
    EXPECT_FLOAT_EQ(m_Object->transform()->localPosition().y, -950);  // half-way on the eased curve
    Step(0.5f);
    const Vector3 local = m_Object->transform()->localPosition();
    EXPECT_FLOAT_EQ(local.y, -600);
    EXPECT_FLOAT_EQ(local.x, 7);
    EXPECT_FLOAT_EQ(local.z, 3);
    EXPECT_FLOAT_EQ(other->transform()->position().y, -600);
    // A world y of -600 under a parent at 250 is a local y of -850, which tells the two kinds of
    // move apart.
    EXPECT_FLOAT_EQ(other->transform()->localPosition().y, -850);
}

TEST_F(TweenTest, ALocalSlideWhoseParentIsDestroyedMidwayEndsWithoutItsCall)
{
    Ref<GameObject> parent = GameObject::New(System::String::New("Overlay"));
    m_Object->transform()->SetParent(parent->transform(), false);
    Tween::MoveLocalY(m_Object, -600, 0.75f)->SetOnComplete(Call<&TweenListener::Done>(), nullptr);
    Step(0.25f);
    DivivUvozev::Object::DestroyImmediate(parent);
    // A reference to a destroyed object tests false although the reference itself was not cleared.
    // The child is destroyed along with its parent.
    EXPECT_FALSE(m_Object) << "the button went with its overlay";
    Step(1);
    EXPECT_TRUE(TweenListener::completed.empty());
    EXPECT_EQ(Tween::runningCount(), 0);
}

TEST_F(TweenTest, TweensOfADestroyedObjectEndWithoutTheirCall)
{
    Tween::Move(m_Object, {100, 0, 0}, 1)->SetOnComplete(Call<&TweenListener::Done>(), nullptr);
    // A motion and a plain delayed call are both bound to the object, as each must drop its call
    // when the owner goes.
    Tween::DelayedCall(m_Object, 0.5f, Call<&TweenListener::Done>(), nullptr);
    Step(0.25f);
    DivivUvozev::Object::DestroyImmediate(m_Object);
    Step(1);
    EXPECT_TRUE(TweenListener::completed.empty());
    EXPECT_EQ(Tween::runningCount(), 0);
}

TEST_F(TweenTest, CallbacksMayDestroyTheirObjectOrStartTweensThatWaitForTheNextStep)
{
    Ref<GameObject> other = GameObject::New(System::String::New("Other"));
    Tween::MoveX(m_Object, 10, 0.5f)->SetOnComplete(Call<&TweenListener::DestroyArgument>(), m_Object);
    Tween::MoveX(m_Object, 20, 1.0f);  // bound to the object the first call destroys
    // Ends in the same step as the first tween, after that one's callback has destroyed m_Object.
    // It must still complete.
    Tween::MoveX(other, 50, 0.5f)->SetOnComplete(Call<&TweenListener::StartAnother>(), other);
    Step(0.5f);
    EXPECT_EQ(TweenListener::completed.size(), 2u);
    EXPECT_FALSE(m_Object);
    EXPECT_FLOAT_EQ(other->transform()->position().x, 50);  // the new tween has not stepped
    // Three tweens went in: one finished, one lost its object, and one finished and started a
    // replacement. Only the replacement is left.
    EXPECT_EQ(Tween::runningCount(), 1);
    Step(0.5f);
    // The replacement goes from 50 to 0 in one second and gets its first time in this step, so it
    // is half-way at 25.
    EXPECT_FLOAT_EQ(other->transform()->position().x, 25);
}

TEST_F(TweenTest, CancellingAnObjectEndsEveryTweenBoundToItOnly)
{
    Ref<GameObject> other = GameObject::New(System::String::New("Other"));
    Tween::MoveX(m_Object, 10, 1);
    Tween::Scale(m_Object, {2, 2, 2}, 1);
    Tween::MoveX(other, 10, 1);
    Tween::Cancel(m_Object);
    Step(0.5f);
    // The cancelled tweens never stepped, so position and scale keep their first values while the
    // other object's tween goes on to 5.
    EXPECT_FLOAT_EQ(Position().x, 0);
    EXPECT_FLOAT_EQ(Scale().x, 1);
    EXPECT_FLOAT_EQ(other->transform()->position().x, 5);
}

TEST_F(TweenTest, AValueTweenHandsEachStepsValueAndAFailingCallIsLoggedWithoutStoppingOthers)
{
    // No owner is given, so nothing but its duration ends this tween. Eased from 10 to 20, it
    // yields 11.25 at a quarter, 15 at half and 20 at the end.
    Tween::Value(nullptr, 10, 20, 1, TweenRecord::UpdateCall::New<&TweenListener::OnValue>(m_Listener))
        ->SetEase(TweenEase::QuadInOut);
    // Due in the same step as the Done call below and added before it, so a raised exception that
    // escaped the step would keep Done from being called.
    Tween::DelayedCall(nullptr, 0.25f, Call<&TweenListener::Raise>(), nullptr);
    Tween::DelayedCall(nullptr, 0.25f, Call<&TweenListener::Done>(), nullptr);
    Step(0.25f);
    Step(0.25f);
    Step(0.5f);
    EXPECT_EQ(TweenListener::values, (std::vector<float>{11.25f, 15, 20}));
    EXPECT_EQ(TweenListener::completed.size(), 1u);
    bool logged = false;
    // The exception must not vanish either: its text has to turn up among the logged messages.
    for (const std::string& message : Messages())
        logged = logged || message.find("tween listener broke") != std::string::npos;
    EXPECT_TRUE(logged);
}

TEST_F(TweenTest, AlphaTweensTheSpritesColourAlphaOnly)
{
    Ref<DivivUvozev::SpriteRenderer> sprite = m_Object->AddComponent<DivivUvozev::SpriteRenderer>();
    sprite->set_color({0.5f, 0.25f, 1, 1});
    Tween::Alpha(m_Object, 0, 0.4f);
    // A quarter of 0.4 s takes alpha from 1 to 0.75, and red keeps its 0.5.
    Step(0.1f);
    EXPECT_FLOAT_EQ(sprite->color().a, 0.75f);
    EXPECT_FLOAT_EQ(sprite->color().r, 0.5f);
    Tween::Colour(m_Object, {1, 1, 1, 1}, 0.3f);
    Step(0.3f);
    // Both tweens write alpha during this step, so the check reads green, which the alpha tween
    // leaves alone.
    EXPECT_FLOAT_EQ(sprite->color().g, 1);
}

TEST_F(TweenTest, AtTimeScaleZeroTheFrameLoopHoldsTweensUntilAskedToFinish)
{
    StepFrames(1);  // past the player's first frame, whose time step is its own
    Ref<TweenHandle> handle =
        Tween::Move(m_Object, {0, 0, 60}, 1)->SetOnComplete(Call<&TweenListener::Done>(), nullptr);
    DivivUvozev::Time::set_timeScale(0);
    // With the time scale at 0 these frames carry no game time, so the tween's clock stands still.
    StepFrames(30);
    EXPECT_FLOAT_EQ(Position().z, 0);
    // Finish needs no step: the target is applied and the completion call made before it returns,
    // even with game time stopped.
    handle->Finish();
    EXPECT_FLOAT_EQ(Position().z, 60);
    EXPECT_EQ(TweenListener::completed.size(), 1u);
    // Game time has to run again for the second half, which checks that the frame loop alone
    // drives tweens.
    DivivUvozev::Time::set_timeScale(1);

    Tween::Move(m_Object, {0, 0, 0}, 0.5f);
    // 29 frames are about 0.483 s, just short of the 0.5 s duration. Two more pass it with a frame
    // to spare, so rounding in the time steps cannot upset the check.
    StepFrames(29);  // 60 frames a second
    EXPECT_GT(Position().z, 0);
    StepFrames(2);
    EXPECT_FLOAT_EQ(Position().z, 0);
}

TEST_F(TweenTest, FinishingAPingPongEndsWhereItsLastLegWouldHave)
{
    // One round trip ends at its start, so Finish must give 0 and not the target of 10, whichever
    // leg it is called in. The first tween is finished on the way out, the second on the way back.
    Ref<TweenHandle> handle = Tween::MoveX(m_Object, 10, 1)->SetPingPong(1);
    Step(0.5f);
    handle->Finish();
    EXPECT_FLOAT_EQ(Position().x, 0);
    handle = Tween::MoveX(m_Object, 10, 1)->SetPingPong(1);
    Step(1.5f);  // on the way back
    handle->Finish();
    EXPECT_FLOAT_EQ(Position().x, 0);
    EXPECT_FALSE(handle->isRunning());
}
} // namespace

namespace
{
TEST_F(TweenTest, RectTransformsMoveByAnchoredPositionAndTextAlphaTakesTheFirstTextBelow)
{
    Ref<GameObject> panel = GameObject::New(System::String::New("Panel"));
    panel->AddComponent<DivivUvozev::RectTransform>();
    Ref<GameObject> label = GameObject::New(System::String::New("Label"));
    label->AddComponent<DivivUvozev::RectTransform>();
    label->transform()->SetParent(panel->transform());
    Ref<DivivUvozev::UI::Text> text = label->AddComponent<DivivUvozev::UI::Text>();
    text->set_color({1, 1, 1, 1});

    // Both tweens are given the panel, but the text sits on the label below it, so the alpha tween
    // has to search the children.
    Tween::MoveAnchored(panel, {40, -20}, 1);
    Tween::TextAlpha(panel, 0, 0.5f);
    Step(0.25f);
    const DivivUvozev::Vector2 anchored = DivivUvozev::As<DivivUvozev::RectTransform>(panel->transform())->anchoredPosition();
    EXPECT_FLOAT_EQ(anchored.x, 10);
    EXPECT_FLOAT_EQ(anchored.y, -5);
    // The text tween lasts 0.5 s, so it is half-way when the one-second move has done a quarter of
    // its way.
    EXPECT_FLOAT_EQ(text->color().a, 0.5f);
    // The check for a rect transform comes before the tween is started, so the error reaches the
    // caller of MoveAnchored directly.
    EXPECT_NE(Raised([&] { Tween::MoveAnchored(m_Object, {1, 1}, 1); }), "");  // a plain transform
}
} // namespace
