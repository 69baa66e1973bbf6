/*
 * Drives a device camera through the shell's functions and shows its frames as a texture. Play
 * makes the capture on first use and starts it; the shell then calls OnNewFrame, which marks the
 * capture record and registers the frame with the graphics device, and the next Update takes over
 * the frame's size and binds the texture. GetImageBuffer copies pixels to memory only when asked.
 * The record in m_Capture links both sides, and m_IsCreated guards it: while that is true, the
 * record and its controller are not null.
 */
#include "Runtime/Video/WebCamTexture.h"

#include "Runtime/Base/Log.h"
#include "Runtime/Core/Memory/MemoryFunctions.h"
#include "Runtime/Core/Objects/ClassRegistry.h"
#include "Runtime/Core/Objects/ObjectTransfer.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GfxDeviceGlobals.h"
#include "Runtime/Image/TextureFormat.h"
#include "Runtime/Video/CameraCaptureFunctions.h"

#include <cmath>
#include <limits>

namespace
{
constexpr const char* kNoWebcamMessage =
    "No available webcams are found. Either there is no webcam connected, or they are all in use by other "
    "applications.";

// An entry of this table may be null, so callers test the one they need before calling it.
const CameraCaptureFunctions& Camera() { return GetCameraCaptureFunctions(); }
} // namespace

WebCamTexture::WebCamTexture(MemoryLabel label, ObjectCreationMode mode) : BaseWebCamTexture(label, mode) {}

WebCamTexture::~WebCamTexture()
{
    Stop(); // the shell calls back no more
    // Stop frees the record only if the capture was created; this covers one left by a failed
    // InitCapture.
    delete m_Capture;
    m_Capture = nullptr;
}

void WebCamTexture::RegisterClass() { RegisterObjectClass<WebCamTexture>("WebCamTexture", false); }

// The read, write and remap passes go straight to NamedObject, so the requested size, rate and
// device name are not handed over here.
void WebCamTexture::VirtualTransfer(BinaryWriteTransfer& transfer) { NamedObject::Transfer(transfer); }
void WebCamTexture::VirtualTransfer(BinaryReadTransfer& transfer) { NamedObject::Transfer(transfer); }
void WebCamTexture::VirtualTransfer(PPtrRemapTransfer& transfer) { NamedObject::Transfer(transfer); }
void WebCamTexture::VirtualTransfer(TypeTreeTransfer& transfer) { TransferObject(*this, transfer); }

void WebCamTexture::EnumerateDevices(void* list, const char* utf8Name, bool frontFacing)
{
    auto& devices = *static_cast<std::vector<WebCamDeviceEntry>*>(list);
    // A null name counts as empty, so a second nameless device becomes " 1".
    std::string name = utf8Name != nullptr ? utf8Name : "";
    auto taken = [&](const std::string& candidate) {
        for (const WebCamDeviceEntry& device : devices)
            if (device.name == candidate)
                return true;
        return false;
    };
    // Each suffix is added to the name already tried, so the loop tests a longer name each time
    // and must end.
    for (int counter = 1; taken(name); ++counter)
        name += " " + std::to_string(counter);
    devices.push_back({name, frontFacing});
}

std::vector<WebCamDeviceEntry> WebCamTexture::GetDevices()
{
    std::vector<WebCamDeviceEntry> devices;
    if (Camera().enumDevices != nullptr)
        Camera().enumDevices(&devices, &WebCamTexture::EnumerateDevices);
    return devices;
}

int WebCamTexture::FindDevice(const std::string& name)
{
    const std::vector<WebCamDeviceEntry> devices = GetDevices();
    if (!name.empty())
    {
        for (std::size_t i = 0; i < devices.size(); ++i)
            if (devices[i].name == name)
                return int(i);
        ErrorString("Cannot find webcam device " + name + ".");
        return -1;
    }
    if (devices.empty())
    {
        ErrorString(kNoWebcamMessage);
        return -1;
    }
    return 0;
}

void WebCamTexture::InitCapture()
{
    m_IsReadable = false; // frames arrive as native textures
    const int device = FindDevice(m_DeviceName);
    if (device < 0 || Camera().initCapture == nullptr)
        return;
    // Frees the record of an earlier attempt that got no controller; m_IsCreated stayed false
    // then, so Stop left it alone.
    delete m_Capture;
    m_Capture = new WebCamCapture();
    // The record must exist before this call, as the shell gets it as user data. The rate loses
    // its fraction: 29.97 is asked for as 29.
    m_Capture->controller =
        Camera().initCapture(device, m_RequestedWidth, m_RequestedHeight, int(m_RequestedFPS), m_Capture);
    m_Capture->textureID = GetTextureID();
    m_IsCreated = m_Capture->controller != nullptr;
    if (!m_IsCreated)
        Stop();
}

void WebCamTexture::Play()
{
    // After Pause the capture still exists, so Play only starts it again; after Stop it has to be
    // made anew.
    if (!m_IsCreated)
        InitCapture();
    if (m_IsCreated && Camera().startCapture != nullptr)
        Camera().startCapture(m_Capture->controller);
    // Set even if no capture could be made; m_IsCreated tells whether there is one.
    m_IsPlaying = true;
}

