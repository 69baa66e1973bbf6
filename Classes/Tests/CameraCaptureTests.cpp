/*
 * Drives the camera capture entry points and the controller behind them against cameras described
 * in the device profile. Each test installs its cameras with a scope, opens a capture and checks
 * which preset, frame rate range or error result comes out. Frames arrive only as a test moves the
 * manual clock and turns the main run loop, which makes delivery repeatable. The copying tests
 * then check that pixels leave bottom row first, without padding or overrun. The device profile,
 * clock, run loop and engine table are shared by the process, so the tests put them back or clear
 * them.
 */
#include "Classes/CameraCaptureController.h"
#include "Classes/ShellServices.h"
#include "Platform/Application/ContentOrientation.h"
#include "Platform/Application/ManualTimeSinceStartup.h"
#include "Platform/Application/RunLoop.h"
#include "Platform/CameraCapture/Testing/SyntheticCamera.h"
#include "Platform/GLES/GLESDispatch.h"
#include "Platform/GLES/HeadlessContextGLES.h"
#include "Runtime/Video/CameraCaptureFunctions.h"

#include <gtest/gtest.h>

#include <cstring>
#include <limits>

namespace
{
// The device profile's cameras while the scope lives.
class CameraProfileScope
{
public:
    // The whole current profile is saved before anything changes, so fields other than the cameras
    // and the permission keep their values.
    explicit CameraProfileScope(std::vector<CameraProfile> cameras, int permission = 0) : m_Saved(GetDeviceProfile())
    {
        DeviceProfile profile = m_Saved;
        profile.cameras = std::move(cameras);
        profile.videoCapturePermission = permission;
        SetDeviceProfile(profile);
    }
    // Restores the profile seen at construction, so overlapping scopes must end in reverse order,
    // as block scoping ensures.
    ~CameraProfileScope() { SetDeviceProfile(m_Saved); }

private:
    DeviceProfile m_Saved;
};

// Each range is a pair of lowest and highest frames per second, so {2, 30} allows 2 to 30.
CameraProfile MakeCamera(std::vector<int> presets, std::vector<std::pair<float, float>> ranges, bool front = false)
{
    CameraProfile camera;
    camera.name = front ? "Front Camera" : "Back Camera";
    camera.front = front;
    camera.presets = std::move(presets);
    camera.frameRateRanges = std::move(ranges);
    return camera;
}

// Gives each test a current GLES 2 context, a clock that stands still at 100 s and an empty run
// loop.
class CameraCaptureTest : public testing::Test
{
protected:
    void SetUp() override
    {
        std::string error;
        m_Context = HeadlessContextGLES::Create(2, error);
        ASSERT_TRUE(m_Context) << error;
        ASSERT_TRUE(m_Context->MakeCurrent(error)) << error;
        SetManualTimeSinceStartup(100.0);
        GetMainRunLoop().Reset();
    }
    void TearDown() override
    {
        // Drops work still queued by the test before the clock is released, so it cannot run in a
        // later test.
        GetMainRunLoop().Reset();
        ClearManualTimeSinceStartup();
    }
    // Runs the main run loop while moving the clock on by a frame.
    void RunFrame()
    {
        // The clock moves before the turn, so whatever the loop runs already sees the new time.
        AdvanceManualTimeSinceStartup(1.0 / 30.0);
        GetMainRunLoop().RunOneTurn();
    }
    std::unique_ptr<HeadlessContextGLES> m_Context;
};

struct PresetCase
{
    int width;
    std::vector<int> settable;
    int picked; // 0: the high-quality preset
};

TEST_F(CameraCaptureTest, PresetPicksTheClosestSettableWidth)
{
    // Width 1000 is 360 from 640 and 280 from 1280, so 1280 wins. 496 is 144 from both 352 and
    // 640, and the smaller is kept. With 1280 not settable, 1920 and 640 are both 640 away and the
    // smaller wins again.
    const PresetCase cases[] = {
        {0, {352, 640, 1280, 1920}, 352},
        {5000, {352, 640, 1280, 1920}, 1920},
        {1000, {352, 640, 1280, 1920}, 1280},
        {496, {352, 640, 1280, 1920}, 352}, // a tie keeps the smaller
        {1300, {352, 640, 1920}, 1920},     // the closest cannot be set
        {1280, {352, 640, 1920}, 640},      // then a tie of 640 and 1920
        {-50000, {640}, 0},                 // no entry is nearer than the start

        {640, {}, 0},
    };
    for (const PresetCase& c : cases)
    {
        CameraProfileScope scope({MakeCamera(c.settable, {{2, 30}})});
        // The preset is chosen while opening, so the capture need not be started.
        CameraCaptureController* capture = RuvovInitCameraCapture(0, c.width, 480, 30, nullptr);
        ASSERT_NE(capture, nullptr);
        EXPECT_EQ(capture->captureSession()->SessionPreset(), c.picked) << "width " << c.width;
        RuvovStopCameraCapture(capture);
    }
}

struct FrameRateCase
{
    float fps;
    std::vector<std::pair<float, float>> ranges;
    int picked; // index; -1 none
};

TEST_F(CameraCaptureTest, FrameRateRangeIsTheNearestFirstOfEqualOnes)
{
    // For 120 the upper ends 30 and 60 are 90 and 60 away, so index 1 wins. For -5 the lower ends
    // 15 and 2 are 20 and 7 away, so index 1 wins again.
    const FrameRateCase cases[] = {
        {30, {{2, 30}, {2, 60}}, 0},
        {120, {{2, 30}, {2, 60}}, 1},
        {0, {{2, 30}, {15, 30}}, 0},
        {-5, {{15, 30}, {2, 30}}, 1},
        {24, {{30, 60}, {2, 20}}, 1}, // distances 6 and 4
        {30, {}, -1},
    };
    for (const FrameRateCase& c : cases)
    {
        CameraProfileScope scope({MakeCamera({640}, c.ranges)});
        CameraCaptureController controller;
        ASSERT_TRUE(controller.InitCapture(GetVideoCaptureDevices()[0], 640, 480, c.fps));
        const std::optional<FrameRateRange> range = controller.PickFrameRateRange(c.fps);
        // Must stop a mismatch here, because -1 cannot be used as the index below.
        ASSERT_EQ(range.has_value(), c.picked >= 0) << "fps " << c.fps;
        if (range)
        {
            EXPECT_EQ(range->maxFrameRate, c.ranges[std::size_t(c.picked)].second) << "fps " << c.fps;
        }
    }
}

TEST_F(CameraCaptureTest, TheRangeSetsTheDeviceFrameDurationsElseTheOutputLimitsIt)
{
    {
        CameraProfileScope scope({MakeCamera({640}, {{2, 30}, {2, 60}})});
        CameraCaptureController controller;
        ASSERT_TRUE(controller.InitCapture(GetVideoCaptureDevices()[0], 640, 480, 120));
        // Durations are the inverse of rates: the picked {2, 60} gives a shortest frame of 1/60 s
        // from its upper end and a longest of 1/2 s from its lower end.
        EXPECT_DOUBLE_EQ(controller.captureDevice()->activeVideoMinFrameDuration.Seconds(), 1.0 / 60.0);
        EXPECT_DOUBLE_EQ(controller.captureDevice()->activeVideoMaxFrameDuration.Seconds(), 0.5);
    }
    CameraProfile noFormat = MakeCamera({640}, {});
    // Without an active format there is no range to pick, so the limit goes to the output and the
    // device's own durations stay unset.
    noFormat.hasActiveFormat = false;
    CameraProfileScope scope({noFormat});
    CameraCaptureController controller;
    ASSERT_TRUE(controller.InitCapture(GetVideoCaptureDevices()[0], 640, 480, 29.97f));
    // The rate is cut to a whole number, not rounded: 29.97 becomes 29, a duration of 1/29 s.
    EXPECT_EQ(controller.captureOutput()->minFrameDuration, (MediaTime{1, 29}));
    EXPECT_FALSE(controller.captureDevice()->activeVideoMinFrameDuration.valid);
    // None of these gives a usable whole rate. 1e20 and NaN do not even fit an integer, and
    // converting them would be undefined behaviour, so they have to be caught before the cast.
    for (float fps : {0.0f, -30.0f, 1e20f, std::numeric_limits<float>::quiet_NaN()})
    {
        CameraCaptureController unlimited;
        ASSERT_TRUE(unlimited.InitCapture(GetVideoCaptureDevices()[0], 640, 480, fps));
        EXPECT_FALSE(unlimited.captureOutput()->minFrameDuration.valid) << fps;
    }
}

TEST_F(CameraCaptureTest, DeniedPermissionOrAnIndexOutsideTheListOpensNothing)
{
    {
        // Permission 2 refuses even a valid index; 0, the scope's default, and 1 let the capture
        // open.
        CameraProfileScope scope({MakeCamera({640}, {{2, 30}})}, 2);
        EXPECT_EQ(RuvovInitCameraCapture(0, 640, 480, 30, nullptr), nullptr);
    }
    CameraProfileScope scope({MakeCamera({640}, {{2, 30}})}, 1);
    // With a single camera only index 0 is valid: 1 is just past the end and -1 just before the
    // start.
    EXPECT_EQ(RuvovInitCameraCapture(1, 640, 480, 30, nullptr), nullptr);
    EXPECT_EQ(RuvovInitCameraCapture(-1, 640, 480, 30, nullptr), nullptr);
    CameraCaptureController* capture = RuvovInitCameraCapture(0, 640, 480, 30, nullptr);
    EXPECT_NE(capture, nullptr) << "not determined or granted both go on";
    RuvovStopCameraCapture(capture);
}

TEST_F(CameraCaptureTest, DevicesAreListedInTheProfilesOrder)
{
    std::vector<std::pair<std::string, bool>> seen;
    // The lambda captures nothing, so it can serve as a plain callback; the list travels through
    // the user pointer. Each name is copied into a std::string.
    auto collect = [](void* list, const char* name, bool front) {
        static_cast<std::vector<std::pair<std::string, bool>>*>(list)->emplace_back(name, front);
    };
    {
        CameraProfileScope scope({});
        RuvovEnumVideoCaptureDevices(&seen, collect);
        EXPECT_TRUE(seen.empty());
    }
    CameraProfileScope scope({MakeCamera({640}, {}), MakeCamera({640}, {}, true)});
    RuvovEnumVideoCaptureDevices(&seen, collect);
    EXPECT_EQ(seen, (std::vector<std::pair<std::string, bool>>{{"Back Camera", false}, {"Front Camera", true}}));
}

TEST(CameraCaptureRotation, FollowsTheContentOrientationAndTheCamerasSide)
{
    const struct
    {
        // The two sides differ only for orientations 3 and 4, where the front camera swaps 0 and
        // 180.
        int orientation, back, front;
    } rows[] = {{1, 90, 90}, {2, 270, 270}, {3, 0, 180}, {4, 180, 0}};
    for (const auto& row : rows)
    {
        EXPECT_EQ(CameraVideoRotationFor(row.orientation, false), row.back) << row.orientation;
        EXPECT_EQ(CameraVideoRotationFor(row.orientation, true), row.front) << row.orientation;
    }
}

TEST_F(CameraCaptureTest, FramesArriveWhileRunningAndCopyBottomUpWithoutRowPadding)
{
    CameraProfileScope scope({MakeCamera({352}, {{2, 30}})});
    CameraCaptureController* capture = RuvovInitCameraCapture(0, 352, 288, 30, nullptr);
    ASSERT_NE(capture, nullptr);
    int width = -1, height = -1;
    RuvovCameraCaptureFrameSize(capture, &width, &height);
    EXPECT_EQ(width, 0);
    EXPECT_EQ(height, 0);
    // Marker values show that a read before any frame leaves the caller's memory alone.
    std::vector<std::uint32_t> none(4, 0xDEADBEEF);
    RuvovCameraCaptureReadToMemory(capture, none.data(), 0, 0); // before the first frame: nothing
    EXPECT_EQ(none[0], 0xDEADBEEF);

    RuvovStartCameraCapture(capture);
    RunFrame();
    RuvovCameraCaptureFrameSize(capture, &width, &height);
    ASSERT_EQ(width, 352);
    ASSERT_EQ(height, 288);
    // Only a reference into the sampling's current image, so it is used before further frames run.
    const PixelBuffer& image = *capture->m_CMVideoSampling.cvImageBuffer;
    EXPECT_GT(image.bytesPerRow, std::size_t(width) * 4) << "camera rows carry padding";
    // One extra pixel at the end is a guard against writing too far.
    std::vector<std::uint32_t> pixels(std::size_t(width) * std::size_t(height) + 1, 0x12345678);
    RuvovCameraCaptureReadToMemory(capture, pixels.data(), width, height);
    EXPECT_EQ(pixels[0], SyntheticCamera::PatternPixel(0, 0, height - 1)) << "the bottom row first";
    // The last output row starts at 352 * 287 = 101024 and holds the image's top row, so index
    // 101029 is source pixel (5, 0).
    EXPECT_EQ(pixels[std::size_t(width) * std::size_t(height - 1) + 5], SyntheticCamera::PatternPixel(0, 5, 0));
    EXPECT_EQ(pixels.back(), 0x12345678u) << "nothing past the buffer";
    EXPECT_TRUE(RuvovCameraCaptureVerticallyMirrored(capture));

    RuvovPauseCameraCapture(capture);
    // Counted after the pause, so the two turns below must add nothing.
    const int delivered = capture->captureSession()->FramesDelivered();
    RunFrame();
    RunFrame();
    EXPECT_EQ(capture->captureSession()->FramesDelivered(), delivered) << "no frames while paused";
    RuvovCameraCaptureFrameSize(capture, &width, &height);
    EXPECT_EQ(width, 352) << "the size stays while paused";
    RuvovStartCameraCapture(capture);
    RunFrame();
    // Just one more: frames missed during the pause are not delivered late.
    EXPECT_EQ(capture->captureSession()->FramesDelivered(), delivered + 1);
    RuvovStopCameraCapture(capture);
}

TEST_F(CameraCaptureTest, AFourByTwoFrameWithPaddedRowsCopiesTwoTightRows)
{
    CameraProfileScope scope({MakeCamera({640}, {{2, 30}})});
    CameraCaptureController* capture = RuvovInitCameraCapture(0, 640, 480, 30, nullptr);
    ASSERT_NE(capture, nullptr);
    SampleBuffer sample;
    // Four pixels need 16 bytes, so each 32-byte row ends in 16 bytes of padding.
    sample.image = CreatePixelBuffer(4, 2, 32);
    for (int y = 0; y < 2; ++y)
        for (std::size_t i = 0; i < 32; ++i)
            sample.image->Row(y)[i] = std::uint8_t(y * 100 + int(i));
    // Hands the frame straight to the controller, with no running session or run loop turn.
    capture->CaptureOutput(sample);
    // Two tight rows of 16 bytes plus one guard byte.
    std::uint8_t out[33];
    std::memset(out, 0xAB, sizeof out);
    RuvovCameraCaptureReadToMemory(capture, out, 4, 2);
    for (int i = 0; i < 16; ++i)
    {
        // Source row 1 comes first, so out[0] is 100 and out[16] is 0.
        EXPECT_EQ(out[i], 100 + i) << "row 0 is the last source row";
        EXPECT_EQ(out[16 + i], i);
    }
    EXPECT_EQ(out[32], 0xAB);
    RuvovStopCameraCapture(capture);
}

TEST_F(CameraCaptureTest, TheEngineTableHoldsTheShellsEntries)
{
    InstallShellEngineServices(MakeShellEngineServices());
    const CameraCaptureFunctions& table = GetCameraCaptureFunctions();
    EXPECT_NE(table.enumDevices, nullptr);
    EXPECT_NE(table.readToMemory, nullptr);
    RuvovSetCVTextureCacheSupported(true);
    // The flag is set after the table was installed, so the entry must read the current value
    // rather than one stored at install time.
    EXPECT_TRUE(table.isTextureCacheSupported());
    // Installing empty services clears the entries, so later tests do not find the shell's
    // functions there.
    InstallShellEngineServices({});
    EXPECT_EQ(GetCameraCaptureFunctions().enumDevices, nullptr);
}
} // namespace
