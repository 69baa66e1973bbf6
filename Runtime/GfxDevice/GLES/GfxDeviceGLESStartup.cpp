/*
 * Registers a creation function per OpenGL ES renderer and hands the device layer a set of
 * function pointers. The capability hooks look up the record on each call, so they return what it
 * holds then, not what it held at installation.
 */
#include "Runtime/GfxDevice/GLES/GfxDeviceGLESStartup.h"

#include "Platform/GLES/MainDisplayGLES.h"
#include "Runtime/GfxDevice/GLES/GfxDeviceGLES20.h"
#include "Runtime/GfxDevice/GLES/GfxDeviceGLES30.h"
#include "Runtime/GfxDevice/GfxDeviceGlobals.h"
#include "Runtime/GfxDevice/GfxDevicePlatformHooks.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"

void InstallGfxDeviceGLES()
{
    GfxDevicePlatformHooks hooks;
    hooks.getSelectedRenderingAPI = &GetSelectedRenderingAPI;
    hooks.initDeferredLightingSupport = [] { GetGraphicsCaps().InitDeferredLightingSupport(); };
    hooks.getMaxRenderTextureSize = [] { return GetGraphicsCaps().maxRenderTextureSize; };
    SetGfxDevicePlatformHooks(hooks);
    SetRealGfxDeviceFactory(kGfxRendererOpenGLES20, &CreateGfxDeviceGLES20);
    SetRealGfxDeviceFactory(kGfxRendererOpenGLES30, &CreateGfxDeviceGLES30);
}
