#pragma once
// The host's cameras for the shell's capture: the devices are the device
// profile's cameras, in its order; a session runs one device's input into
// a video output, which hands its delegate a frame of the session preset's
// size whenever one is due on the time since start-up (the player's
// settable clock). A frame is the synthetic camera's test pattern in BGRA
// pixel buffers whose rows carry padding, as a camera's do. Frames arrive
// on the main run loop. Main thread only.
#include "Platform/Application/DeviceProfile.h"
#include "Platform/Media/PixelBuffer.h"

#include <functional>
#include <memory>
#include <optional>
#include <vector>

struct FrameRateRange
{
    float minFrameRate = 0, maxFrameRate = 0;
    MediaTime minFrameDuration() const; // 1 / maxFrameRate
    MediaTime maxFrameDuration() const; // 1 / minFrameRate
};

class CaptureDevice
{
public:
    explicit CaptureDevice(CameraProfile profile) : m_Profile(std::move(profile)) {}
    const std::string& LocalizedName() const { return m_Profile.name; }
    bool IsFront() const { return m_Profile.front; }
    bool RespondsToActiveFormat() const { return m_Profile.hasActiveFormat; }
    std::vector<FrameRateRange> SupportedFrameRateRanges() const;
    bool SupportsPresetWidth(int width) const;
    // The widest preset the camera takes (the high-quality preset's size).
    int HighestPresetWidth() const;
    bool LockForConfiguration() { return !m_Profile.lockRefused; }
    void UnlockForConfiguration() {}
    MediaTime activeVideoMinFrameDuration = MediaTime::Invalid();
    MediaTime activeVideoMaxFrameDuration = MediaTime::Invalid();

private:
    CameraProfile m_Profile;
};

// The profile's cameras, new records on every call.
std::vector<std::shared_ptr<CaptureDevice>> GetVideoCaptureDevices();

// The pixel size a preset width stands for (352x288, 640x480, 1280x720, 1920x1080).
int PresetHeightForWidth(int width);

class CaptureVideoDataOutput
{
public:
    using Delegate = std::function<void(const SampleBufferRef&)>;
    void SetSampleBufferDelegate(Delegate delegate) { m_Delegate = std::move(delegate); }
    const Delegate& GetDelegate() const { return m_Delegate; }
    bool alwaysDiscardsLateVideoFrames = false;
    MediaTime minFrameDuration = MediaTime::Invalid();
    bool bgraPixelFormat = false; // the video settings ask for BGRA

private:
    Delegate m_Delegate;
};

class CaptureSession
{
public:
    CaptureSession() = default;
    ~CaptureSession();
    CaptureSession(const CaptureSession&) = delete;
    CaptureSession& operator=(const CaptureSession&) = delete;

    void AddInput(std::shared_ptr<CaptureDevice> device) { m_Device = std::move(device); }
    void AddOutput(std::shared_ptr<CaptureVideoDataOutput> output) { m_Output = std::move(output); }
    void RemoveInput() { m_Device.reset(); }
    void RemoveOutput() { m_Output.reset(); }
    // A preset by its width; 0 is the high-quality preset.
    bool CanSetSessionPreset(int width) const;
    void SetSessionPreset(int width) { m_PresetWidth = width; }
    int SessionPreset() const { return m_PresetWidth; }
    void StartRunning();
    void StopRunning();
    bool IsRunning() const { return m_Timer != 0; }
    // The frame size the session delivers.
    int FrameWidth() const;
    int FrameHeight() const;
    int FramesDelivered() const { return m_Frames; }

private:
    double FrameInterval() const;
    void DeliverDueFrame();

    std::shared_ptr<CaptureDevice> m_Device;
    std::shared_ptr<CaptureVideoDataOutput> m_Output;
    int m_PresetWidth = 0;
    int m_Timer = 0;
    double m_NextFrameAt = 0;
    int m_Frames = 0;
};
