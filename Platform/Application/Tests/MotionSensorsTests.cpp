/*
 * The tests feed accelerometer, heading, location and attitude input into the platform's motion
 * callbacks and check what reaches the registered receivers. The fixture installs receivers that
 * append to one global record, so a test calls a callback and then compares the recorded values.
 * The current content orientation and the follow switch decide whether a value is turned on its
 * way through. Both are global, as are the receivers, and are put back after each test. The
 * turning functions are also called directly, without receivers.
 */
#include "Platform/Application/ContentOrientation.h"
#include "Platform/Application/MotionSensors.h"
#include "Platform/Application/PlatformServices.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
// What the receivers were given, in order of arrival. The lambdas installed in SetUp capture
// nothing, so they reach this record as a global.
struct MotionCalls
{
    std::vector<MotionVector> samples, vectors;
    std::vector<MotionQuaternion> attitudes;
    std::vector<std::vector<float>> headings;
    std::vector<std::vector<double>> locations;
};
MotionCalls gMotionCalls;

class MotionSensors : public testing::Test
{
protected:
    void SetUp() override
    {
        gMotionCalls = {};
        MotionReceivers& to = GetMotionReceivers();
        to.addAccelerationSample = [](float x, float y, float z, double) { gMotionCalls.samples.push_back({x, y, z}); };
        // One lambda serves four receivers, so an update that calls each of them once adds four
        // entries to vectors. The leading int is dropped.
        auto vector = [](int, float x, float y, float z) { gMotionCalls.vectors.push_back({x, y, z}); };
        to.setGyroRotationRate = to.setGyroRotationRateUnbiased = to.setGyroUserAcceleration = to.setGyroGravity =
            vector;
        to.setGyroAttitude = [](int, float x, float y, float z, float w) {
            gMotionCalls.attitudes.push_back({x, y, z, w});
        };
        to.setLastHeading = [](float magnetic, float trueHeading, float x, float y, float z, double) {
            gMotionCalls.headings.push_back({magnetic, trueHeading, x, y, z});
        };
        to.setLastLocation = [](double time, float lat, float lon, float alt, float h, float v) {
            gMotionCalls.locations.push_back({time, lat, lon, alt, h, v});
        };
        // Puts the location and heading statuses back to 0, which the status checks below start
        // from.
        StopPlatformServices();
    }
    void TearDown() override
    {
        // The receivers write into this file's global, so they are taken out before other tests
        // run. Orientation 1 leaves vectors unturned.
        GetMotionReceivers() = {};
        SetRuvovCurrentOrientation(1);
        SensorsFollowOrientation() = true;
        StopPlatformServices();
    }
};

TEST_F(MotionSensors, VectorsTurnIntoTheContentOrientation)
{
    struct Case
    {
        int orientation;
        MotionVector turned;
    };
    // With {1, 2, 3} the source of each result shows: orientation 2 negates x and y, 3 gives (-y,
    // x, z) and 4 gives (y, -x, z). Values 5 and 0 leave the vector as it is, and z never changes.
    const Case cases[] = {{1, {1, 2, 3}}, {2, {-1, -2, 3}}, {3, {-2, 1, 3}}, {4, {2, -1, 3}}, {5, {1, 2, 3}}, {0, {1, 2, 3}}};
    for (const Case& c : cases)
        EXPECT_EQ(TurnSensorVector({1, 2, 3}, c.orientation), c.turned) << c.orientation;
}

TEST_F(MotionSensors, AccelerometerSamplesFollowTheOrientationOnlyWhenAsked)
{
    SetRuvovCurrentOrientation(3);
    RuvovAccelerometerHandler(1, 0, 0, 0.5);
    SetRuvovCurrentOrientation(2);
    RuvovAccelerometerHandler(1, 0, 0, 0.6);
    // The orientation is still 2 here, so the third sample would be {-1, 0, 0} if the switch were
    // not looked at for each sample.
    SensorsFollowOrientation() = false;
    RuvovAccelerometerHandler(1, 0, 0, 0.7);
    EXPECT_EQ(gMotionCalls.samples, (std::vector<MotionVector>{{0, 1, 0}, {-1, 0, 0}, {1, 0, 0}}));
}

TEST_F(MotionSensors, HeadingsTurnModulo360)
{
    struct Case
    {
        float heading;
        int orientation;
        float turned;
    };
    // Orientations 1 to 4 add 0, 180, 90 and 270 degrees, modulo 360. A heading of 10 in
    // orientation 4 gives 280, the same as 10 - 90 brought back into range.
    const Case cases[] = {{10, 4, 280}, {10, 1, 10}, {10, 2, 190}, {10, 3, 100}, {350, 1, 350}, {0, 4, 270}};
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(TurnHeading(c.heading, c.orientation), c.turned) << c.heading << " " << c.orientation;
}

