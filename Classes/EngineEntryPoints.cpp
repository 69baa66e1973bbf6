/*
 * Implements the calls through which the shell drives the engine: settings with fallbacks, records
 * over GL buffers the shell owns, back buffer selection, blits of the off-screen target, input and
 * advertising events. A GL buffer starts as a record from a create function, gets its framebuffer
 * from RuvovRegisterFBO, and then travels as an opaque pointer to the back buffer calls. The
 * device's own surface over a record is made on demand and freed when the record is rewritten or
 * destroyed. Under Metal the same opaque pointers are MetalRenderSurface objects, so the host's
 * rendering API decides how they are cast.
 */
#include "Classes/EngineEntryPoints.h"

#include "Classes/AppShell.h"
#include "Classes/PlatformEventQueue.h"
#include "Classes/ShellDisplaySurfaces.h"
#include "Classes/ShellHost.h"
#include "Platform/Application/DeviceInfo.h"
#include "Platform/Application/TouchTable.h"
#include "Platform/GLES/DisplaySurfaceGLES.h"
#include "Platform/GLES/GLESDispatch.h"
#include "Platform/GLES/HeadlessContextGLES.h"
#include "Platform/GLES/MainDisplayGLES.h"
#include "Runtime/Base/Log.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/RenderManager.h"
#include "Runtime/Core/Objects/ManagerContext.h"
#include "Runtime/Effects/Blit.h"
#include "Runtime/GfxDevice/Metal/MetalEngineEntries.h"
#include "Runtime/GfxDevice/Metal/MetalRenderPass.h"
#include "Runtime/GfxDevice/Metal/MetalRenderSurface.h"
#include "Runtime/GfxDevice/Metal/MetalTextureEntry.h"
#include "Runtime/GfxDevice/RenderStateDescs.h"
#include "Runtime/Graphics/GLTextureSettings.h"
#include "Runtime/Graphics/RenderTexture.h"
#include "Runtime/Graphics/Screen/LowerResBlitTexture.h"
#include "Runtime/Shaders/TexEnv.h"
#include "Runtime/GfxDevice/GLES/GfxDeviceGLESStartup.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GfxDeviceGlobals.h"
#include "Runtime/Graphics/Screen/ScreenManager.h"
#include "Runtime/Input/InputManager.h"
#include "Runtime/Input/KeyNames.h"
#include "Runtime/Player/PlayerStartup.h"
#include "Runtime/Player/Screenshot.h"
#include "Runtime/Settings/PlayerSettings.h"
#include "Runtime/Settings/QualitySettings.h"


#include <algorithm>
#include <cstdio>

namespace
{
// The RenderingAPI() value that selects the Metal branches here; any other value takes the GLES
// path.
constexpr int kMetalRenderingAPI = 4;

// An unchecked cast: the pointer must come from MakeRecord. Callers test for null before they
// dereference the result, and Metal buffers must not get here.
ExternalSurfaceGLES* Record(void* record) { return static_cast<ExternalSurfaceGLES*>(record); }

// Gives the device's surface back and clears the pointer, so a second call does nothing. Without a
// device the pointer is just forgotten.
void FreeExternalEngineSurfaceGLES(ExternalSurfaceGLES& record)
{
    if (!record.engineSurface)
        return;
    if (GfxDevice* device = GetRealGfxDevice())
        device->FreeDisplaySurface(record.engineSurface);
    record.engineSurface = nullptr;
}

// Accepts null. The engine surface goes first, because the record holds the pointer to it.
void DestroyExternalRecordGLES(void* record)
{
    if (!record)
        return;
    FreeExternalEngineSurfaceGLES(*Record(record));
    delete Record(record);
}

// Fills a new record, or rewrites an existing one in place so that pointers to it held elsewhere
// stay valid.
void* MakeRecord(bool color, int api, void* record, unsigned texture, unsigned renderbuffer, int width, int height,
                 bool precision, int samples, int flags)
{
    ExternalSurfaceGLES* surface = record ? Record(record) : new ExternalSurfaceGLES;
    FreeExternalEngineSurfaceGLES(*surface); // the GL objects behind it may have changed
    // The assignment below replaces the whole struct, so the registered framebuffer is carried
    // over by hand. engineSurface is left out of the list and returns to null, which makes the
    // next use wrap the new GL objects.
    const unsigned framebuffer = record ? surface->framebuffer : 0;
    *surface = {api, color, texture, renderbuffer, framebuffer, width, height, precision, samples, flags};
    return surface;
}


} // namespace

