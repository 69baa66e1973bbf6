/*
 * Copies four parts of the shared graphics services in the initializer list and assigns the copies
 * back in the destructor, the main device last and through its setter.
 */
#include "Runtime/GfxDevice/Testing/GraphicsServicesScope.h"

GraphicsServicesScope::GraphicsServicesScope()
    : m_Devices(GetGraphicsServices().devices),
      m_BackEnds(GetGraphicsServices().backEnds),
      m_Caps(GetGraphicsServices().caps),
      m_Extensions(GetGraphicsServices().glExtensions)
{
}

// The delegated constructor runs first, so the copies still hold the previous main device.
GraphicsServicesScope::GraphicsServicesScope(GfxDevice& mainDevice) : GraphicsServicesScope()
{
    SetGfxDevice(&mainDevice);
}

GraphicsServicesScope::~GraphicsServicesScope()
{
    GraphicsServices& services = GetGraphicsServices();
    services.glExtensions = m_Extensions;
    services.caps = m_Caps;
    services.backEnds = m_BackEnds;
    services.devices = m_Devices;
    // Through the setter: it also points the shaders' value tables at the device.
    SetGfxDevice(m_Devices.main);
}
