/*
 * Keeps a list of devices and at most one open capture in a single shared state, which the setters
 * and the camera entry points both work on. InitCapture opens a capture, StartCapture lets it run,
 * and ProduceFrame then draws a pattern into it and calls the frame callback before returning.
 * FrameSize and ReadToMemory serve the latest frame from the capture until StopCapture destroys
 * it. There is no locking, so calls must not overlap between threads.
 */
#include "Platform/CameraCapture/Testing/SyntheticCamera.h"

#include <cstring>
#include <memory>

namespace SyntheticCamera
{
namespace
{
// Owns the open capture. Reset replaces the whole state, so pointers from InitCapture or
// GetOpenCapture are invalid after it, as they are after StopCapture.
struct CameraState
{
    std::vector<Device> devices;
    bool openFails = false;
    FrameCallback frameCallback = nullptr;
    NativeTextureMaker maker = nullptr;
    std::unique_ptr<Capture> open;
};

CameraState& State()
{
    static CameraState state;
    return state;
}
} // namespace

void Reset() { State() = CameraState(); }
void SetDevices(std::vector<Device> devices) { State().devices = std::move(devices); }
void SetOpenFails(bool fails) { State().openFails = fails; }
void SetFrameCallback(FrameCallback callback) { State().frameCallback = callback; }
void SetNativeTextureMaker(NativeTextureMaker maker) { State().maker = maker; }
Capture* GetOpenCapture() { return State().open.get(); }

// Refuses when nothing is open, the capture is paused or a size is negative. A zero size is
// accepted and hands on an empty frame.
bool ProduceFrame(int width, int height, int index)
{
    Capture* capture = GetOpenCapture();
    if (capture == nullptr || !capture->running || width < 0 || height < 0)
        return false;
    capture->frameWidth = width;
    capture->frameHeight = height;
    capture->frame.resize(std::size_t(width) * std::size_t(height));
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            capture->frame[std::size_t(y) * std::size_t(width) + std::size_t(x)] = PatternPixel(index, x, y);
    // Without a maker the handle is index + 1, so frame 0 gives 1 and not 0, which GL takes as no
    // texture.
    const std::uintptr_t native = State().maker != nullptr ? State().maker(capture->frame.data(), width, height)
                                                           : std::uintptr_t(index + 1);
    // Size and pixels are stored by now, so the callback can already call FrameSize and
    // ReadToMemory.
    if (State().frameCallback != nullptr)
        State().frameCallback(native, capture->userData);
    return true;
}

void EnumDevices(void* userData, void (*callback)(void*, const char*, bool))
{
    // The name points into the stored list, so the callback must not change the devices while this
    // loop runs.
    for (const Device& device : State().devices)
        callback(userData, device.name.c_str(), device.frontFacing);
}

void* InitCapture(int device, int width, int height, int framesPerSecond, void* userData)
{
    // Opening a second capture fails instead of replacing the first, whose pointer the caller
    // still holds.
    if (State().openFails || device < 0 || device >= int(State().devices.size()) || State().open != nullptr)
        return nullptr;
    State().open = std::make_unique<Capture>();
    Capture& capture = *State().open;
    capture.device = device;
    capture.requestedWidth = width;
    capture.requestedHeight = height;
    capture.framesPerSecond = framesPerSecond;
    capture.userData = userData;
    return &capture;
}

// The pointer is used unchecked here and in the calls below that read the capture, so it must be
// the one InitCapture returned, still open.
void StartCapture(void* capture) { static_cast<Capture*>(capture)->running = true; }
void PauseCapture(void* capture) { static_cast<Capture*>(capture)->running = false; }

void StopCapture(void* capture)
{
    // Only compared, not dereferenced, so a capture that was already stopped is ignored.
    if (capture == State().open.get())
        State().open.reset();
}

void FrameSize(void* capture, int* width, int* height)
{
    *width = static_cast<Capture*>(capture)->frameWidth;
    *height = static_cast<Capture*>(capture)->frameHeight;
}

void ReadToMemory(void* capture, void* destination, int width, int height)
{
    auto* open = static_cast<Capture*>(capture);
    // Counted even when the size differs from the frame's. In that case nothing is copied and the
    // destination keeps its contents.
    ++open->reads;
    if (width == open->frameWidth && height == open->frameHeight)
        std::memcpy(destination, open->frame.data(), open->frame.size() * 4);
}

int VideoRotationDegrees(void*) { return 0; }
bool VerticallyMirrored(void*) { return false; }
bool IsTextureCacheSupported() { return true; }
} // namespace SyntheticCamera