int RuvovGetTargetIOSGraphics()
{
    const PlayerSettings* settings = TryGetPlayerSettings();
    return settings ? settings->targetIOSGraphics : -1;
}

bool RuvovIsGLESVersionAllowed(int api)
{
    const int target = RuvovGetTargetIOSGraphics();
    // With a target of 2, APIs 1 and 2 are allowed and 3 is refused; -1 allows them all.
    return target == -1 || target >= api;
}

bool RuvovGetUse32bitDisplayBuffer()
{
    const PlayerSettings* settings = TryGetPlayerSettings();
    // Missing settings count as on, here and in the two queries for autorotation and the 24-bit
    // depth buffer.
    return !settings || settings->use32BitDisplayBuffer;
}

bool RuvovUseOSAutorotation()
{
    const PlayerSettings* settings = TryGetPlayerSettings();
    return !settings || settings->useOSAutorotation;
}

bool RuvovGetUse24bitDepthBuffer()
{
    const PlayerSettings* settings = TryGetPlayerSettings();
    return !settings || settings->use24BitDepthBuffer;
}

int RuvovGetDesiredMSAASampleCount(int defaultSamples)
{
    const QualitySettings* quality = TryGetQualitySettings();
    // Existing quality settings win even when they say 0; the default serves just for their
    // absence. The clamp covers both sources: 8 becomes 4, -1 becomes 0.
    const int samples = quality ? quality->GetCurrent().antiAliasing : defaultSamples;
    return std::clamp(samples, 0, 4);
}

int RuvovGetTargetFPS()
{
    const int rate = GetTargetFrameRate();
    // 0 and -1 give 30, 45 stays 45, 120 gives 60.
    return rate <= 0 ? 30 : std::min(rate, 60);
}

bool RuvovQueryGLExtension(const char* name)
{
    const GLubyte* text = gGL->GetString(GL_EXTENSIONS);
    if (!text || !name || !*name)
        return false;
    // Spaces around both the list and the name make the search match whole names: GL_EXT_texture
    // is not found inside GL_EXT_texture_storage.
    const std::string extensions = std::string(" ") + reinterpret_cast<const char*>(text) + " ";
    return extensions.find(std::string(" ") + name + " ") != std::string::npos;
}

void* RuvovCreateExternalColorSurfaceGLES(int api, void* record, unsigned texture, unsigned renderbuffer, int width,
                                          int height, bool color32bit, int samples, int flags)
{
    return MakeRecord(true, api, record, texture, renderbuffer, width, height, color32bit, samples, flags);
}

// The texture argument is ignored: a depth record stores texture 0 and is reached through its
// renderbuffer.
void* RuvovCreateExternalDepthSurfaceGLES(int api, void* record, unsigned, unsigned renderbuffer, int width,
                                          int height, bool depth24bit, int samples, int flags)
{
    return MakeRecord(false, api, record, 0, renderbuffer, width, height, depth24bit, samples, flags);
}

void RuvovDestroyExternalColorSurfaceGLES(int, void* record) { DestroyExternalRecordGLES(record); }
void RuvovDestroyExternalDepthSurfaceGLES(int, void* record) { DestroyExternalRecordGLES(record); }

RenderSurfaceBase* RuvovEngineSurfaceOfExternalGLES(void* record)
{
    if (!record)
        return nullptr;
    ExternalSurfaceGLES& surface = *Record(record);
    GfxDevice* device = GetRealGfxDevice();
    // The surface is cached in the record, so the device is asked again only after a rewrite or
    // while it has returned null. A sample count of 0, meaning no multisampling in the record, is
    // passed as 1.
    if (!surface.engineSurface && device)
        surface.engineSurface = device->WrapDisplaySurface(surface.color, surface.texture, surface.renderbuffer,
                                                           surface.width, surface.height, surface.highPrecision,
                                                           std::max(surface.samples, 1));
    return surface.engineSurface;
}

