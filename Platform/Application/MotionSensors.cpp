#include "Platform/Application/MotionSensors.h"

#include "Platform/Application/ContentOrientation.h"
#include "Platform/Application/PlatformCallbacks.h"

#include <cmath>

namespace
{
constexpr float kHalfRoot2 = 0.70710677f;
MotionState& MotionServiceState() { return GetMotionState(); }

int FollowedOrientation() { return SensorsFollowOrientation() ? RuvovCurrentOrientation() : 0; }

MotionQuaternion Multiply(const MotionQuaternion& a, const MotionQuaternion& b)
{
    return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y, a.w * b.y - a.x * b.z + a.y * b.w + a.z * b.x,
            a.w * b.z + a.x * b.y - a.y * b.x + a.z * b.w, a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
}

template<class Entry, class... Args> void Send(Entry entry, Args... args)
{
    if (entry)
        entry(args...);
}

void SendVector(void (*entry)(int, float, float, float), MotionVector v)
{
    v = TurnSensorVector(v, FollowedOrientation());
    Send(entry, 0, v.x, v.y, v.z);
}
} // namespace

MotionReceivers& GetMotionReceivers() { return GetPlatformCallbacks().motion; }

bool& SensorsFollowOrientation() { return MotionServiceState().followOrientation; }

MotionVector TurnSensorVector(MotionVector v, int orientation)
{
    switch (orientation)
    {
    case 2: return {-v.x, -v.y, v.z};
    case 3: return {-v.y, v.x, v.z};
    case 4: return {v.y, -v.x, v.z};
    default: return v;
    }
}

float TurnHeading(float heading, int orientation)
{
    const float offset = orientation == 2 ? -180.0f : orientation == 3 ? -270.0f : orientation == 4 ? -90.0f : 0.0f;
    return std::fmod(heading + 360.0f + offset, 360.0f);
}

MotionQuaternion TurnAttitude(MotionQuaternion attitude, int orientation)
{
    switch (orientation)
    {
    case 2: return Multiply(attitude, {0, 0, 1, 0});
    case 3: return Multiply(attitude, {0, 0, kHalfRoot2, -kHalfRoot2});
    case 4: return Multiply(attitude, {0, 0, -kHalfRoot2, -kHalfRoot2});
    default: return attitude;
    }
}

float AccelerometerInterval(int frequency) { return frequency >= 1 ? 1.0f / static_cast<float>(frequency) : 0.0f; }

void RuvovAccelerometerHandler(float x, float y, float z, double timestamp)
{
    const MotionVector v = TurnSensorVector({x, y, z}, FollowedOrientation());
    Send(GetMotionReceivers().addAccelerationSample, v.x, v.y, v.z, timestamp);
}

void RuvovUpdateMotionInput()
{
    // No motion manager: no gyro and no device motion, so zeros and the
    // identity attitude, turned as a device would send them.
    const MotionReceivers& to = GetMotionReceivers();
    SendVector(to.setGyroRotationRate, {});
    SendVector(to.setGyroRotationRateUnbiased, {});
    SendVector(to.setGyroUserAcceleration, {});
    SendVector(to.setGyroGravity, {});
    const MotionQuaternion attitude = TurnAttitude({}, FollowedOrientation());
    Send(to.setGyroAttitude, 0, attitude.x, attitude.y, attitude.z, attitude.w);
}

void RuvovLocationUpdated(double timestamp, double latitude, double longitude, double altitude,
                          double horizontalAccuracy, double verticalAccuracy)
{
    MotionServiceState().locationStatus = 2;
    Send(GetMotionReceivers().setLastLocation, timestamp, static_cast<float>(latitude), static_cast<float>(longitude),
         static_cast<float>(altitude), static_cast<float>(horizontalAccuracy), static_cast<float>(verticalAccuracy));
}

void RuvovHeadingUpdated(double magnetic, double trueHeading, double x, double y, double z, double timestamp)
{
    MotionServiceState().headingStatus = 2;
    const int orientation = FollowedOrientation();
    const MotionVector raw =
        TurnSensorVector({static_cast<float>(x), static_cast<float>(y), static_cast<float>(z)}, orientation);
    float headings[2] = {static_cast<float>(magnetic), static_cast<float>(trueHeading)};
    if (SensorsFollowOrientation())
        for (float& heading : headings)
            heading = TurnHeading(heading, orientation);
    Send(GetMotionReceivers().setLastHeading, headings[0], headings[1], raw.x, raw.y, raw.z, timestamp);
}

void RuvovLocationFailed() { MotionServiceState().locationStatus = MotionServiceState().headingStatus = 3; }
int RuvovGetLocationStatus() { return MotionServiceState().locationStatus; }
int RuvovGetHeadingStatus() { return MotionServiceState().headingStatus; }
