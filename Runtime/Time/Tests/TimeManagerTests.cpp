/*
 * Drives a TimeManager with a hand-set clock and checks its times, steps and stored settings
 * exactly. The fixture builds the manager and installs it in the context. Most tests call WarmUp
 * to use up the two special frames after a reset, then run frames through Frame, which moves the
 * clock, updates and takes fixed steps until one is refused. Read and Write pass the settings
 * through the manager's own transfer, so they can be compared with plain bytes.
 */
#include "Runtime/Core/Serialize/Testing/ByteSource.h"
#include "Platform/Application/ManualTimeSinceStartup.h"
#include "Runtime/Core/Objects/ClassRegistry.h"
#include "Runtime/Core/Objects/ManagerContext.h"
#include "Runtime/Core/Serialize/Tests/LogCapture.h"
#include "Runtime/Core/Serialize/Tests/TransferFixtures.h"
#include "Runtime/Core/Serialize/TypeTreeTransfer.h"
#include "Runtime/SerializedFile/Testing/FileBytes.h"
#include "Runtime/Time/TimeManager.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace
{
// Clock readings are multiples of 1/1024 s, so every double the manager
// computes from them is exact and the tests can compare exactly.
constexpr double kTick = 1.0 / 1024.0;
// Not zero, so a manager that took the raw clock reading for game time would be caught.
constexpr double kResetClock = 10.0;
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

// Twelve bytes: the three floats as little-endian bit patterns in the order the manager transfers
// them. 1.0f gives 00 00 80 3F. Working on bits lets a test store NaN and infinity and compare
// results exactly.
Bytes SettingsBytes(float fixedStep, float maximumStep, float timeScale)
{
    Bytes bytes;
    for (float value : {fixedStep, maximumStep, timeScale})
        Le32(bytes, std::bit_cast<std::uint32_t>(value));
    return bytes;
}

class TimeManagerTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // The clock must be set first, because the constructor calls ResetTime, which reads it for
        // the clock base and the start time.
        SetManualTimeSinceStartup(kResetClock);
        manager = static_cast<TimeManager*>(Object::Produce(TimeManager::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        SetManagerPtrInContext(ManagerContext::kTimeManager, manager);
    }
    void TearDown() override { ClearManualTimeSinceStartup(); }

    // One player-loop frame of `seconds` real time; answers the fixed steps run.
    int Frame(double seconds)
    {
        // The clock moves before Update, so Update sees the given seconds as the length of this
        // frame.
        AdvanceManualTimeSinceStartup(seconds);
        manager->Update();
        int steps = 0;
        while (manager->StepFixedTime())
        {
            EXPECT_TRUE(manager->IsInsideFixedStep());
            EXPECT_EQ(manager->GetDeltaTime(), manager->GetFixedDeltaTime());
            EXPECT_EQ(manager->GetCurTime(), manager->GetFixedTime());
            // A fixed clock that never catches up ends in a failure instead of a hang: the loop is
            // left while still inside a step, and the check after it fails.
            if (++steps > 100000)
                break;
        }
        // The refused step has made the frame clock active again, which is why the current time
        // equals the frame time here.
        EXPECT_FALSE(manager->IsInsideFixedStep());
        EXPECT_EQ(manager->GetCurTime(), manager->GetFrameClock().frameTime);
        return steps;
    }

    // The two frames after a reset: no time, then the nominal step.
    // Taken without real time, so the next frame's unscaled delta is its own.
    void WarmUp()
    {
        // The first frame uses up the skip and runs the fixed step at time 0. The second adds the
        // nominal step: at scale 1 and the default step, both clocks then stand at 0.02.
        Frame(0.0);
        Frame(0.0);
    }

    void Read(const Bytes& bytes)
    {
        ByteSource cacher(bytes, 256);
        BinaryReadTransfer transfer(kTransferSerializedFile);
        transfer.GetCachedReader().InitRead(cacher, 0, bytes.size());
        manager->VirtualTransfer(transfer);
        // The read must end exactly at the last byte; stopping short or running on would mean that
        // reading and writing disagree about the layout.
        EXPECT_EQ(transfer.GetCachedReader().End(), bytes.size());
    }

    Bytes Write()
    {
        BlockMemoryCacheWriter memory;
        BinaryWriteTransfer transfer(kTransferSerializedFile);
        transfer.GetCachedWriter().InitWrite(memory);
        manager->VirtualTransfer(transfer);
        transfer.GetCachedWriter().CompleteWriting();
        return CopyWrittenBytes(memory);
    }

    TimeManager* manager = nullptr;
};
} // namespace

