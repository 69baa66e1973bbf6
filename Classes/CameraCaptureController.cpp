/*
 * Runs one camera from opening to teardown and exposes it to the engine as a table of plain
 * functions. InitCapture wires device, output and session together, Start lets frames flow, and
 * each frame passes through CaptureOutput into CMVideoSampling and on to the engine as a texture
 * handle. The sampling record also keeps the latest image, which the copy to memory reads. The
 * engine holds the controller as an untyped pointer, from the init entry until the stop entry
 * deletes it.
 */
#include "Classes/CameraCaptureController.h"

#include "Platform/Application/ContentOrientation.h"
#include "Platform/Application/DeviceInfo.h"
#include "Runtime/Base/Assert.h"
#include "Runtime/Base/Log.h"
#include "Runtime/Video/CameraCaptureFunctions.h"
#include "Runtime/Video/WebCamTexture.h"

#include <cmath>
#include <cstring>

namespace
{
// In ascending order, which is what lets the smaller preset win a tie in PickPresetFromWidth.
constexpr int kCapturePresetTable[] = {352, 640, 1280, 1920};
constexpr int kHighPreset = 0;

void LogMethodAssertion(const char* method, const char* text)
{
    ErrorString(std::string("*** Assertion failure in ") + method + ": " + text);
}
} // namespace

CameraCaptureController::~CameraCaptureController() { Stop(); }

bool CameraCaptureController::InitCapture(std::shared_ptr<CaptureDevice> device, int width, int height, float fps)
{
    if (RuvovGetCapturePermission(1) == 2)
        return false;
    m_CaptureDevice = std::move(device);
    m_CaptureInput = m_CaptureDevice;
    m_CaptureOutput = std::make_shared<CaptureVideoDataOutput>();
    // A null device ends the set-up here, before it is first dereferenced.
    if (!m_CaptureInput || !m_CaptureOutput)
        return false;
    m_CaptureOutput->alwaysDiscardsLateVideoFrames = true;
    // Frame rates are set only under the configuration lock. If the lock is refused, the set-up
    // goes on with the rates as they were.
    if (m_CaptureDevice->LockForConfiguration())
    {
        // The range's own durations are applied; fps only chooses the range.
        if (const std::optional<FrameRateRange> range = PickFrameRateRange(fps))
        {
            m_CaptureDevice->activeVideoMinFrameDuration = range->minFrameDuration();
            // none
            m_CaptureDevice->activeVideoMaxFrameDuration = range->maxFrameDuration();
        }
        else if (fps >= 1.0f && fps <= 1.0e6f) // 1/fps as a whole timescale; no limit for a rate that has none
            m_CaptureOutput->minFrameDuration = MediaTime{1, std::int32_t(fps)};
        m_CaptureDevice->UnlockForConfiguration();
    }
    // The delegate holds a bare this, so no frame may arrive once the controller is gone. Stop,
    // which the destructor also runs, halts the session and detaches the output first.
    m_CaptureOutput->SetSampleBufferDelegate([this](const SampleBufferRef& sample) { CaptureOutput(*sample); });
    // The upload and the copy to memory both count on four bytes per pixel in BGRA order.
    m_CaptureOutput->bgraPixelFormat = true;
    m_CaptureSession = std::make_unique<CaptureSession>();
    m_CaptureSession->AddInput(m_CaptureInput);
    m_CaptureSession->AddOutput(m_CaptureOutput);
    // The session must exist by now, because PickPresetFromWidth asks it which presets it can set
    // and finds none without it.
    m_CaptureSession->SetSessionPreset(PickPresetFromWidth(width, height));
    CMVideoSamplingInit(m_CMVideoSampling);
    m_Width = m_Height = 0;
    return true;
}

int CameraCaptureController::PickPresetFromWidth(int width, int) const
{
    // Lies farther from any non-negative request than every table entry, so the first settable
    // preset is always taken.
    long long bestWidth = -10000;
    int best = -1;
    for (int entry : kCapturePresetTable)
        if (std::llabs(width - (long long)entry) < std::llabs(width - bestWidth) && m_CaptureSession &&
            m_CaptureSession->CanSetSessionPreset(entry))
        {
            bestWidth = entry;
            best = entry;
        }
    if (best < 0)
    {
        LogMethodAssertion("-[CameraCaptureController pickPresetFromWidth:height:]", "Cannot pick capture preset");
        return kHighPreset;
    }
    return best;
}