void RuvovRegisterFBO(int, void* color, void* depth, unsigned framebuffer)
{
    // Either buffer may be null. Both records get the same framebuffer, but the back buffer calls
    // read it from the colour record.
    for (void* record : {color, depth})
        if (record)
            Record(record)->framebuffer = framebuffer;
}

void RuvovSetBackBufferGLES(int api, void* color, void* depth)
{
    // Without a colour record there is no framebuffer to look up, so the current binding stays.
    if (!color)
        return;
    const ExternalSurfaceGLES& colorRecord = *Record(color);
    gGL->BindFramebuffer(GL_FRAMEBUFFER, colorRecord.framebuffer);
    CheckGLESError();
    // The OpenGL ES 3 device binds its own record of the back buffer, not
    // whatever is bound: it adopts the display's framebuffer when that changed.
    GfxDevice* device = GetRealGfxDevice();
    // For APIs below 3 the bind above is all that is needed.
    if (api < 3 || !device)
        return;
    if (device->UseDisplayBackBuffer(colorRecord.framebuffer, colorRecord.renderbuffer,
                                     depth ? Record(depth)->renderbuffer : 0, colorRecord.width, colorRecord.height))
        CheckGLESError();
}

// Called with the buffers of the selected API. The back buffer is switched first, then the screen
// size and window follow the colour buffer; with a null colour buffer both keep their old values.
void RuvovSetMainBackBuffer(void* color, void* depth)
{
    ShellHost* controller = GetShellHost();
    // Without a host the API counts as 0, which leads to the GLES path and its plain bind.
    const int api = controller ? controller->RenderingAPI() : 0;
    if (api == kMetalRenderingAPI)
        RuvovSetMetalBackBuffer(static_cast<MetalRenderSurface*>(color), static_cast<MetalRenderSurface*>(depth));
    else
        RuvovSetBackBufferGLES(api, color, depth);
    if (!color)
        return;
    // The pointer's real type depends on the API, so the width must be read through the matching
    // cast; the wrong one would read another struct's memory.
    const int width = api == kMetalRenderingAPI ? static_cast<MetalRenderSurface*>(color)->width : Record(color)->width;
    const int height =
        api == kMetalRenderingAPI ? static_cast<MetalRenderSurface*>(color)->height : Record(color)->height;
    if (ScreenManager* screen = GetScreenManagerPtr())
        screen->SetScreenSize(float(width), float(height));
    RuvovSetRenderWindowSize(width, height);
}

void RuvovBlitOffscreenTargetToBackbufferGLES(unsigned texture, int textureWidth, int textureHeight, int width,
                                              int height)
{
    (void)textureWidth;
    (void)textureHeight;
    // Saved so that the blit's full-size window does not leak into later rendering; it is put back
    // at the end.
    const Rectf saved = GetRenderManager().GetWindowRect();
    RuvovSetRenderWindowSize(width, height);
    StretchTextureToFramebufferGLES(GetDisplaySurfaceStateGLES().stretch, texture, width, height);
    // The stretch went around the device: it must read the GL state again.
    if (GfxDevice* device = GetGfxDevice())
        device->InvalidateState();
    GetRenderManager().SetWindowRect(saved);
}

void RuvovBlitOffscreenTargetToBackbufferMetal(MTLTexture* texture, int textureWidth, int textureHeight, int width,
                                               int height)
{
    GfxDevice* device = GetGfxDevice();
    ScreenManager* screen = GetScreenManagerPtr();
    LowerResBlitTexture* source = screen ? screen->GetLowerResBlitTexture() : nullptr;
    // Leaves before the window or the source texture is touched. The size test also keeps the
    // texel size below from dividing by zero.
    if (!device || !source || textureWidth <= 0 || textureHeight <= 0)
        return;
    const Rectf saved = GetRenderManager().GetWindowRect();
    RuvovSetRenderWindowSize(width, height);
    source->SetSize(textureWidth, textureHeight);
    // The target's rows run top-down: a negative texel height flips it.
    source->SetTexelSize(1.0f / float(textureWidth), -1.0f / float(textureHeight));
    // The engine's blit texture lends its ID to the Metal texture, so the ordinary copy path
    // samples the off-screen target without a copy of its pixels. Size and texel size were set to
    // match it just before.
    SetMetalTextureForTextureID(source->GetTextureID(), texture);
    device->SetTextureParams(source->GetTextureID(), kTexDim2D, kTexFilterBilinear, kTexWrapClamp, 1, false, 0);
    // The whole back buffer is cleared to opaque black before the copy is drawn over it.
    device->Clear(kGfxClearColor, ColorRGBAf(0, 0, 0, 1), 1.0f, 0);
    DepthStateDesc noDepth;
    noDepth.zWrite = 0;
    noDepth.zTest = 0;
    // Replaces the depth state left by earlier drawing, so that it cannot affect the copy.
    device->SetDepthState(device->CreateDepthState(noDepth));
    BlitCopyTextureToActiveTarget(*source, false);
    GetRenderManager().SetWindowRect(saved);
    EndCurrentMetalRenderPass();
}