TEST_F(TimeManagerTest, ConstructionDefaultsAndTheStoredForm)
{
    EXPECT_EQ(manager->GetFixedDeltaTime(), 0.02f);
    // The float nearest to one third, which is what 1.0f / 3.0f gives.
    EXPECT_EQ(manager->GetMaximumDeltaTime(), 0.33333334f);
    EXPECT_EQ(manager->GetTimeScale(), 1.0f);
    // 1.0f / 0.02f rounds to exactly 50.0f, so the inverse that ResetTime derives equals the
    // constant set in the constructor.
    EXPECT_EQ(manager->GetFixedClock().invDeltaTime, 50.0f);
    EXPECT_EQ(manager->GetDeltaTime(), 0.02f); // the world is always playing
    EXPECT_EQ(manager->GetInvDeltaTime(), 50.0f);
    EXPECT_EQ(manager->GetFrameCount(), 0);
    EXPECT_EQ(manager->GetRealtime(), 0.0);
    EXPECT_EQ(&GetTimeManager(), manager);

    EXPECT_EQ(Write(), SettingsBytes(0.02f, 0.33333334f, 1.0f));
    // All three values lie inside their limits, so the clamping during the read changes nothing
    // and the same bytes come back out.
    const Bytes stored = SettingsBytes(0.05f, 0.25f, 0.5f);
    Read(stored);
    EXPECT_EQ(manager->GetFixedDeltaTime(), 0.05f);
    EXPECT_EQ(manager->GetMaximumDeltaTime(), 0.25f);
    EXPECT_EQ(manager->GetTimeScale(), 0.5f);
    EXPECT_EQ(Write(), stored);
}

TEST_F(TimeManagerTest, TypeTreeListsTheThreeSettings)
{
    TypeTree tree;
    TypeTreeTransfer transfer(tree, 0, manager, int(sizeof(TimeManager)));
    manager->VirtualTransfer(transfer);
    EXPECT_EQ(tree.m_Name, "Base");
    EXPECT_EQ(tree.m_Type, "TimeManager");
    EXPECT_EQ(tree.m_Version, 1);
    std::vector<std::string> fields;
    for (const TypeTree& field : tree.m_Children)
        fields.push_back(std::string(field.m_Name.c_str()) + ":" + field.m_Type.c_str() + ":" +
                         std::to_string(field.m_ByteSize) + ":" + std::to_string(field.m_MetaFlag));
    // Each entry reads name:type:size:flags. 2048 is the 0x800 passed with each setting. The names
    // are the labels given to the transfer, which for the two steps differ from the member names.
    EXPECT_EQ(fields, (std::vector<std::string>{"Fixed Timestep:float:4:2048", "Maximum Allowed Timestep:float:4:2048",
                                                "m_TimeScale:float:4:2048"}));
}

TEST_F(TimeManagerTest, AwakeFromLoadDerivesTheFixedClock)
{
    Read(SettingsBytes(0.05f, 0.25f, 1.0f));
    manager->AwakeFromLoad(kDidLoadFromDisk);
    // Reading replaces only the step length. The inverse still belongs to the old step until
    // AwakeFromLoad derives it, here 1 / 0.05, about 20.
    EXPECT_EQ(manager->GetFixedClock().invDeltaTime, 1.0f / 0.05f);
    EXPECT_EQ(manager->GetFixedClock().smoothDeltaTime, 0.05f);
}