std::optional<FrameRateRange> CameraCaptureController::PickFrameRateRange(float fps) const
{
    if (!m_CaptureDevice || !m_CaptureDevice->RespondsToActiveFormat())
        return std::nullopt;
    const std::vector<FrameRateRange> ranges = m_CaptureDevice->SupportedFrameRateRanges();
    std::optional<FrameRateRange> best;
    float bestDistance = 0;
    for (const FrameRateRange& range : ranges)
    {
        // The rate within this range that comes closest to fps; the distance is 0 when the range
        // contains fps. For 60, a range of 2 to 30 is 30 away and one of 2 to 50 is 10 away, so
        // the second wins.
        const float clamped = fps > range.maxFrameRate ? range.maxFrameRate : fps > range.minFrameRate ? fps : range.minFrameRate;
        const float distance = std::fabs(fps - clamped);
        if (!best || distance < bestDistance)
        {
            best = range;
            bestDistance = distance;
        }
    }
    if (!best)
        LogMethodAssertion("-[CameraCaptureController pickFrameRateRange:]", "Cannot pick frame rate range");
    return best;
}

void CameraCaptureController::CaptureOutput(const SampleBuffer& sample)
{
    int width = 0, height = 0;
    const std::uintptr_t texture = CMVideoSamplingTakeFrame(m_CMVideoSampling, sample, width, height);
    // The size is stored before the engine is told, so a size query made during the notification
    // already gets this frame's. A sample without an image sets both to 0 and passes on handle 0.
    m_Width = unsigned(width);
    m_Height = unsigned(height);
    WebCamTextureOnNewFrame(TextureHandle(texture), m_UserData);
}

void CameraCaptureController::Start()
{
    if (m_CaptureSession)
        m_CaptureSession->StartRunning();
}

// Keeps the session and its connections, so Start can resume; after Stop both calls do nothing.
void CameraCaptureController::Pause()
{
    if (m_CaptureSession)
        m_CaptureSession->StopRunning();
}

// Can run twice, as it does when the stop entry deletes the controller: the second time the
// pointers are already null. The session is halted and taken apart before the sampling record is
// released, since a running session could still deliver a frame into it.
void CameraCaptureController::Stop()
{
    if (m_CaptureSession)
    {
        m_CaptureSession->StopRunning();
        m_CaptureSession->RemoveInput();
        m_CaptureSession->RemoveOutput();
    }
    m_CaptureDevice.reset();
    m_CaptureInput.reset();
    m_CaptureOutput.reset();
    m_CaptureSession.reset();
    CMVideoSamplingRelease(m_CMVideoSampling);
}

void RuvovEnumVideoCaptureDevices(void* userData, void (*callback)(void*, const char*, bool))
{
    // The position in this list is the device index that RuvovInitCameraCapture expects.
    for (const std::shared_ptr<CaptureDevice>& device : GetVideoCaptureDevices())
        callback(userData, device->LocalizedName().c_str(), device->IsFront());
}

CameraCaptureController* RuvovInitCameraCapture(int device, int width, int height, float fps, void* userData)
{
    std::vector<std::shared_ptr<CaptureDevice>> devices = GetVideoCaptureDevices();
    if (device < 0 || std::size_t(device) >= devices.size())
        return nullptr;
    auto controller = std::make_unique<CameraCaptureController>();
    // On failure the unique pointer destroys the controller, and its destructor clears whatever
    // was set up so far.
    if (!controller->InitCapture(devices[std::size_t(device)], width, height, fps))
        return nullptr;
    // Set before the caller can start the session, so the first frame already carries it.
    controller->m_UserData = userData;
    // The caller owns the controller from here and gives it back through RuvovStopCameraCapture.
    return controller.release();
}

void RuvovStartCameraCapture(CameraCaptureController* capture) { capture->Start(); }
void RuvovPauseCameraCapture(CameraCaptureController* capture) { capture->Pause(); }

void RuvovStopCameraCapture(CameraCaptureController* capture)
{
    capture->Stop();
    delete capture;
}

