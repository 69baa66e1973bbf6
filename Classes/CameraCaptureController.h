#pragma once
// The shell's side of the engine's camera texture: a controller that opens
// one camera in a capture session, picks the preset and the frame rate
// closest to what the texture asked for, turns every frame into a texture
// through CMVideoSampling and hands it to the engine; and the plain entry
// points the engine's camera table holds. Main thread only.
#include "Classes/CMVideoSampling.h"
#include "Platform/CameraCapture/CaptureSession.h"
#include "Runtime/Video/CameraCaptureFunctions.h"

#include <memory>
#include <optional>

class CameraCaptureController
{
public:
    CameraCaptureController() = default;
    ~CameraCaptureController();
    CameraCaptureController(const CameraCaptureController&) = delete;
    CameraCaptureController& operator=(const CameraCaptureController&) = delete;

    bool InitCapture(std::shared_ptr<CaptureDevice> device, int width, int height, float fps);
    void Start();
    void Pause();
    void Stop();
    // The preset width closest to the requested width that the session can
    // set (ties keep the smaller); 0 (the high-quality preset) after
    // "Cannot pick capture preset" when none can be set.
    int PickPresetFromWidth(int width, int height) const;
    // The device's frame-rate range nearest fps, the first of equal ones;
    // none when the device has no active format or no ranges.
    std::optional<FrameRateRange> PickFrameRateRange(float fps) const;
    // The frame delegate.
    void CaptureOutput(const SampleBuffer& sample);

    CaptureDevice* captureDevice() const { return m_CaptureDevice.get(); }
    CaptureSession* captureSession() const { return m_CaptureSession.get(); }
    CaptureVideoDataOutput* captureOutput() const { return m_CaptureOutput.get(); }

    void* m_UserData = nullptr; // the engine's frame record
    unsigned m_Width = 0, m_Height = 0;
    CMVideoSampling m_CMVideoSampling;

private:
    std::shared_ptr<CaptureDevice> m_CaptureDevice;
    std::unique_ptr<CaptureSession> m_CaptureSession;
    std::shared_ptr<CaptureDevice> m_CaptureInput;
    std::shared_ptr<CaptureVideoDataOutput> m_CaptureOutput;
};

// The entry points.
void RuvovEnumVideoCaptureDevices(void* userData, void (*callback)(void* userData, const char* name, bool frontFacing));
// Null for an index outside the device list or when the capture cannot be set up.
CameraCaptureController* RuvovInitCameraCapture(int device, int width, int height, float fps, void* userData);
void RuvovStartCameraCapture(CameraCaptureController* capture);
void RuvovPauseCameraCapture(CameraCaptureController* capture);
// Stops and frees the capture.
void RuvovStopCameraCapture(CameraCaptureController* capture);
void RuvovCameraCaptureFrameSize(CameraCaptureController* capture, int* width, int* height);
// Copies the newest frame bottom-up into width x height tightly packed BGRA
// pixels; width and height must be the frame's size (nothing is copied
// otherwise, nor before the first frame).
void RuvovCameraCaptureReadToMemory(CameraCaptureController* capture, void* destination, int width, int height);
// The video's rotation in degrees for the view's content orientation and the camera's side.
int RuvovCameraCaptureVideoRotationDeg(CameraCaptureController* capture);
int CameraVideoRotationFor(int orientation, bool frontCamera);
bool RuvovCameraCaptureVerticallyMirrored(CameraCaptureController* capture);

// The entry points as the engine's camera table, for the record the shell
// hands the engine (ShellEngineServices.h).
CameraCaptureFunctions MakeCameraCaptureFunctions();