TEST_F(TimeManagerTest, TheResetSequence)
{
    // Half a second passes before the first update, yet the game time must stay at 0, because that
    // update only clears the skip flag.
    AdvanceManualTimeSinceStartup(0.5);
    manager->Update();
    EXPECT_EQ(manager->GetFrameCount(), 1);
    EXPECT_EQ(manager->GetRenderFrameCount(), 1);
    EXPECT_EQ(manager->GetCurTime(), 0.0);

    // The first test grants one step at fixed time 0, the next is refused.
    ASSERT_TRUE(manager->StepFixedTime());
    EXPECT_TRUE(manager->IsInsideFixedStep());
    EXPECT_EQ(manager->GetFixedTime(), 0.0);
    EXPECT_EQ(manager->GetCurTime(), 0.0);
    EXPECT_EQ(manager->GetDeltaTime(), 0.02f);
    EXPECT_FALSE(manager->StepFixedTime());
    EXPECT_FALSE(manager->IsInsideFixedStep());

    // The second frame adds the nominal step and restarts the smoothing.
    EXPECT_EQ(Frame(0.5), 1);
    EXPECT_EQ(manager->GetFrameCount(), 2);
    EXPECT_EQ(manager->GetCurTime(), double(0.02f));
    EXPECT_EQ(manager->GetDeltaTime(), 0.02f);
    // From weight 0 the new weight is 0.2 and the blend factor 0.2 / 0.2 = 1, so the smoothed
    // delta is the delta itself. The weight is then cleared again, in both the frame clock and its
    // active copy.
    EXPECT_EQ(manager->GetSmoothDeltaTime(), 0.02f);
    EXPECT_EQ(manager->GetFrameClock().smoothingWeight, 0.0f);
    EXPECT_EQ(manager->GetActiveClock().smoothingWeight, 0.0f);
    EXPECT_EQ(manager->GetFixedTime(), double(0.02f));
    EXPECT_EQ(manager->GetFixedClock().previousFrameTime, 0.0);
    // The base is the clock reading less the game time: 11 - 0.02 = 10.98.
    EXPECT_EQ(manager->GetClockBase(), kResetClock + 1.0 - double(0.02f));
    // Neither frame sampled the real time.
    EXPECT_EQ(manager->GetUnscaledTime(), 0.0);
    EXPECT_EQ(manager->GetRealtime(), 1.0);
}