// Reports the latest frame's size, not the requested one; both are 0 until a frame has come.
void RuvovCameraCaptureFrameSize(CameraCaptureController* capture, int* width, int* height)
{
    *width = int(capture->m_Width);
    *height = int(capture->m_Height);
}

void RuvovCameraCaptureReadToMemory(CameraCaptureController* capture, void* destination, int width, int height)
{
    RUVOV_ASSERT(unsigned(width) == capture->m_Width && unsigned(height) == capture->m_Height &&
                 "w == controller->_width && h == controller->_height");
    const PixelBufferRef& image = capture->m_CMVideoSampling.cvImageBuffer;
    // A size that is not the frame's would read or write past a buffer: nothing is copied.
    if (!image || width <= 0 || height <= 0 || width != image->width || height != image->height)
        return;
    // Rows straight from the image: it stays unchanged while this holds it.
    const std::size_t rowBytes = std::size_t(width) * 4;
    auto* to = static_cast<std::uint8_t*>(destination);
    // Turns the image upside down: at height 480, destination row 0 comes from image row 479 and
    // row 479 from row 0. Row finds each source row, so padding in the image is not copied.
    for (int y = 0; y < height; ++y)
        std::memcpy(to + std::size_t(y) * rowBytes, image->Row(height - 1 - y), rowBytes);
}

// Orientations 1 and 2 give the same angle for both cameras; for 3 and 4 the front camera is half
// a turn from the back one. Orientation 3 gives 0 for the back camera and 180 for the front.
int CameraVideoRotationFor(int orientation, bool frontCamera)
{
    switch (orientation)
    {
    case 1: return 90;
    case 2: return 270;
    case 3: return frontCamera ? 180 : 0;
    case 4: return frontCamera ? 0 : 180;
    default:
        RUVOV_ASSERT(false && "bad orientation returned from RuvovCurrentOrientation()");
        return 0;
    }
}

int RuvovCameraCaptureVideoRotationDeg(CameraCaptureController* capture)
{
    // After Stop there is no device, and the camera counts as a back one.
    const bool front = capture->captureDevice() && capture->captureDevice()->IsFront();
    return CameraVideoRotationFor(RuvovCurrentOrientation(), front);
}

bool RuvovCameraCaptureVerticallyMirrored(CameraCaptureController* capture)
{
    // True for a texture uploaded through GL; false on Metal and while there is no texture.
    return RuvovCVTextureIsFlipped(capture->m_CMVideoSampling.cvTextureCacheTexture.get());
}

CameraCaptureFunctions MakeCameraCaptureFunctions()
{
    CameraCaptureFunctions functions;
    functions.enumDevices = &RuvovEnumVideoCaptureDevices;
    // The table passes the controller as void*. The other entries cast it straight back, so they
    // must be given exactly the pointer returned here, and not a null one, as they use it
    // unchecked.
    functions.initCapture = [](int device, int width, int height, int fps, void* userData) -> void* {
        return RuvovInitCameraCapture(device, width, height, float(fps), userData);
    };
    functions.startCapture = [](void* capture) { RuvovStartCameraCapture(static_cast<CameraCaptureController*>(capture)); };
    functions.pauseCapture = [](void* capture) { RuvovPauseCameraCapture(static_cast<CameraCaptureController*>(capture)); };
    functions.stopCapture = [](void* capture) { RuvovStopCameraCapture(static_cast<CameraCaptureController*>(capture)); };
    functions.frameSize = [](void* capture, int* width, int* height) {
        RuvovCameraCaptureFrameSize(static_cast<CameraCaptureController*>(capture), width, height);
    };
    functions.readToMemory = [](void* capture, void* destination, int width, int height) {
        RuvovCameraCaptureReadToMemory(static_cast<CameraCaptureController*>(capture), destination, width, height);
    };
    functions.videoRotationDegrees = [](void* capture) {
        return RuvovCameraCaptureVideoRotationDeg(static_cast<CameraCaptureController*>(capture));
    };
    functions.verticallyMirrored = [](void* capture) {
        return RuvovCameraCaptureVerticallyMirrored(static_cast<CameraCaptureController*>(capture));
    };
    functions.isTextureCacheSupported = &RuvovIsCVTextureCacheSupported;
    return functions;
}
