#pragma once
// The shell's camera entry points as the engine calls them. The shell
// installs its own at start-up; without them there is no camera. The shell
// calls WebCamTextureOnNewFrame (WebCamTexture.h) for every captured frame,
// on the main thread, with the user data it was opened with.
struct CameraCaptureFunctions
{
    using DeviceCallback = void (*)(void* userData, const char* utf8Name, bool frontFacing);
    // Calls back once per capture device, in the platform's order.
    void (*enumDevices)(void* userData, DeviceCallback callback) = nullptr;
    // The capture's controller, or null when the device cannot be opened.
    void* (*initCapture)(int device, int width, int height, int framesPerSecond, void* userData) = nullptr;
    void (*startCapture)(void* capture) = nullptr;
    void (*pauseCapture)(void* capture) = nullptr;
    // Stops and releases the controller; no frame callback follows.
    void (*stopCapture)(void* capture) = nullptr;
    void (*frameSize)(void* capture, int* width, int* height) = nullptr;
    // Copies the newest frame as width x height BGRA pixels (the frame's own size).
    void (*readToMemory)(void* capture, void* destination, int width, int height) = nullptr;
    int (*videoRotationDegrees)(void* capture) = nullptr;
    bool (*verticallyMirrored)(void* capture) = nullptr;
    bool (*isTextureCacheSupported)() = nullptr;
};

void SetCameraCaptureFunctions(const CameraCaptureFunctions& functions);
const CameraCaptureFunctions& GetCameraCaptureFunctions();
