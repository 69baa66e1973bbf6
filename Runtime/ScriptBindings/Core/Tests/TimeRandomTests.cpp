// Time and Random as script code reads them, over the time manager and the
// shared generator.
#include <cmath>
#include <limits>
#include "Platform/Application/ManualTimeSinceStartup.h"
#include "Runtime/Core/Math/Rand.h"
#include "Runtime/Core/Objects/ManagerContext.h"
#include "Runtime/ScriptBindings/Core/Tests/BindingsTestSupport.h"
#include "Runtime/Time/TimeManager.h"
#include "ScriptAPI/Math/Random.h"
#include "ScriptAPI/Core/Time.h"

namespace BindingsTests
{
namespace S = DivivUvozev;

// Puts a time manager on a hand-driven clock and registers it in the manager context, where the
// script bindings find it. Tests move time only through the manual clock, so frame lengths do not
// depend on how fast the machine runs.
class TimeBindingsTest : public BindingsTest
{
protected:
    void SetUp() override
    {
        BindingsTest::SetUp();
        // Set before the manager is created and reset, so that a start time read there comes from
        // the manual clock and not the real one.
        SetManualTimeSinceStartup(5.0);
        manager = static_cast<TimeManager*>(Object::Produce(TimeManager::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        SetManagerPtrInContext(ManagerContext::kTimeManager, manager);
        manager->ResetTime();
    }
    void TearDown() override
    {
        ClearManualTimeSinceStartup();
        BindingsTest::TearDown();
    }
    void TimeFrame(double seconds)
    {
        // The clock must move before Update, or the frame would not see the time that has passed.
        AdvanceManualTimeSinceStartup(seconds);
        manager->Update();
    }

    TimeManager* manager = nullptr;
};

constexpr const char* kTimeScaleError = "Time.timeScale is out of range. Needs to be between 0 and 100.";

TEST_F(TimeBindingsTest, GettersReadTheManagersClocks)
{
    for (int i = 0; i < 4; ++i)
        TimeFrame(0.25);
    // The manager's value is narrowed to float just as the script property is, so exact equality
    // holds.
    EXPECT_EQ(S::Time::time(), static_cast<float>(manager->GetCurTime()));
    EXPECT_EQ(S::Time::deltaTime(), manager->GetDeltaTime());
    EXPECT_EQ(S::Time::smoothDeltaTime(), manager->GetSmoothDeltaTime());
    EXPECT_EQ(S::Time::frameCount(), manager->GetFrameCount());
    EXPECT_EQ(S::Time::unscaledTime(), static_cast<float>(manager->GetUnscaledTime()));
    EXPECT_EQ(S::Time::unscaledDeltaTime(), static_cast<float>(manager->GetUnscaledDeltaTime()));
    // Without this check the comparisons above would also pass if every clock stood at zero.
    EXPECT_GT(S::Time::deltaTime(), 0.0f);

    // Read from the clock at each call, not at the frame.
    float before = S::Time::realtimeSinceStartup();
    // No Update follows, so the one second can only come from reading the clock directly.
    AdvanceManualTimeSinceStartup(1.0);
    EXPECT_FLOAT_EQ(S::Time::realtimeSinceStartup() - before, 1.0f);
}

TEST_F(TimeBindingsTest, InsideAFixedStepTimeAndDeltaAreTheFixedClocks)
{
    TimeFrame(0.1);
    TimeFrame(0.1);
    // Two frames of 0.1 seconds leave at least one fixed step due. The comparisons below mean
    // something only inside such a step, hence the assert.
    ASSERT_TRUE(manager->StepFixedTime());
    EXPECT_EQ(S::Time::deltaTime(), S::Time::fixedDeltaTime());
    EXPECT_EQ(S::Time::time(), S::Time::fixedTime());
    // Once StepFixedTime returns false no step is left, and deltaTime is the frame's again.
    while (manager->StepFixedTime()) {}
    EXPECT_EQ(S::Time::deltaTime(), manager->GetFrameClock().deltaTime);
}

TEST_F(TimeBindingsTest, TimeScaleOutsideZeroToHundredIsLoggedAndIgnored)
{
    // A legal value that each refused one must leave in place.
    S::Time::set_timeScale(0.5f);
    // NaN compares false with everything, so a check for "below 0 or above 100" alone would let it
    // through.
    const float refused[] = {150.0f, -0.01f, 100.5f, std::numeric_limits<float>::quiet_NaN(),
                             std::numeric_limits<float>::infinity()};
    for (float scale : refused)
    {
        SCOPED_TRACE(scale);
        // Cleared for each value, so the count of one belongs to this scale alone.
        console->Clear();
        S::Time::set_timeScale(scale);
        EXPECT_EQ(S::Time::timeScale(), 0.5f);
        EXPECT_EQ(ConsoleCount(kTimeScaleError), 1u);
    }
    // Both ends of the range are legal.
    for (float scale : {0.0f, 100.0f})
    {
        S::Time::set_timeScale(scale);
        EXPECT_EQ(S::Time::timeScale(), scale);
    }
}

TEST_F(TimeBindingsTest, CaptureFramerateFixesTheStep)
{
    // 25 frames a second make a step of 1 / 25 = 0.04 seconds, whether the clock moves by 0.1 or
    // by 3.
    S::Time::set_captureFramerate(25);
    TimeFrame(0.1);
    TimeFrame(3.0);
    EXPECT_FLOAT_EQ(S::Time::deltaTime(), 0.04f);
}

using RandomBindingsTest = BindingsTest;

TEST_F(RandomBindingsTest, ASeedRepeatsTheSequenceOfTheSharedGenerator)
{
    // Mixes float and integer draws, so the repeat covers both overloads taking turns on one
    // sequence.
    auto draw = [] {
        std::vector<float> values;
        for (int i = 0; i < 8; ++i)
        {
            values.push_back(S::Random::Range(0.0f, 1.0f));
            values.push_back(static_cast<float>(S::Random::Range(0, 10)));
        }
        return values;
    };
    S::Random::set_seed(42);
    std::vector<float> first = draw();
    S::Random::set_seed(42);
    EXPECT_EQ(draw(), first);

    // The script draws and the engine's own share one state.
    S::Random::set_seed(-1);
    // The signed seed -1 is taken as its unsigned bit pattern. This second generator then predicts
    // each draw: one Get, modulo the width of the range.
    Rand expected(0xFFFFFFFFu);
    EXPECT_EQ(S::Random::RandomRangeInt(0, 1000), static_cast<int32_t>(expected.Get() % 1000));
    // One draw is skipped here and one taken from the engine's generator. If scripts had a state
    // of their own, the next Range would lag one draw behind.
    expected.Get();
    GetScriptingRand().Get();
    // The width is 1000 - 100 = 900, added to the lower bound.
    EXPECT_EQ(S::Random::Range(100, 1000), 100 + static_cast<int32_t>(expected.Get() % 900));
}

TEST_F(RandomBindingsTest, EqualBoundsDoNotAdvanceTheGenerator)
{
    S::Random::set_seed(5);
    EXPECT_EQ(S::Random::Range(5, 5), 5);
    // This must be the first draw after the seed. Had Range(5, 5) used one up, it would differ
    // from the draw after reseeding, and the wide range makes a chance match unlikely.
    int32_t next = S::Random::Range(0, 1 << 30);
    S::Random::set_seed(5);
    EXPECT_EQ(S::Random::Range(0, 1 << 30), next);
    for (int i = 0; i < 100; ++i)
    {
        // With reversed bounds the first is still included and the second left out, so the results
        // are 3, 4 and 5.
        int32_t down = S::Random::Range(5, 2);
        ASSERT_TRUE(down >= 3 && down <= 5) << down;
        ASSERT_LT(S::Random::Range(0, 10), 10);
    }
}
} // namespace BindingsTests
