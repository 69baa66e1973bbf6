// Colour tweens on a host's coroutine: one step per frame, the first and last
// step rules, the three modes, unscaled time and the refusals.
#include <cmath>
#include "ScriptAPI/Core/Time.h"
#include "ScriptAPI/UIBase/Testing/UITestFixture.h"
#include "ScriptAPI/UI/Core/ColorTween.h"
#include "ScriptAPI/UI/Core/Tests/CoreTestClasses.h"
#include "ScriptAPI/UI/Core/TweenRunner.h"

namespace UITesting
{
using DivivUvozev::Color;
using DivivUvozev::UI::CoroutineTween::ColorTween;
using DivivUvozev::UI::CoroutineTween::TweenRunner;
using Mode = ColorTween::ColorTweenMode;

// Plays tweens through a runner bound to a live host and collects every colour the listener hears.
class ColorTweenTest : public UITest
{
protected:
    void SetUp() override
    {
        UITest::SetUp();
        listener = MakeRef<ColorListener>();
        host = NewGameObject("Host")->AddComponent<TweenHost>();
        // The runner needs its host before a tween can start; without one the start is refused
        // with a console message.
        runner.Init(host);
        RunFrame();
    }
    // The callback is bound to the listener held at the time of the call, so a test that swaps the
    // listener redirects later tweens and leaves the earlier ones alone.
    ColorTween Tween(Color from, Color to, float duration, Mode mode = Mode::All, bool unscaled = false)
    {
        ColorTween tween;
        tween.set_startColor(from);
        tween.set_targetColor(to);
        tween.set_duration(duration);
        tween.set_tweenMode(mode);
        tween.set_ignoreTimeScale(unscaled);
        const ScriptRuntime::Method* method = nullptr;
        // The method is found by the name given in the listener's class description; if that name
        // changed, the pointer would stay null.
        for (const ScriptRuntime::Method& m : ScriptRuntime::ClassOf<ColorListener>()->methods)
            if (m.name == "OnColor")
                method = &m;
        tween.AddOnChangedCallback({Ref<System::Object>(listener.Get()), method});
        return tween;
    }
    void Frames(int count)
    {
        for (int i = 0; i < count; ++i)
            RunFrame();
    }

