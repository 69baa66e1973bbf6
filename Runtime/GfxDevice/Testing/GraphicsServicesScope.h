#pragma once
// Test support: while it lives, the test may change the graphics services'
// device set, back ends, capability record and extension list; when it goes
// it puts back what was there before, so a test leaves no device, factory or
// capability of its own behind. Given a device, that device is the main
// device meanwhile.
#include "Runtime/GfxDevice/GraphicsServices.h"

class GraphicsServicesScope
{
public:
    GraphicsServicesScope();
    explicit GraphicsServicesScope(GfxDevice& mainDevice);
    ~GraphicsServicesScope();
    GraphicsServicesScope(const GraphicsServicesScope&) = delete;
    GraphicsServicesScope& operator=(const GraphicsServicesScope&) = delete;

private:
    GfxDeviceSet m_Devices;
    GfxDeviceBackEnds m_BackEnds;
    GraphicsCaps m_Caps;
    GLExtensionList m_Extensions;
};
