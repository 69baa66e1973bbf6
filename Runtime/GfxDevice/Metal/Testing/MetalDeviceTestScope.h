#pragma once
// A Metal device on the stand-in for one test: the shell's entries answer
// the stand-in's bundle, device and queue, the device is the current one,
// and everything goes away again (frame state, pool, log, capabilities).
#include "Platform/Metal/Testing/MetalStandInScope.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/GfxDevice/Metal/GfxDeviceMetal.h"
#include "Runtime/GfxDevice/Metal/MetalRenderSurface.h"

#include <vector>

class MetalDeviceTestScope
{
public:
    static constexpr int kScreenWidth = 64;
    static constexpr int kScreenHeight = 32;

    // With `device` false only the shell side is set up (for factory tests).
    explicit MetalDeviceTestScope(bool device = true);
    ~MetalDeviceTestScope();
    MetalDeviceTestScope(const MetalDeviceTestScope&) = delete;
    MetalDeviceTestScope& operator=(const MetalDeviceTestScope&) = delete;

    GfxDeviceMetal& device() const { return *m_Device; }
    bool hasDevice() const { return m_Device != nullptr; }
    MetalStandInScope& standIn() { return m_StandIn; }
    int startFrameRenderingCalls() const;
    int presentCalls() const;
    // The render manager's window as the device set it.
    int windowWidth() const;
    int windowHeight() const;
    // The flags of every clear drawn as the clear shader's quad.
    const std::vector<unsigned>& quadClears() const;
    // What the shell's device entry answers (the stand-in's device by default).
    void SetShellDevice(MTLDevice* device);

    // A surface record the test owns, with textures made by the stand-in:
    // colour (resolve texture when samples > 1) or depth (stencil texture
    // when `stencil`).
    MetalRenderSurface& NewColorSurface(int width, int height, int samples = 1, int mipLevels = 1);
    MetalRenderSurface& NewDepthSurface(int width, int height, int samples = 1, bool stencil = false);

    // The shell's frame start on the scope's back-buffer records.
    void StartFrame(int frame);
    MetalRenderSurface& backColor() { return m_BackColor; }
    MetalRenderSurface& backDepth() { return m_BackDepth; }

private:
    MetalStandInScope m_StandIn;
    GraphicsCaps m_SavedCaps;
    GfxDeviceMetal* m_Device = nullptr;
    std::vector<MetalRenderSurface*> m_Surfaces;
    MetalRenderSurface m_BackColor, m_BackDepth;
};