TEST_F(MotionSensors, HeadingCallbackTurnsHeadingsAndRawAxes)
{
    SetRuvovCurrentOrientation(4);
    RuvovHeadingUpdated(10, 20, 1, 2, 3, 100);
    SensorsFollowOrientation() = false;
    // With following off, 370 passes through as 370: neither the turn nor the modulo is applied.
    // In the first call both headings gain 270 and the axes (1, 2, 3) become (2, -1, 3).
    RuvovHeadingUpdated(370, 20, 1, 2, 3, 100);
    ASSERT_EQ(gMotionCalls.headings.size(), 2u);
    EXPECT_EQ(gMotionCalls.headings[0], (std::vector<float>{280, 290, 2, -1, 3}));
    EXPECT_EQ(gMotionCalls.headings[1], (std::vector<float>{370, 20, 1, 2, 3}));
    // A heading update moves the heading status alone; the location status stays at its start
    // value.
    EXPECT_EQ(RuvovGetHeadingStatus(), 2);
    EXPECT_EQ(RuvovGetLocationStatus(), 0);
}

TEST_F(MotionSensors, LocationUpdatesAndFailuresSetTheStatuses)
{
    RuvovLocationUpdated(1.5e9, 48.25, 16.5, 200, 10, 20);
    EXPECT_EQ(RuvovGetLocationStatus(), 2);
    ASSERT_EQ(gMotionCalls.locations.size(), 1u);
    EXPECT_EQ(gMotionCalls.locations[0], (std::vector<double>{1.5e9, 48.25, 16.5, 200, 10, 20}));
    // Unlike an update, a failure sets both statuses, although no heading was ever asked for here.
    RuvovLocationFailed();
    EXPECT_EQ(RuvovGetLocationStatus(), 3);
    EXPECT_EQ(RuvovGetHeadingStatus(), 3);
}

TEST_F(MotionSensors, WithoutAMotionManagerTheRecordIsZeroAndTheAttitudeTurned)
{
    RuvovUpdateMotionInput();
    SetRuvovCurrentOrientation(2);
    RuvovUpdateMotionInput();
    // Two updates times four vector receivers make eight zero vectors.
    EXPECT_EQ(gMotionCalls.vectors, std::vector<MotionVector>(8, MotionVector{}));
    ASSERT_EQ(gMotionCalls.attitudes.size(), 2u);
    EXPECT_EQ(gMotionCalls.attitudes[0], (MotionQuaternion{0, 0, 0, 1}));
    // The identity times the upside-down quarter turn is that turn.
    EXPECT_EQ(gMotionCalls.attitudes[1], (MotionQuaternion{0, 0, 1, 0}));
}

TEST_F(MotionSensors, AttitudeIsMultipliedOnTheRight)
{
    // A quarter turn about z followed by landscape left's quarter turn back.
    const float h = 0.70710677f;
    // The expected result corresponds to a turn of (0, 0, h, -h): z = h*h - h*h = 0 and w = -h*h -
    // h*h = -1. A quaternion with w = -1 is the same rotation as the identity, so the sign is not
    // an error.
    const MotionQuaternion turned = TurnAttitude({0, 0, h, h}, 3);
    EXPECT_NEAR(turned.x, 0, 1e-6);
    EXPECT_NEAR(turned.y, 0, 1e-6);
    EXPECT_NEAR(turned.z, 0, 1e-6);
    EXPECT_NEAR(turned.w, -1, 1e-6);
    const MotionQuaternion x{1, 0, 0, 0};
    // Multiplying on the left would give k * i = +j, so this case tells the two orders apart.
    // Turns about the same axis, as above, commute and could not.
    const MotionQuaternion rightOfX = TurnAttitude(x, 2);  // i * k = -j
    EXPECT_EQ(rightOfX, (MotionQuaternion{0, -1, 0, 0}));
    EXPECT_EQ(TurnAttitude(x, 1), x);
}

TEST_F(MotionSensors, AccelerometerIntervalIsOneOverTheFrequency)
{
    EXPECT_FLOAT_EQ(AccelerometerInterval(60), 1.0f / 60.0f);
    // A frequency of zero or below gives an interval of 0 instead of a division by zero or a
    // negative interval.
    EXPECT_EQ(AccelerometerInterval(0), 0.0f);
    EXPECT_EQ(AccelerometerInterval(-5), 0.0f);
}
} // namespace
