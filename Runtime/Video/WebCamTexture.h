#pragma once
// A texture showing a device camera (class 158). It drives the shell's
// camera capture through the installed CameraCaptureFunctions; on this
// platform frames do not pass through the image buffer: the shell hands
// each frame over as a native texture, which the graphics device binds
// under this texture's own ID. GetImageBuffer copies the newest frame out
// on demand.
#include "Runtime/Shaders/TextureID.h"
#include "Runtime/Video/BaseVideoTexture.h"

#include <string>
#include <vector>

// What the texture hands the shell as the capture's user data.
struct WebCamCapture
{
    void* controller = nullptr;
    TextureHandle frame = 0; // the newest frame as a native texture
    TextureID textureID = 0;
    bool newFrame = false;
    bool bufferCurrent = false; // the image buffer holds the newest frame
};

struct WebCamDeviceEntry
{
    std::string name;
    bool frontFacing = false;
};

// The part that holds what a script asks of the camera.
class BaseWebCamTexture : public BaseVideoTexture
{
public:
    using Super = BaseVideoTexture;
    BaseWebCamTexture(MemoryLabel label, ObjectCreationMode mode) : BaseVideoTexture(label, mode) {}

    int m_RequestedWidth = 0;
    int m_RequestedHeight = 0;
    float m_RequestedFPS = 0.0f;
    std::string m_DeviceName; // empty: the first device
};

class WebCamTexture : public BaseWebCamTexture
{
public:
    using Super = BaseWebCamTexture;
    static constexpr int kClassID = 158;

    WebCamTexture(MemoryLabel label, ObjectCreationMode mode);
    ~WebCamTexture() override;
    int GetClassIDVirtual() const override { return kClassID; }
    static const char* GetTypeString() { return "WebCamTexture"; }
    static void RegisterClass();
    void VirtualTransfer(BinaryWriteTransfer& transfer) override;
    void VirtualTransfer(BinaryReadTransfer& transfer) override;
    void VirtualTransfer(PPtrRemapTransfer& transfer) override;
    void VirtualTransfer(TypeTreeTransfer& transfer) override;

    std::uint32_t* GetImageBuffer() override;
    void Update() override;
    void Play() override;
    void Pause() override;
    void Stop() override;
    int GetVideoRotationAngle() const override;
    bool IsVideoVerticallyMirrored() const override;
    int GetBufferTextureFormat() const override;
    bool CanSetReadable(bool readable) const override;
    bool IsCreated() const { return m_IsCreated; }
    const WebCamCapture* GetCapture() const { return m_Capture; }

    void InitCapture();
    // The index of the device of that name (empty: the first), or -1 after logging why not.
    static int FindDevice(const std::string& name);
    // The shell's devices in its order, named uniquely ("X", "X 1", "X 1 2").
    static std::vector<WebCamDeviceEntry> GetDevices();
    // The shell's per-device callback: appends the device with a unique name.
    static void EnumerateDevices(void* list, const char* utf8Name, bool frontFacing);
    // The shell's per-frame callback.
    static void OnNewFrame(TextureHandle frame, WebCamCapture* capture);

private:
    bool m_IsCreated = false;
    WebCamCapture* m_Capture = nullptr;
};

// The entry point the shell calls for every captured frame (user data: the capture record).
void WebCamTextureOnNewFrame(TextureHandle frame, void* userData);
