/*
 * Keeps the latest sensor readings in file-level records and forwards controller input to the
 * input manager. InstallSensorReceivers puts the functions into the receiver tables, through which
 * the readings then arrive. Accelerometer samples collect in a queue that AddAccelerationSample
 * empties when the touch table's frame counter has moved on. The queue functions take its lock;
 * the gyro, location and heading records have none, and their getters return references through
 * which later writes show.
 */
#include "Runtime/Input/Sensors.h"

#include "Platform/Application/GameControllers.h"
#include "Platform/Application/TouchTable.h"
#include "Runtime/Core/Objects/ManagerContext.h"
#include "Runtime/Input/InputManager.h"

#include <mutex>

namespace
{
struct AccelerationQueue
{
    // Recursive because AddAccelerationSample and ResetSensors call ClearAccelerationSamples while
    // they hold it; locking a plain mutex twice on one thread is undefined and would typically
    // hang.
    std::recursive_mutex lock;
    std::vector<AccelerationSample> samples;
    MotionVector last;
    double lastTime = 0;
    uint32_t frame = 0;
};

// Emptied with the motion records by ResetSensors.
AccelerationQueue gAcceleration;

AccelerationQueue& Queue() { return gAcceleration; }

MotionRecord gMotion;
LocationRecord gLocation;
HeadingRecord gHeading;

void Store(MotionVector& into, int gyro, float x, float y, float z)
{
    if (gyro == 0)
        into = {x, y, z};
}
// Controller input waits for the input manager: nothing before it exists.
InputManager* ExistingInputManager()
{
    return static_cast<InputManager*>(GetGameManagerIfExists(ManagerContext::kInputManager));
}

void SetJoystickAxis(int joystick, int axis, float value)
{
    if (InputManager* input = ExistingInputManager())
        input->SetJoystickPosition(joystick, axis, value);
}

void SetControllerKeyState(int code, bool pressed)
{
    if (InputManager* input = ExistingInputManager())
        input->SetKeyState(code, pressed ? 1 : 0);
}

// An unknown name gives 0, the code that SetKeyState ignores.
int ControllerKeyCode(const char* name) { return KeyNameToKeyCode(name); }
} // namespace

void AddAccelerationSample(float x, float y, float z, double timestamp)
{
    AccelerationQueue& queue = Queue();
    std::lock_guard<std::recursive_mutex> hold(queue.lock);
    const uint32_t frame = GetTouchTable().GetFrameCounter();
    // The old samples go when the first sample of another frame arrives, not when that frame
    // begins, so until then the count can still include them.
    if (frame != queue.frame)
        ClearAccelerationSamples();
    // A lastTime of 0 stands for no earlier sample. It outlives the clear above, so the first
    // sample of a frame is still measured from the last one of the frame before: 10.00 followed by
    // 10.02 gives about 0.02, not 0.
    const float deltaTime = queue.lastTime > 0 ? static_cast<float>(timestamp - queue.lastTime) : 0.0f;
    queue.samples.push_back({x, y, z, deltaTime});
    queue.last = {x, y, z};
    queue.lastTime = timestamp;
    queue.frame = frame;
}

void ClearAccelerationSamples()
{
    AccelerationQueue& queue = Queue();
    std::lock_guard<std::recursive_mutex> hold(queue.lock);
    // lastTime and frame are left alone here, which keeps the next sample's deltaTime continuous.
    // ResetSensors zeroes them itself.
    queue.samples.clear();
    queue.last = {};
}

int GetAccelerationSampleCount()
{
    AccelerationQueue& queue = Queue();
    std::lock_guard<std::recursive_mutex> hold(queue.lock);
    return static_cast<int>(queue.samples.size());
}

bool GetAccelerationSample(int index, AccelerationSample& sample)
{
    AccelerationQueue& queue = Queue();
    std::lock_guard<std::recursive_mutex> hold(queue.lock);
    if (index < 0 || static_cast<size_t>(index) >= queue.samples.size())
        return false;
    sample = queue.samples[static_cast<size_t>(index)];
    return true;
}

MotionVector GetLastAcceleration()
{
    AccelerationQueue& queue = Queue();
    std::lock_guard<std::recursive_mutex> hold(queue.lock);
    // Returned by value, so the copy is made while the lock is held.
    return queue.last;
}

void SetGyroRotationRate(int gyro, float x, float y, float z) { Store(gMotion.rotationRate, gyro, x, y, z); }
void SetGyroRotationRateUnbiased(int gyro, float x, float y, float z)
{
    Store(gMotion.rotationRateUnbiased, gyro, x, y, z);
}
void SetGyroGravity(int gyro, float x, float y, float z) { Store(gMotion.gravity, gyro, x, y, z); }
void SetGyroUserAcceleration(int gyro, float x, float y, float z) { Store(gMotion.userAcceleration, gyro, x, y, z); }

void SetGyroAttitude(int gyro, float x, float y, float z, float w)
{
    if (gyro == 0)
        gMotion.attitude = {x, y, z, w};
}

const MotionRecord& GetMotionRecord() { return gMotion; }

void SetLastLocation(double timestamp, float latitude, float longitude, float altitude, float horizontalAccuracy,
                     float verticalAccuracy)
{
    gLocation = {timestamp, latitude, longitude, altitude, horizontalAccuracy, verticalAccuracy};
}

void SetLastHeading(float magneticHeading, float trueHeading, float x, float y, float z, double timestamp)
{
    gHeading = {magneticHeading, trueHeading, x, y, z, timestamp};
}

const LocationRecord& GetLastLocation() { return gLocation; }
const HeadingRecord& GetLastHeading() { return gHeading; }

void ResetSensors()
{
    AccelerationQueue& queue = Queue();
    {
        std::lock_guard<std::recursive_mutex> hold(queue.lock);
        ClearAccelerationSamples();
        // With lastTime back at 0, the first sample after a reset gets a deltaTime of 0 instead of
        // the gap since the last one.
        queue.lastTime = 0;
        queue.frame = 0;
    }
    gMotion = {};
    gLocation = {};
    gHeading = {};
}

void InstallSensorReceivers()
{
    MotionReceivers& to = GetMotionReceivers();
    to.addAccelerationSample = &AddAccelerationSample;
    to.setGyroRotationRate = &SetGyroRotationRate;
    to.setGyroRotationRateUnbiased = &SetGyroRotationRateUnbiased;
    to.setGyroUserAcceleration = &SetGyroUserAcceleration;
    to.setGyroGravity = &SetGyroGravity;
    to.setGyroAttitude = &SetGyroAttitude;
    to.setLastLocation = &SetLastLocation;
    to.setLastHeading = &SetLastHeading;
    GetGameControllerReceivers() = {&SetJoystickAxis, &SetControllerKeyState, &ControllerKeyCode};
}

void UninstallSensorReceivers()
{
    // Empty tables replace the installed ones, which drops the pointers to the functions above.
    GetMotionReceivers() = {};
    GetGameControllerReceivers() = {};
}
