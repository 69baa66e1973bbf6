/*
 * Drives the motion sensors, game controllers and touch table through the platform's entry points
 * and reads the results back from the engine's side. The state behind them is global, so the tests
 * reset it, through the fixture or by hand at their end. Calls from the shell side reach the
 * engine only between InstallSensorReceivers and UninstallSensorReceivers, while the Add and Set
 * functions write to the engine's state directly. The touch table's frame counter decides when the
 * acceleration queue starts afresh.
 */
#include "Platform/Application/ContentOrientation.h"
#include "Platform/Application/GameControllers.h"
#include "Platform/Application/MotionSensors.h"
#include "Platform/Application/PlatformServices.h"
#include "Platform/Application/TouchTable.h"
#include "Runtime/Core/Objects/ManagerContext.h"
#include "Runtime/Input/InputManager.h"
#include "Runtime/Input/InputStartup.h"
#include "Runtime/Input/Sensors.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace
{
// Clears the shared state on both sides of a test: before it, because tests without this fixture
// also run in this process, and after it, so nothing carries over.
class EngineSensors : public testing::Test
{
protected:
    void SetUp() override
    {
        ResetSensors();
        StopPlatformServices();
    }
    void TearDown() override
    {
        ResetSensors();
        StopPlatformServices();
        // A test below sets orientation 3, which turns samples and headings, so it must not stay
        // for the next test.
        SetRuvovCurrentOrientation(1);
    }
};

// Copies the queue out by index, oldest first, and expects each index below the count to be
// readable.
std::vector<AccelerationSample> FrameSamples()
{
    std::vector<AccelerationSample> samples(static_cast<size_t>(GetAccelerationSampleCount()));
    for (size_t i = 0; i < samples.size(); ++i)
        EXPECT_TRUE(GetAccelerationSample(static_cast<int>(i), samples[i]));
    return samples;
}

TEST_F(EngineSensors, TheQueueHoldsOneInputFramesSamples)
{
    AddAccelerationSample(1, 0, 0, 2.0);
    AddAccelerationSample(0, 1, 0, 2.25);
    std::vector<AccelerationSample> samples = FrameSamples();
    ASSERT_EQ(samples.size(), 2u);
    EXPECT_EQ(samples[0].deltaTime, 0.0f);  // the first sample after start
    EXPECT_FLOAT_EQ(samples[1].deltaTime, 0.25f);
    EXPECT_EQ(GetLastAcceleration(), (MotionVector{0, 1, 0}));

    GetTouchTable().AdvanceFrame();
    EXPECT_EQ(GetAccelerationSampleCount(), 2);  // kept until the next frame's first sample
    AddAccelerationSample(0, 0, 1, 2.5);
    samples = FrameSamples();
    ASSERT_EQ(samples.size(), 1u);
    // 2.5 - 2.25: the time of the last sample outlives the emptied queue, so the step across a
    // frame is still measured.
    EXPECT_FLOAT_EQ(samples[0].deltaTime, 0.25f);
    EXPECT_EQ(samples[0].z, 1.0f);

    // One sample is left, so index 1 is just past the end.
    AccelerationSample none;
    EXPECT_FALSE(GetAccelerationSample(1, none));
    EXPECT_FALSE(GetAccelerationSample(-1, none));
    ClearAccelerationSamples();
    EXPECT_EQ(GetAccelerationSampleCount(), 0);
    EXPECT_EQ(GetLastAcceleration(), MotionVector{});
}

// Writes to gyro 1 and 2 must leave the record as gyro 0 set it.
TEST_F(EngineSensors, OnlyGyroZeroIsStored)
{
    SetGyroRotationRate(0, 1, 2, 3);
    SetGyroRotationRate(1, 9, 9, 9);
    SetGyroGravity(0, 0, -1, 0);
    SetGyroAttitude(0, 0, 0, 1, 0);
    SetGyroAttitude(2, 1, 1, 1, 1);
    const MotionRecord& motion = GetMotionRecord();
    EXPECT_EQ(motion.rotationRate, (MotionVector{1, 2, 3}));
    EXPECT_EQ(motion.gravity, (MotionVector{0, -1, 0}));
    EXPECT_EQ(motion.attitude, (MotionQuaternion{0, 0, 1, 0}));
    ResetSensors();
    EXPECT_EQ(GetMotionRecord().attitude, MotionQuaternion{});
}

TEST_F(EngineSensors, TheShellReachesTheEngineThroughTheInstalledReceivers)
{
    InstallSensorReceivers();
    // Set before the samples arrive, since the expected values below are those turned by a
    // quarter.
    SetRuvovCurrentOrientation(3);
    RuvovAccelerometerHandler(1, 0, 0, 1.0);
    RuvovUpdateMotionInput();
    RuvovHeadingUpdated(10, 10, 0, 0, 0, 5.0);
    UninstallSensorReceivers();
    RuvovAccelerometerHandler(1, 0, 0, 1.5);  // nothing receives it
    EXPECT_EQ(GetAccelerationSampleCount(), 1);
    // The x axis that went in comes out as y.
    EXPECT_EQ(GetLastAcceleration(), (MotionVector{0, 1, 0}));
    // The sine of 45 degrees, the z part of a quarter turn about z.
    EXPECT_FLOAT_EQ(GetMotionRecord().attitude.z, 0.70710677f);
    // The heading of 10 plus the 90 degrees of the turn.
    EXPECT_FLOAT_EQ(GetLastHeading().magneticHeading, 100.0f);
    EXPECT_EQ(GetLastHeading().timestamp, 5.0);
}

// One thread adds while this one reads. No frame is advanced in between, so nothing empties the
// queue and all 1000 samples must be there at the end.
TEST_F(EngineSensors, SamplesFromTheMotionThreadAreNotLost)
{
    std::thread motion([] {
        for (int i = 0; i < 1000; ++i)
            AddAccelerationSample(0, 0, 1, 1.0 + i);
    });
    for (int i = 0; i < 1000; ++i)
    {
        AccelerationSample sample;
        // The index is -1 while the queue is still empty, which is refused; the result is ignored
        // because only the concurrent access matters here.
        GetAccelerationSample(GetAccelerationSampleCount() - 1, sample);
    }
    // The count is final only once the adding thread has ended.
    motion.join();
    EXPECT_EQ(GetAccelerationSampleCount(), 1000);
}
} // namespace

