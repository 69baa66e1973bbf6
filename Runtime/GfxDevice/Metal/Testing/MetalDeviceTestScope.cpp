#include "Runtime/GfxDevice/Metal/Testing/MetalDeviceTestScope.h"

#include "Platform/Metal/MetalBundle.h"
#include "Runtime/Core/Memory/MemoryFunctions.h"
#include "Runtime/GfxDevice/GfxDeviceGlobals.h"
#include "Runtime/GfxDevice/Metal/MetalEngineEntries.h"
#include "Runtime/GfxDevice/Metal/MetalFrameState.h"
#include "Runtime/GfxDevice/Metal/MetalShellHooks.h"
#include "Runtime/GfxDevice/Metal/MetalTextureEntry.h"

#include <gtest/gtest.h>

namespace
{
// The shell's side for the scope alive now (one at a time).
struct ScopeShell
{
    MTLDevice* device = nullptr;
    MTLCommandQueue* queue = nullptr;
    int startFrameRendering = 0;
    int present = 0;
    int windowWidth = 0, windowHeight = 0;
    std::vector<unsigned> quadClears;
};
// Shared by all hooks, which capture nothing and so have no scope pointer; two scopes alive at
// once would overwrite each other's counts.
ScopeShell gScopeShell;

NSBundle* ScopeBundle()
{
    NSBundle* bundle = NSBundle::bundleWithPath(kMetalFrameworkPath);
    // The bundle may already be loaded by an earlier call, so loading is done only when needed.
    if (bundle && !bundle->isLoaded())
        bundle->load();
    return bundle;
}

MetalShellHooks ScopeHooks()
{
    MetalShellHooks hooks;
    hooks.getMetalBundle = &ScopeBundle;
    // Reads the global on each call, so SetShellDevice takes effect even after the hooks are
    // installed.
    hooks.getMetalDevice = [] { return gScopeShell.device; };
    hooks.getMetalCommandQueue = [] { return gScopeShell.queue; };
    hooks.initMainDisplayRendering = [](int& width, int& height) {
        width = MetalDeviceTestScope::kScreenWidth;
        height = MetalDeviceTestScope::kScreenHeight;
    };
    hooks.startFrameRendering = [] { ++gScopeShell.startFrameRendering; };
    hooks.presentFrame = [] { ++gScopeShell.present; };
    hooks.setRenderWindowRect = [](int width, int height) {
        gScopeShell.windowWidth = width;
        gScopeShell.windowHeight = height;
    };
    hooks.clearWithShaderQuad = [](unsigned flags, const ColorRGBAf&) { gScopeShell.quadClears.push_back(flags); };
    return hooks;
}

void FillRecord(MetalRenderSurface& surface, int width, int height, int samples, bool color)
{
    surface.width = width;
    surface.height = height;
    surface.samples = samples;
    surface.isColor = color ? 1 : 0;
}
} // namespace

// The capabilities are copied before the body runs, so that the destructor can put back whatever
// the device or the test changes.
MetalDeviceTestScope::MetalDeviceTestScope(bool device) : m_SavedCaps(GetGraphicsCaps())
{
    gScopeShell = {};
    gScopeShell.device = m_StandIn.device();
    gScopeShell.queue = m_StandIn.queue();
    SetMetalShellHooks(ScopeHooks());
    CreateMetalTextureEntryPool();
    FillRecord(m_BackColor, kScreenWidth, kScreenHeight, 1, true);
    // Marks the record as one whose textures belong to someone else, as with the shell's real back
    // buffer.
    m_BackColor.ownedElsewhere = 1;
    m_BackColor.texture = m_StandIn.NewTexture(MTLPixelFormatBGRA8Unorm, kScreenWidth, kScreenHeight);
    FillRecord(m_BackDepth, kScreenWidth, kScreenHeight, 1, false);
    m_BackDepth.ownedElsewhere = 1;
    m_BackDepth.texture = m_StandIn.NewTexture(MTLPixelFormatDepth32Float, kScreenWidth, kScreenHeight);
    // Factory tests stop here and create the device themselves; m_Device stays null, so device()
    // must not be called.
    if (!device)
        return;
    m_Device = static_cast<GfxDeviceMetal*>(CreateGfxDeviceMetal());
    EXPECT_NE(m_Device, nullptr);
    SetGfxDevice(m_Device);
}

MetalDeviceTestScope::~MetalDeviceTestScope()
{
    SetGfxDevice(nullptr);
    DeleteWithLabel(m_Device, kMemGfxDevice);
    ShutdownMetalFrameState();
    DestroyMetalTextureEntryPool();
    for (MetalRenderSurface* surface : m_Surfaces)
    {
        ClearMetalRenderSurface(*surface);
        delete surface;
    }
    ClearMetalRenderSurface(m_BackColor);
    ClearMetalRenderSurface(m_BackDepth);
    SetMetalShellHooks({});
    gScopeShell = {};
    GetGraphicsCaps() = m_SavedCaps;
}

int MetalDeviceTestScope::startFrameRenderingCalls() const { return gScopeShell.startFrameRendering; }
int MetalDeviceTestScope::presentCalls() const { return gScopeShell.present; }
int MetalDeviceTestScope::windowWidth() const { return gScopeShell.windowWidth; }
int MetalDeviceTestScope::windowHeight() const { return gScopeShell.windowHeight; }
const std::vector<unsigned>& MetalDeviceTestScope::quadClears() const { return gScopeShell.quadClears; }
void MetalDeviceTestScope::SetShellDevice(MTLDevice* device) { gScopeShell.device = device; }

// The scope owns the record and deletes it at its end. The list holds pointers, so the returned
// reference stays valid while more surfaces are added.
MetalRenderSurface& MetalDeviceTestScope::NewColorSurface(int width, int height, int samples, int mipLevels)
{
    auto* surface = new MetalRenderSurface();
    FillRecord(*surface, width, height, samples, true);
    surface->texture = m_StandIn.NewTexture(MTLPixelFormatRGBA8Unorm, NSUInteger(width), NSUInteger(height),
                                            NSUInteger(samples), NSUInteger(mipLevels));
    // The resolve target is single-sampled at the same size: a 4-sample surface gets a 4-sample
    // texture and a plain second one.
    if (samples > 1)
        surface->secondTexture = m_StandIn.NewTexture(MTLPixelFormatRGBA8Unorm, NSUInteger(width), NSUInteger(height));
    if (mipLevels > 1)
        surface->flags |= RenderSurfaceBase::kMipmapped;
    m_Surfaces.push_back(surface);
    return *surface;
}

MetalRenderSurface& MetalDeviceTestScope::NewDepthSurface(int width, int height, int samples, bool stencil)
{
    auto* surface = new MetalRenderSurface();
    FillRecord(*surface, width, height, samples, false);
    surface->texture = m_StandIn.NewTexture(MTLPixelFormatDepth32Float, NSUInteger(width), NSUInteger(height),
                                            NSUInteger(samples));
    // Unlike a colour resolve texture, the stencil texture keeps the sample count, as it is used
    // alongside the depth texture.
    if (stencil)
        surface->secondTexture = m_StandIn.NewTexture(MTLPixelFormatStencil8, NSUInteger(width), NSUInteger(height),
                                                      NSUInteger(samples));
    m_Surfaces.push_back(surface);
    return *surface;
}

// Passes the scope's own records, so frames started here render to backColor() and backDepth().
void MetalDeviceTestScope::StartFrame(int frame) { RuvovStartMetalFrame(&m_BackColor, &m_BackDepth, frame); }
