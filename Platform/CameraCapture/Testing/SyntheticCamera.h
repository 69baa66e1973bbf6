#pragma once
// Test support: a camera for machines without one: a settable list of devices and one
// capture at a time whose frames a caller produces on demand. Its entry
// points have the shapes of the shell's camera functions, so a test installs
// them in the engine's camera table. A produced frame is a test pattern of
// BGRA pixels; a caller-given maker turns it into a native texture (a GL
// texture name on a GLES device), and the frame callback hands that on.
#include "Platform/CameraCapture/SyntheticCameraPattern.h"

#include <cstdint>
#include <string>
#include <vector>

namespace SyntheticCamera
{
struct Device
{
    std::string name;
    bool frontFacing = false;
};

struct Capture
{
    int device = -1;
    int requestedWidth = 0, requestedHeight = 0, framesPerSecond = 0;
    void* userData = nullptr;
    bool running = false;
    int frameWidth = 0, frameHeight = 0;
    std::vector<std::uint32_t> frame; // BGRA, rows top to bottom
    int reads = 0;                    // ReadToMemory calls
};

using FrameCallback = void (*)(std::uintptr_t nativeTexture, void* userData);
using NativeTextureMaker = std::uintptr_t (*)(const std::uint32_t* bgra, int width, int height);

// Forgets devices, captures and hooks.
void Reset();
void SetDevices(std::vector<Device> devices);
// Opening fails (null controller) while set.
void SetOpenFails(bool fails);
void SetFrameCallback(FrameCallback callback);
void SetNativeTextureMaker(NativeTextureMaker maker);
// The open capture, or null.
Capture* GetOpenCapture();
// Makes frame `index` of that size and hands it on while the capture runs; false otherwise.
bool ProduceFrame(int width, int height, int index);

// The entry points.
void EnumDevices(void* userData, void (*callback)(void* userData, const char* utf8Name, bool frontFacing));
void* InitCapture(int device, int width, int height, int framesPerSecond, void* userData);
void StartCapture(void* capture);
void PauseCapture(void* capture);
void StopCapture(void* capture);
void FrameSize(void* capture, int* width, int* height);
void ReadToMemory(void* capture, void* destination, int width, int height);
int VideoRotationDegrees(void* capture);
bool VerticallyMirrored(void* capture);
bool IsTextureCacheSupported();
} // namespace SyntheticCamera
