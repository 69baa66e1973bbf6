#pragma once
// The engine's sensor state, written by the shell and read by the input
// API: the accelerometer samples of the current input frame, the motion
// record, and the last location and heading. Values keep the platform's
// units (g, radians per second, degrees, metres; sample timestamps in
// seconds of the sensor clock, location and heading ones since 1970).
//
// The samples are guarded by one lock, as the shell adds them from its
// motion thread; the other records are written on the main thread.
#include "Platform/Application/MotionSensors.h"

#include <cstdint>
#include <vector>

struct AccelerationSample
{
    float x = 0, y = 0, z = 0;
    float deltaTime = 0;  // since the previous sample, 0 for the first
};

struct MotionRecord
{
    MotionVector rotationRate, gravity, rotationRateUnbiased, userAcceleration;
    MotionQuaternion attitude;
};

struct LocationRecord
{
    double timestamp = 0;
    float latitude = 0, longitude = 0, altitude = 0;
    float horizontalAccuracy = 0, verticalAccuracy = 0;
};

struct HeadingRecord
{
    float magneticHeading = 0, trueHeading = 0;
    float rawX = 0, rawY = 0, rawZ = 0;
    double timestamp = 0;
};

// The first sample of a new input frame discards the previous frame's ones.
void AddAccelerationSample(float x, float y, float z, double timestamp);
// Empties the queue and zeroes the last acceleration.
void ClearAccelerationSamples();
int GetAccelerationSampleCount();
// False outside 0 .. count - 1.
bool GetAccelerationSample(int index, AccelerationSample& sample);
MotionVector GetLastAcceleration();

// Only gyro 0 exists; the others are ignored.
void SetGyroRotationRate(int gyro, float x, float y, float z);
void SetGyroRotationRateUnbiased(int gyro, float x, float y, float z);
void SetGyroGravity(int gyro, float x, float y, float z);
void SetGyroUserAcceleration(int gyro, float x, float y, float z);
void SetGyroAttitude(int gyro, float x, float y, float z, float w);
const MotionRecord& GetMotionRecord();

void SetLastLocation(double timestamp, float latitude, float longitude, float altitude, float horizontalAccuracy,
                     float verticalAccuracy);
void SetLastHeading(float magneticHeading, float trueHeading, float x, float y, float z, double timestamp);
const LocationRecord& GetLastLocation();
const HeadingRecord& GetLastHeading();

// Everything back to its start: no samples, zero records, identity attitude.
void ResetSensors();
// Hands the setters above to the shell (and takes them back), with the
// game controllers' joystick axes and button keys into the input manager.
void InstallSensorReceivers();
void UninstallSensorReceivers();