void WebCamTexture::Pause()
{
    if (m_IsCreated && Camera().pauseCapture != nullptr)
        Camera().pauseCapture(m_Capture->controller);
    m_IsPlaying = false;
}

void WebCamTexture::Stop()
{
    if (m_IsCreated)
    {
        // The shell must stop before the record goes: the controller is read from it, and frame
        // callbacks write to it.
        if (Camera().stopCapture != nullptr)
            Camera().stopCapture(m_Capture->controller);
        delete m_Capture;
        m_Capture = nullptr;
        m_IsCreated = false;
        ReleaseVideoMemory();
    }
    m_IsPlaying = false;
}

void WebCamTexture::OnNewFrame(TextureHandle frame, WebCamCapture* capture)
{
    // Works on the record alone, as the callback carries no texture object. Clearing bufferCurrent
    // makes the next GetImageBuffer copy again.
    capture->frame = frame;
    capture->newFrame = true;
    capture->bufferCurrent = false;
    if (GfxDevice* device = GetGfxDevice())
        device->RegisterNativeTexture(capture->textureID, frame);
}

void WebCamTextureOnNewFrame(TextureHandle frame, void* userData)
{
    if (userData != nullptr)
        WebCamTexture::OnNewFrame(frame, static_cast<WebCamCapture*>(userData));
}

void WebCamTexture::Update()
{
    // Several frames between two updates count as one, since newFrame is only a flag.
    if (!m_IsCreated || !m_Capture->newFrame)
        return;
    int width = 0, height = 0;
    if (Camera().frameSize != nullptr)
        Camera().frameSize(m_Capture->controller, &width, &height);
    m_VideoWidth = width;
    m_VideoHeight = height;
    // Only the first size is taken here; later changes reach the texture size through
    // GetImageBuffer.
    if (m_PaddedWidth == 0 || m_PaddedHeight == 0)
    {
        m_PaddedWidth = m_TextureWidth = width;
        m_PaddedHeight = m_TextureHeight = height;
    }
    if (GfxDevice* device = GetGfxDevice())
    {
        device->SetTexture(2, 0, 0, GetTextureID(), kTexDim2D, std::numeric_limits<float>::infinity());
        device->SetTextureParams(GetTextureID(), kTexDim2D, 1, 1, 1, false, 0);
    }
    m_DidUpdateThisFrame = true;
    m_Capture->newFrame = false;
}

std::uint32_t* WebCamTexture::GetImageBuffer()
{
    // Without a new frame the earlier copy is returned and the shell is not asked again.
    if (!m_IsCreated || m_Capture->bufferCurrent)
        return m_ImageBuffer;
    int width = 0, height = 0;
    if (Camera().frameSize != nullptr)
        Camera().frameSize(m_Capture->controller, &width, &height);
    m_VideoWidth = width;
    m_VideoHeight = height;
    // At four bytes a pixel the limit keeps the block below 4 GiB: 32768 x 32768 is exactly 1 <<
    // 30 and is refused. The product is taken in 64 bits because it could overflow an int.
    if (width <= 0 || height <= 0 || std::uint64_t(width) * std::uint64_t(height) >= (1u << 30))
        return m_ImageBuffer; // nothing to copy, or a frame too large to hold
    // Update may have set the texture size without any buffer, so equal sizes alone don't prove
    // that one exists.
    if (m_ImageBuffer == nullptr || m_TextureWidth != width || m_TextureHeight != height)
    {
        m_TextureWidth = m_PaddedWidth = width;
        m_TextureHeight = m_PaddedHeight = height;
        auto* block = static_cast<std::uint32_t*>(MallocInternal(std::size_t(width) * std::size_t(height) * 4, 16,
                                                                 kMemTexture, kAllocateOptionReturnNullIfOutOfMemory,
                                                                 __FILE__, __LINE__));
        AdoptImageBlock(block, 0); // a plain block without a spare row
        // bufferCurrent is still false here, so the next call tries again.
        if (block == nullptr)
            return nullptr;
    }
    if (Camera().readToMemory != nullptr)
        Camera().readToMemory(m_Capture->controller, m_ImageBuffer, m_TextureWidth, m_TextureHeight);
    m_Capture->bufferCurrent = true;
    return m_ImageBuffer;
}

int WebCamTexture::GetVideoRotationAngle() const
{
    return m_IsCreated && Camera().videoRotationDegrees != nullptr ? Camera().videoRotationDegrees(m_Capture->controller) : 0;
}

bool WebCamTexture::IsVideoVerticallyMirrored() const
{
    return m_IsCreated && Camera().verticallyMirrored != nullptr && Camera().verticallyMirrored(m_Capture->controller);
}

// Four bytes a pixel, matching the block size in GetImageBuffer.
int WebCamTexture::GetBufferTextureFormat() const { return kTexFormatBGRA32; }

bool WebCamTexture::CanSetReadable(bool readable) const
{
    if (IsPlaying())
    {
        ErrorString("Can't change readable state while already playing.");
        return false;
    }
    // Becoming readable needs no support from the shell; giving it up needs the texture cache, and
    // a missing query counts as unsupported.
    if (readable || (Camera().isTextureCacheSupported != nullptr && Camera().isTextureCacheSupported()))
        return true;
    WarningString("Can't change readable state because CVOpenGLESTextureCache is not supported.");
    return false;
}