namespace
{
TEST(EngineControllers, ControllersReachTheInputManagersJoysticksAndKeys)
{
    InstallSensorReceivers();
    GetGameControllerSupport().available = true;
    GameControllerState pad;
    pad.extended = true;
    pad.leftX = 0.75f;
    pad.a = true;
    GetGameControllerSupport().connected = {pad};
    SetManagerPtrInContext(ManagerContext::kInputManager, nullptr);
    RuvovUpdateGameControllers();  // before the manager exists: nothing, and no crash
    auto* input = static_cast<InputManager*>(Object::Produce(InputManager::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    SetManagerPtrInContext(ManagerContext::kInputManager, input);
    RuvovUpdateGameControllers();
    // The first connected pad is joystick 1, and its left stick's x is axis 0.
    EXPECT_EQ(input->GetJoystickPosition(1, 0), 0.75f);
    EXPECT_TRUE(input->GetKey(KeyNameToKeyCode("joystick 1 button 14")));
    // The same press also shows under the name without a number: code 344 beside 364 for joystick
    // 1.
    EXPECT_TRUE(input->GetKey(KeyNameToKeyCode("joystick button 14")));
    EXPECT_FALSE(input->GetKey(KeyNameToKeyCode("joystick 1 button 13")));
    // Empties the slot again so that later tests do not find this manager.
    SetManagerPtrInContext(ManagerContext::kInputManager, nullptr);
    StopPlatformServices();
    UninstallSensorReceivers();
}
} // namespace

namespace
{
TEST(EngineInputStartup, StartAndCleanupEmptyTheTouchesAndTheSamples)
{
    TouchRecord touch;
    GetTouchTable().RecordTouch(touch);
    AddAccelerationSample(1, 0, 0, 1.0);
    InitInput();
    EXPECT_EQ(GetTouchTable().GetFrameCounter(), 1u);
    EXPECT_EQ(GetTouchTable().GetUsedCount(), 0);
    EXPECT_EQ(GetAccelerationSampleCount(), 0);
    // Fills touches and samples a second time, so that CleanupInput has something to empty;
    // AdvanceFrame takes the counter from 1 to 2.
    GetTouchTable().RecordTouch(touch);
    GetTouchTable().AdvanceFrame();
    AddAccelerationSample(1, 0, 0, 2.0);
    CleanupInput();
    EXPECT_EQ(GetTouchTable().GetActiveTouchCount(), 0);
    EXPECT_EQ(GetAccelerationSampleCount(), 0);
    EXPECT_EQ(GetTouchTable().GetFrameCounter(), 2u);  // the counter runs on
    StopPlatformServices();
    ResetSensors();
}
} // namespace