// Must run while the records still exist: under GLES it reads their engine surfaces, and
// destroying a record frees those surfaces.
void RuvovDisplayDisconnected(void* colorBuffer, void* depthBuffer)
{
    ShellHost* controller = GetShellHost();
    const bool metal = controller && controller->RenderingAPI() == kMetalRenderingAPI;
    if (gGL)
        gGL->Finish(); // no GL work on the display's buffers is left
    // A camera holds the display's records (Metal) or the device's surfaces over them.
    const void* buffers[] = {colorBuffer, depthBuffer, nullptr, nullptr};
    // Slots 2 and 3 hold the device's surfaces for GLES. Under Metal they stay null, since the
    // records themselves are what cameras hold.
    if (!metal)
        for (int i = 0; i < 2; ++i)
            buffers[2 + i] = buffers[i] ? Record(const_cast<void*>(buffers[i]))->engineSurface : nullptr;
    // The null test comes first because the array may itself contain nulls: without it a camera
    // with no target buffer would match an empty slot and be reset.
    auto isDisplays = [&](const void* buffer) {
        return buffer && std::find(std::begin(buffers), std::end(buffers), buffer) != std::end(buffers);
    };
    std::vector<Object*> cameras;
    Object::FindObjectsOfType(Camera::kClassID, &cameras, false);
    for (Object* object : cameras)
    {
        auto* camera = static_cast<Camera*>(object);
        // A match on either buffer is enough, as a camera may pair one of the display's buffers
        // with another depth or colour buffer.
        if (isDisplays(camera->GetTargetColorBuffer(0)) || isDisplays(camera->GetTargetDepthBuffer()))
            camera->SetTargetTexture(nullptr);
    }
    // Nothing may stay bound to the buffers that go with the display.
    GfxDevice* device = GetGfxDevice();
    // Cameras are detached before this, but the device may still have the buffers active from the
    // last drawing, so its current target is checked separately.
    if (device && (isDisplays(device->GetActiveRenderColorSurface(0)) || isDisplays(device->GetActiveRenderDepthSurface())))
        RenderTexture::SetActive(nullptr);
}

void RuvovSetRenderWindowSize(int width, int height)
{
    GetRenderManager().SetWindowRect(Rectf(0, 0, float(width), float(height)));
}

void RuvovRequestRenderingResolution(unsigned width, unsigned height)
{
    LogPrintf("Requesting Resolution: %ux%u\n", width, height);
    if (ScreenManager* screen = GetScreenManagerPtr())
        screen->RequestResolution(int(width), int(height), true, -1);
}

void RuvovSetKeyState(int keyCode, bool pressed)
{
    // Looked up on each call, so key changes that arrive before the input manager exists are
    // dropped, not queued.
    if (auto* input = static_cast<InputManager*>(GetGameManagerIfExists(ManagerContext::kInputManager)))
        input->SetKeyState(keyCode, pressed ? 1 : 0);
}

// A null name is looked up as an empty one.
int RuvovGetKeyCode(const char* keyName) { return KeyNameToKeyCode(keyName ? keyName : ""); }


void RuvovADBannerViewWasClicked() { QueueBannerWasClickedEvent(); }
void RuvovADBannerViewWasLoaded() { QueueBannerWasLoadedEvent(); }
void RuvovADInterstitialADWasLoaded() { QueueInterstitialWasLoadedEvent(); }

void RuvovSetViewTouchProcessing(const void* view, int mode) { GetTouchTable().SetTouchFilterView(view, mode); }
void RuvovResetViewTouchProcessing(const void* view) { GetTouchTable().RemoveTouchFilterView(view); }