    Ref<ColorListener> listener;
    Ref<TweenHost> host;
    TweenRunner<ColorTween> runner;
};

TEST_F(ColorTweenTest, StepsOncePerFrameAndEndsWithTheTargetTwice)
{
    const Color black{0, 0, 0, 1}, white{1, 1, 1, 1};
    runner.StartTween(Tween(black, white, 0.5f));
    ASSERT_EQ(listener->heard.size(), 1u);  // the first step runs inside the start call
    // A frame lasts 1/30 s, and 1/30 over a duration of 0.5 is 1/15, so the start call already
    // counts one frame's time.
    EXPECT_NEAR(listener->heard[0].r, 1.0f / 15.0f, 1e-3f);
    Frames(20);
    const std::vector<Color>& heard = listener->heard;
    // Fifteen steps of 1/15 reach the target and a closing call repeats it, about 16 in all;
    // rounding may move the count by one.
    ASSERT_GE(heard.size(), 15u);
    ASSERT_LE(heard.size(), 17u);
    for (size_t i = 1; i < heard.size(); ++i)
        EXPECT_GE(heard[i].r, heard[i - 1].r);
    // The target is heard exactly twice: once from the last timed step and once from the closing
    // call.
    EXPECT_EQ(heard[heard.size() - 1].r, 1.0f);
    EXPECT_EQ(heard[heard.size() - 2].r, 1.0f);
    EXPECT_LT(heard[heard.size() - 3].r, 1.0f);
}

TEST_F(ColorTweenTest, ModesKeepTheStartChannelsTheyDoNotMove)
{
    // The last colour is the one expected at 0.5. In RGB mode alpha stays at its start of 1
    // although the target says 0; in Alpha mode red stays at 1 in the same way.
    struct Case { Mode mode; Color from, to, half; };
    const Case cases[] = {
        {Mode::All, {1, 0, 0, 1}, {0, 0, 0, 0}, {0.5f, 0, 0, 0.5f}},
        {Mode::RGB, {1, 0, 0, 1}, {0, 1, 0, 0}, {0.5f, 0.5f, 0, 1}},
        {Mode::Alpha, {1, 0, 0, 1}, {0, 0, 0, 0}, {1, 0, 0, 0.5f}},
    };
    for (const Case& test : cases)
    {
        listener->heard.clear();
        ColorTween tween = Tween(test.from, test.to, 1, test.mode);
        // The tween is called directly, with no runner or frames, and halves are exact in floating
        // point, so plain equality holds.
        tween.TweenValue(0.5f);
        ASSERT_EQ(listener->heard.size(), 1u);
        const Color& c = listener->heard[0];
        EXPECT_EQ(c.r, test.half.r);
        EXPECT_EQ(c.g, test.half.g);
        EXPECT_EQ(c.b, test.half.b);
        EXPECT_EQ(c.a, test.half.a);
    }
}

TEST_F(ColorTweenTest, UnscaledTweensGoOnAtTimeScaleZero)
{
    SetTimeScale(0);
    // One frame passes at the new scale before the start call, which takes a step of its own.
    Frames(1);
    runner.StartTween(Tween({0, 0, 0, 1}, {1, 1, 1, 1}, 0.5f, Mode::All, true));
    Frames(3);
    // One step in the start call and three in the frames make four, and 4/30 s over 0.5 s is 4/15.
    ASSERT_EQ(listener->heard.size(), 4u);
    EXPECT_NEAR(listener->heard[3].r, 4.0f / 15.0f, 1e-3f);

    TweenRunner<ColorTween> scaled;
    scaled.Init(host);
    // The first tween is still running on the other runner and keeps calling the old listener, so
    // a new one hears the scaled tween alone.
    listener = MakeRef<ColorListener>();
    scaled.StartTween(Tween({0, 0, 0, 1}, {1, 1, 1, 1}, 0.5f));
    Frames(3);
    // At scale zero the tween still steps each frame, but with no time added: four calls, all with
    // the start colour.
    ASSERT_EQ(listener->heard.size(), 4u);
    EXPECT_EQ(listener->heard[3].r, 0.0f);
    SetTimeScale(1);
}

TEST_F(ColorTweenTest, ANewTweenStopsTheOldWhereItIs)
{
    runner.StartTween(Tween({0, 0, 0, 1}, {1, 1, 1, 1}, 1));
    Frames(4);
    float stoppedAt = listener->heard.back().r;
    listener->heard.clear();
    // Red is 0 at both ends of this tween, so any other red heard from here on would come from the
    // first one. The 40 frames are more than the 30 that one second takes.
    runner.StartTween(Tween({0, 1, 0, 1}, {0, 0, 1, 1}, 1));
    Frames(40);
    for (const Color& c : listener->heard)
        EXPECT_EQ(c.r, 0.0f);
    EXPECT_EQ(listener->heard.back().b, 1.0f);
    // Shows that the first tween was really under way, neither at its start nor finished, when it
    // was replaced.
    EXPECT_GT(stoppedAt, 0.0f);
    EXPECT_LT(stoppedAt, 1.0f);
}

TEST_F(ColorTweenTest, AnInactiveHostGetsTheEndColourAtOnce)
{
    host->gameObject()->SetActive(false);
    // An inactive host cannot run a coroutine, so the runner applies the end colour directly and
    // logs nothing.
    runner.StartTween(Tween({0, 0, 0, 1}, {1, 1, 1, 1}, 1));
    ASSERT_EQ(listener->heard.size(), 1u);
    EXPECT_EQ(listener->heard[0].r, 1.0f);
    Frames(2);
    EXPECT_EQ(listener->heard.size(), 1u);
    EXPECT_EQ(Console(), "");
}

TEST_F(ColorTweenTest, ZeroDurationEndsInsideTheStartCall)
{
    runner.StartTween(Tween({0, 0, 0, 1}, {1, 1, 1, 1}, 0));
    // No timed step runs, so the target is heard once, not twice as after a timed tween.
    ASSERT_EQ(listener->heard.size(), 1u);
    EXPECT_EQ(listener->heard[0].r, 1.0f);
    Frames(2);
    EXPECT_EQ(listener->heard.size(), 1u);
}

TEST_F(ColorTweenTest, WithoutAHostOrATargetNothingIsApplied)
{
    TweenRunner<ColorTween> unbound;
    unbound.StartTween(Tween({0, 0, 0, 1}, {1, 1, 1, 1}, 1));
    EXPECT_EQ(ConsoleCount("Coroutine container not configured... did you forget to call Init?"), 1u);

    DivivUvozev::Object::DestroyImmediate(host->gameObject());
    runner.StartTween(Tween({0, 0, 0, 1}, {1, 1, 1, 1}, 1));
    // The console count adds up over the test, so 2 means one more refusal: a destroyed host
    // counts as none.
    EXPECT_EQ(ConsoleCount("Coroutine container not configured"), 2u);

    runner.Init(NewGameObject("Host2")->AddComponent<TweenHost>());
    // A tween with no callback starts without a listener to call. The empty list below covers all
    // three starts.
    runner.StartTween(ColorTween());
    Frames(2);
    EXPECT_TRUE(listener->heard.empty());
}

TEST_F(ColorTweenTest, AHostDestroyedMidFadeLeavesTheLastValue)
{
    runner.StartTween(Tween({0, 0, 0, 1}, {1, 1, 1, 1}, 1));
    Frames(3);
    size_t heard = listener->heard.size();
    // The coroutine ends with its host, with no closing call, so the fade stays short of the
    // target.
    DivivUvozev::Object::DestroyImmediate(host->gameObject());
    Frames(3);
    EXPECT_EQ(listener->heard.size(), heard);
    EXPECT_LT(listener->heard.back().r, 1.0f);
}
// Whether a destroyed listener still hears is the event's rule (a plain
// reference test); the tween itself runs to its end without an error.
TEST_F(ColorTweenTest, ATargetDestroyedMidFadeEndsTheFadeWithoutErrors)
{
    Ref<ColorTarget> target = NewGameObject("Target")->AddComponent<ColorTarget>();
    ASSERT_TRUE(target.Get()) << Console();
    const ScriptRuntime::Method* method = nullptr;
    for (const ScriptRuntime::Method& m : ScriptRuntime::ClassOf<ColorTarget>()->methods)
        if (m.name == "OnColor")
            method = &m;
    ColorTween tween;
    tween.set_startColor({0, 0, 0, 1});
    tween.set_targetColor({1, 1, 1, 1});
    tween.set_duration(1);
    tween.AddOnChangedCallback({Ref<System::Object>(target.Get()), method});
    // The counter is static, so it is set back before the fade starts.
    ColorTarget::heard = 0;
    runner.StartTween(tween);
    Frames(2);
    // One call inside the start and one for each of the two frames.
    EXPECT_EQ(ColorTarget::heard, 3);
    DivivUvozev::Object::DestroyImmediate(target->gameObject());
    // Long enough for the one-second fade to end, so the count must then hold still.
    Frames(40);
    int heard = ColorTarget::heard;
    Frames(2);
    EXPECT_EQ(ColorTarget::heard, heard);
    EXPECT_EQ(Console(), "");
}
} // namespace UITesting