TEST_F(TimeManagerTest, FramesAtEachScaleAndRate)
{
    struct FrameResult
    {
        double seconds;  // real duration
        double advance;  // game time added
        int steps;
        // Zero on capture frames, which return before the real time is sampled.
        double unscaledDelta;
    };
    struct Case
    {
        const char* name;
        float scale;
        int capture;
        std::vector<FrameResult> frames;
    };
    // Widened from float, as the manager does before it adds, so the sums match to the last bit.
    const double third = double(0.33333334f);
    // The step counts follow from the 0.02 step, with both clocks level after the warm-up. Frames
    // of 16 ticks reach 0.015625, 0.03125 and 0.046875 past that point, giving 0, 1 and 1 steps. A
    // hitch adds 0.3333, so 16 steps fit; after 15 ticks left over from the frame before, 0.348 is
    // due and 17 fit. At scale 100 the cut hitch adds 33.33, which holds 1666 steps.
    const Case cases[] = {
        {"real time at scale 1", 1.0f, 0, {{16 * kTick, 16 * kTick, 0, 16 * kTick}, {16 * kTick, 16 * kTick, 1, 16 * kTick},
                                            {16 * kTick, 16 * kTick, 1, 16 * kTick}}},
        {"scale 0 stands still", 0.0f, 0, {{16 * kTick, 0.0, 0, 16 * kTick}, {2.0, 0.0, 0, 2.0}}},
        {"scale 2", 2.0f, 0, {{10 * kTick, 20 * kTick, 0, 10 * kTick}}},
        {"scale 100", 100.0f, 0, {{10 * kTick, double(float(10 * kTick) * 100.0f), 48, 10 * kTick}}},
        {"a hitch is cut at the maximum step", 1.0f, 0, {{2.0, third, 16, 2.0}}},
        {"a hitch at scale 100", 100.0f, 0, {{2.0, double(0.33333334f * 100.0f), 1666, 2.0}}},
        {"a hitch with a lagging fixed clock", 1.0f, 0, {{15 * kTick, 15 * kTick, 0, 15 * kTick}, {2.0, third, 17, 2.0}}},
        {"no real time passed", 1.0f, 0, {{0.0, double(0.00001f), 0, 0.0}}},
        {"no real time passed at scale 2", 2.0f, 0, {{0.0, double(2.0f * 0.00001f), 0, 0.0}}},
        {"capture 30", 1.0f, 30, {{0.5, double(1.0f / 30.0f), 1, 0.0}, {kTick, double(1.0f / 30.0f), 2, 0.0}}},
        {"capture 30 at scale 2", 2.0f, 30, {{0.5, double((1.0f / 30.0f) * 2.0f), 3, 0.0}}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // ResetTime clears the capture rate but keeps the time scale, so from the second case on
        // the warm-up runs at the scale of the case before. The checks measure from the time
        // before each frame and don't depend on where the warm-up ended.
        manager->ResetTime();
        WarmUp();
        manager->SetTimeScale(c.scale);
        manager->SetCaptureFramerate(c.capture);
        for (const FrameResult& frame : c.frames)
        {
            const double before = manager->GetCurTime();
            EXPECT_EQ(Frame(frame.seconds), frame.steps);
            EXPECT_EQ(manager->GetCurTime(), before + frame.advance);
            EXPECT_EQ(manager->GetDeltaTime(), float(frame.advance));
            // At scale 0 the delta is 0 and the expected inverse is 1, not infinity.
            EXPECT_EQ(manager->GetInvDeltaTime(), CalcInvDeltaTime(float(frame.advance)));
            EXPECT_EQ(manager->GetUnscaledDeltaTime(), frame.unscaledDelta);
        }
        // Frame time and fixed time stay within one step of each other.
        EXPECT_LE(manager->GetFixedTime(), manager->GetCurTime());
        EXPECT_GT(manager->GetFixedTime() + manager->GetFixedDeltaTime(), manager->GetCurTime());
    }
}

TEST_F(TimeManagerTest, RealTimeFramesKeepTheClockBaseAndSmoothTheDelta)
{
    WarmUp();
    const double base = manager->GetClockBase();
    float smooth = manager->GetSmoothDeltaTime();
    float weight = 0.0f;
    for (int frame = 0; frame < 5; ++frame)
    {
        Frame(16 * kTick);
        // At scale 1 the manager takes the real time as it is and leaves the base alone, so no
        // rounding builds up over the frames.
        EXPECT_EQ(manager->GetClockBase(), base);
        // Repeats the manager's float arithmetic in the same order; another order could round
        // differently and break the exact comparison.
        weight = weight * 0.8f + 0.2f;
        float k = 0.2f / weight;
        smooth = (1.0f - k) * smooth + k * float(16 * kTick);
        EXPECT_EQ(manager->GetSmoothDeltaTime(), smooth);
        EXPECT_EQ(manager->GetFrameClock().smoothingWeight, weight);
    }
    // The warm-up took no real time, so only the five frames count: 80 ticks, or 0.078125 s.
    EXPECT_EQ(manager->GetUnscaledTime(), 5 * 16 * kTick);
}

TEST_F(TimeManagerTest, LevelLoadAndPauseSteps)
{
    WarmUp();
    Frame(16 * kTick);
    const double loadedAt = manager->GetCurTime();
    manager->DidFinishLoadingLevel();
    EXPECT_EQ(manager->GetTimeSinceLevelLoad(), 0.0);

    // The loading frame adds nothing however long it took.
    EXPECT_EQ(Frame(5.0), 0);
    EXPECT_EQ(manager->GetCurTime(), loadedAt);
    // The frame time goes from 0.035625 to 0.055625, past the fixed step at 0.04 but short of the
    // one at 0.06.
    EXPECT_EQ(Frame(5.0), 1);
    EXPECT_EQ(manager->GetCurTime(), loadedAt + double(0.02f));
    EXPECT_EQ(manager->GetTimeSinceLevelLoad(), double(0.02f));
    Frame(16 * kTick);
    // The nominal step set the clock base anew, so the ten seconds of loading don't show up in
    // this frame.
    EXPECT_EQ(manager->GetCurTime(), loadedAt + double(0.02f) + 16 * kTick);

    // A pause stands for one nominal step, scaled.
    manager->SetTimeScale(0.5f);
    const double pausedAt = manager->GetCurTime();
    manager->NotifyPause();
    Frame(30.0);
    // Half of 0.02: the 30 real seconds add 0.01 of game time.
    EXPECT_EQ(manager->GetCurTime(), pausedAt + double(0.02f * 0.5f));
    EXPECT_EQ(manager->GetFrameClock().smoothingWeight, 0.0f);
    // Two warm-up frames, one before the load, three after it and the paused one. The skipped
    // loading frame counts too.
    EXPECT_EQ(manager->GetFrameCount(), 7);
}

TEST_F(TimeManagerTest, SetTimeRebasesTheClock)
{
    WarmUp();
    AdvanceManualTimeSinceStartup(3.0);
    manager->SetTime(7.5);
    EXPECT_EQ(manager->GetCurTime(), 7.5);
    // The delta of a jump is the whole jump, about 7.48 from the 0.02 left by the warm-up.
    EXPECT_EQ(manager->GetDeltaTime(), float(7.5 - double(0.02f)));
    EXPECT_EQ(manager->GetFrameClock().previousFrameTime, double(0.02f));
    // 13 - 7.5 = 5.5, so the clock reading less the base gives 7.5 at once and the next frame
    // continues from there.
    EXPECT_EQ(manager->GetClockBase(), kResetClock + 3.0 - 7.5);
}

TEST_F(TimeManagerTest, TimeScaleOutOfRangeIsRefused)
{
    struct Case
    {
        float scale;
        bool accepted;
    };
    // Both bounds are accepted. NaN is refused because it fails each comparison.
    for (Case c : {Case{0.0f, true}, {100.0f, true}, {3.5f, true}, {100.5f, false}, {-0.1f, false}, {kNaN, false},
                   {kInf, false}, {-kInf, false}})
    {
        // Each round starts from 2, a value not among the cases, so a refused scale can be told
        // from an accepted one.
        manager->SetTimeScale(2.0f);
        LogCapture log;
        manager->SetTimeScale(c.scale);
        EXPECT_EQ(manager->GetTimeScale(), c.accepted ? c.scale : 2.0f) << c.scale;
        if (c.accepted)
            EXPECT_TRUE(log.messages().empty()) << c.scale;
        else
        {
            ASSERT_EQ(log.messages().size(), 1u) << c.scale;
            EXPECT_EQ(log.messages()[0].text, "Time.timeScale is out of range. Needs to be between 0 and 100.");
            EXPECT_EQ(log.messages()[0].type, kLogTypeError);
        }
    }
}

TEST_F(TimeManagerTest, StoredStepsAreClamped)
{
    struct Case
    {
        float fixed, maximum;
        float expectedFixed, expectedMaximum;
    };
    // The fixed step is settled first and the maximum is then raised to at least that. So 20
    // becomes 10 and lifts the maximum from a third to 10, and a maximum of 0.01 under a step of
    // 0.05 becomes 0.05. NaN falls back to the default, while an infinity goes to a limit.
    const Case cases[] = {
        {0.02f, 0.33333334f, 0.02f, 0.33333334f},
        {0.0f, 0.33333334f, 0.0001f, 0.33333334f},
        {20.0f, 0.33333334f, 10.0f, 10.0f},
        {0.05f, 0.01f, 0.05f, 0.05f},
        {-1.0f, 0.33333334f, 0.0001f, 0.33333334f},
        {kNaN, 0.33333334f, 0.02f, 0.33333334f},
        {kInf, 0.33333334f, 10.0f, 10.0f},
        {-kInf, -kInf, 0.0001f, 0.0001f},
        {0.02f, kNaN, 0.02f, 0.33333334f},
        {0.02f, kInf, 0.02f, 10.0f},
        {0.02f, -5.0f, 0.02f, 0.02f},
    };
    for (const Case& c : cases)
    {
        Read(SettingsBytes(c.fixed, c.maximum, 1.0f));
        // The read has clamped the values already; a second pass must leave them as they are.
        manager->CheckConsistency();
        EXPECT_EQ(Write(), SettingsBytes(c.expectedFixed, c.expectedMaximum, 1.0f))
            << c.fixed << " " << c.maximum;
    }

    // Values the range check leaves alone: exact bounds.
    Read(SettingsBytes(0.0001f, 0.0001f, 1.0f));
    // A maximum equal to the fixed step stays, since only a smaller one is raised.
    EXPECT_EQ(Write(), SettingsBytes(0.0001f, 0.0001f, 1.0f));
}

TEST_F(TimeManagerTest, AStoredTimeScaleFollowsTheSetterRule)
{
    // Puts a valid scale of 4 in place. Each refused value below must leave it there and log one
    // error, just as the setter would.
    Read(SettingsBytes(0.02f, 0.33333334f, 4.0f));
    for (float scale : {kNaN, -1.0f, 150.0f, kInf})
    {
        LogCapture log;
        Read(SettingsBytes(0.02f, 0.33333334f, scale));
        EXPECT_EQ(manager->GetTimeScale(), 4.0f) << scale;
        EXPECT_EQ(log.errors().size(), 1u) << scale;
    }
}

TEST_F(TimeManagerTest, BadStoredSettingsStillEndEveryFrame)
{
    // The refused scales leave 1 in place. The heaviest frames are 2 s of game time at the
    // smallest step of 0.0001, about 20000 steps, well under the cap in Frame.
    for (const Bytes& stored : {SettingsBytes(kNaN, kNaN, kNaN), SettingsBytes(0.0f, kInf, kInf),
                                SettingsBytes(-kInf, -kInf, 100.0f)})
    {
        LogCapture log;
        Read(stored);
        manager->AwakeFromLoad(kDidLoadFromDisk);
        manager->ResetTime();
        WarmUp();
        for (int frame = 0; frame < 3; ++frame)
            EXPECT_LT(Frame(2.0), 100000);
        EXPECT_TRUE(std::isfinite(manager->GetCurTime()));
    }
}

TEST(CalcInvDeltaTime, GuardsTinyDeltas)
{
    EXPECT_EQ(CalcInvDeltaTime(0.02f), 1.0f / 0.02f);
    // The threshold itself counts as too small, because the comparison is strict.
    EXPECT_EQ(CalcInvDeltaTime(0.00001f), 1.0f);
    EXPECT_EQ(CalcInvDeltaTime(0.0f), 1.0f);
    EXPECT_EQ(CalcInvDeltaTime(-1.0f), 1.0f);
}

TEST(TimeManagerClass, RegisteredUnderItsIDAndBase)
{
    EXPECT_EQ(Object::ClassIDToString(TimeManager::kClassID), "TimeManager");
    EXPECT_EQ(Object::GetSuperClassID(TimeManager::kClassID), GlobalGameManager::kClassID);
    EXPECT_TRUE(IsDerivedFromClassID(TimeManager::kClassID, GlobalGameManager::kClassID));
    Object* made = Object::Produce(TimeManager::kClassID, 0, kMemBaseObject, kCreateObjectDefault);
    ASSERT_NE(made, nullptr);
    // Pins the number itself; the checks by kClassID would also pass with another ID.
    EXPECT_EQ(made->GetClassID(), 5);
    EXPECT_STREQ(made->GetName(), "TimeManager");
}
