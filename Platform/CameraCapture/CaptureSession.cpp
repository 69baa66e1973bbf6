/*
 * Produces camera frames on the main run loop from a timer that runs between StartRunning and
 * StopRunning. Each timer call checks whether a frame is due and whether a device, an output and a
 * delegate are present, then draws the test pattern into a new pixel buffer and passes it to the
 * delegate. The session preset and the device's presets decide the frame size, and the durations
 * set on the device or the output decide the pace. Device, output and preset are read afresh for
 * each frame, so they may change while the session runs.
 */
#include "Platform/CameraCapture/CaptureSession.h"

#include "Platform/Application/RunLoop.h"
#include "Platform/Application/TimeSinceStartup.h"
#include "Platform/CameraCapture/SyntheticCameraPattern.h"

#include <algorithm>
#include <cstring>

namespace
{
// Paired by index with the heights below, and kept in ascending order because HighestPresetWidth
// takes the last match as the widest.
constexpr int kCapturePresetWidths[] = {352, 640, 1280, 1920};
constexpr int kCapturePresetHeights[] = {288, 480, 720, 1080};
constexpr std::int32_t kCaptureTimescale = 600;

// A rate of zero or less has no duration and gives an invalid time instead of a division by zero.
MediaTime SecondsPer(float frames)
{
    return frames > 0 ? MediaTime::FromSeconds(1.0 / double(frames), kCaptureTimescale) : MediaTime::Invalid();
}

// Camera rows carry padding past their pixels.
std::size_t PaddedRowBytes(int width) { return std::size_t(width) * 4 + 32; }
} // namespace

// The highest rate has the shortest frame: a range of 15 to 30 gives a minimum of 1/30 s and a
// maximum of 1/15 s.
MediaTime FrameRateRange::minFrameDuration() const { return SecondsPer(maxFrameRate); }
MediaTime FrameRateRange::maxFrameDuration() const { return SecondsPer(minFrameRate); }

std::vector<FrameRateRange> CaptureDevice::SupportedFrameRateRanges() const
{
    std::vector<FrameRateRange> ranges;
    for (const auto& [low, high] : m_Profile.frameRateRanges)
        ranges.push_back({low, high});
    return ranges;
}

bool CaptureDevice::SupportsPresetWidth(int width) const
{
    return std::find(m_Profile.presets.begin(), m_Profile.presets.end(), width) != m_Profile.presets.end();
}

// Falls back to 640 when the camera takes none of the presets.
int CaptureDevice::HighestPresetWidth() const
{
    int widest = 640;
    for (int width : kCapturePresetWidths)
        if (SupportsPresetWidth(width))
            widest = width;
    return widest;
}

std::vector<std::shared_ptr<CaptureDevice>> GetVideoCaptureDevices()
{
    std::vector<std::shared_ptr<CaptureDevice>> devices;
    for (const CameraProfile& camera : GetDeviceProfile().cameras)
        devices.push_back(std::make_shared<CaptureDevice>(camera));
    return devices;
}

// Returns 0 for a width that is no preset, which CanSetSessionPreset relies on to refuse it.
int PresetHeightForWidth(int width)
{
    for (std::size_t i = 0; i < std::size(kCapturePresetWidths); ++i)
        if (kCapturePresetWidths[i] == width)
            return kCapturePresetHeights[i];
    return 0;
}

CaptureSession::~CaptureSession() { StopRunning(); }

bool CaptureSession::CanSetSessionPreset(int width) const
{
    return width == 0 || (m_Device && PresetHeightForWidth(width) != 0 && m_Device->SupportsPresetWidth(width));
}

// An explicit preset comes first, then the device's widest, then 640 with no device.
// SetSessionPreset stores any width, so ask CanSetSessionPreset first: a width outside the table
// gets a height of 0.
int CaptureSession::FrameWidth() const
{
    return m_PresetWidth != 0 ? m_PresetWidth : m_Device ? m_Device->HighestPresetWidth() : 640;
}

int CaptureSession::FrameHeight() const { return PresetHeightForWidth(FrameWidth()); }

// The device's own duration wins over the output's; with neither set, frames come at 30 a second.
double CaptureSession::FrameInterval() const
{
    if (m_Device && m_Device->activeVideoMinFrameDuration.valid)
        return m_Device->activeVideoMinFrameDuration.Seconds();
    if (m_Output && m_Output->minFrameDuration.valid)
        return m_Output->minFrameDuration.Seconds();
    return 1.0 / 30.0;
}

void CaptureSession::StartRunning()
{
    // A timer id of 0 means stopped, so a second start keeps the timer already running.
    if (m_Timer != 0)
        return;
    m_NextFrameAt = GetTimeSinceStartup();
    // The timer holds a bare `this`, which is why the destructor stops the session.
    m_Timer = GetMainRunLoop().AddTimer(0, [this] { DeliverDueFrame(); });
}

void CaptureSession::StopRunning()
{
    if (m_Timer != 0)
        GetMainRunLoop().RemoveTimer(m_Timer);
    m_Timer = 0;
}

void CaptureSession::DeliverDueFrame()
{
    const double now = GetTimeSinceStartup();
    // Returning here leaves m_NextFrameAt alone, so once a missing device, output or delegate
    // appears an overdue frame goes out at the next timer call.
    if (!m_Device || !m_Output || !m_Output->GetDelegate() || now < m_NextFrameAt)
        return;
    // Late frames are dropped: the next one is due an interval after now.
    m_NextFrameAt = now + std::max(FrameInterval(), 1e-3);
    const int width = FrameWidth(), height = FrameHeight();
    auto sample = std::make_shared<SampleBuffer>();
    sample->image = CreatePixelBuffer(width, height, PaddedRowBytes(width));
    sample->presentationTime = MediaTime::FromSeconds(now, kCaptureTimescale);
    for (int y = 0; y < height; ++y)
    {
        // Rows must be found through Row(y): a 640-pixel row takes 640 * 4 + 32 = 2592 bytes, so
        // the pixels are not contiguous across rows.
        auto* row = reinterpret_cast<std::uint32_t*>(sample->image->Row(y));
        for (int x = 0; x < width; ++x)
            row[x] = SyntheticCamera::PatternPixel(m_Frames, x, y);
    }
    ++m_Frames;
    // The copy keeps the function alive if the delegate replaces itself or removes the output
    // during the call. The frame is counted beforehand, and nothing of the session is touched
    // afterwards.
    const CaptureVideoDataOutput::Delegate delegate = m_Output->GetDelegate(); // the delegate may stop the session
    delegate(sample);
}
