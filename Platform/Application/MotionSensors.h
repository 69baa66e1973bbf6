#pragma once
// The shell's side of the motion sensors, location and heading: turns the
// platform's values into the content orientation and hands them to the
// engine through the receivers it installs. Without a motion manager (the
// host has none) the per-frame update sends zeros and the identity
// attitude; accelerometer samples come from the recorded input file.
// Main thread, but for the accelerometer handler (the motion thread).
struct MotionVector
{
    float x = 0, y = 0, z = 0;
    bool operator==(const MotionVector&) const = default;
};

struct MotionQuaternion
{
    float x = 0, y = 0, z = 0, w = 1;
    bool operator==(const MotionQuaternion&) const = default;
};

// The engine's entries; a null entry is skipped.
struct MotionReceivers
{
    void (*addAccelerationSample)(float x, float y, float z, double timestamp) = nullptr;
    void (*setGyroRotationRate)(int gyro, float x, float y, float z) = nullptr;
    void (*setGyroRotationRateUnbiased)(int gyro, float x, float y, float z) = nullptr;
    void (*setGyroUserAcceleration)(int gyro, float x, float y, float z) = nullptr;
    void (*setGyroGravity)(int gyro, float x, float y, float z) = nullptr;
    void (*setGyroAttitude)(int gyro, float x, float y, float z, float w) = nullptr;
    void (*setLastLocation)(double timestamp, float latitude, float longitude, float altitude,
                            float horizontalAccuracy, float verticalAccuracy) = nullptr;
    void (*setLastHeading)(float magnetic, float trueHeading, float x, float y, float z, double timestamp) = nullptr;
};
MotionReceivers& GetMotionReceivers();

// Whether sensor axes and headings follow the content orientation (true at start).
bool& SensorsFollowOrientation();

// (x, y, z) in orientation o: 2 (-x, -y, z), 3 (-y, x, z), 4 (y, -x, z), else unchanged.
MotionVector TurnSensorVector(MotionVector v, int orientation);
// (heading + 360 + offset) mod 360, offset -180, -270, -90 for 2, 3, 4, else 0.
float TurnHeading(float heading, int orientation);
// attitude x the orientation's quaternion for 2, 3, 4; else unchanged.
MotionQuaternion TurnAttitude(MotionQuaternion attitude, int orientation);
// Seconds between accelerometer samples, 1 / frequency; 0 when the
// frequency is below 1, which leaves the accelerometer off.
float AccelerometerInterval(int frequency);

// One accelerometer sample from the platform (timestamp on the sensor clock).
void RuvovAccelerometerHandler(float x, float y, float z, double timestamp);
// The per-frame motion record, before the touches are processed.
void RuvovUpdateMotionInput();

// Location and heading callbacks; statuses 0 at start, 2 after an update,
// 3 after a failure.
void RuvovLocationUpdated(double timestamp, double latitude, double longitude, double altitude,
                          double horizontalAccuracy, double verticalAccuracy);
void RuvovHeadingUpdated(double magnetic, double trueHeading, double x, double y, double z, double timestamp);
void RuvovLocationFailed();
int RuvovGetLocationStatus();
int RuvovGetHeadingStatus();

// The motion services' state; owned by the platform's services.
struct MotionState
{
    int locationStatus = 0;
    int headingStatus = 0;
    bool followOrientation = true;
};
// The platform services' one (see PlatformServices.h).
MotionState& GetMotionState();
