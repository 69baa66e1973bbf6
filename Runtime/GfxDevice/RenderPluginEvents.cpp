/*
 * Keeps plug-in callbacks in one static table, made on first use, and calls them in order of
 * registration.
 */
#include "Runtime/GfxDevice/RenderPluginEvents.h"

#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GfxDeviceGlobals.h"

#include <vector>

namespace
{
// Three words per entry as plug-ins register them; the callback is the third.
struct RenderPluginEntry
{
    void* reserved[2];
    RenderPluginCallback callback;
};

std::vector<RenderPluginEntry>& Table()
{
    static std::vector<RenderPluginEntry> table;
    return table;
}
} // namespace

void RegisterRenderPluginCallback(RenderPluginCallback callback) { Table().push_back({{nullptr, nullptr}, callback}); }

void ClearRenderPluginCallbacks() { Table().clear(); }

void DispatchRenderPluginEvent(int eventID)
{
    if (!IsGfxDeviceCreated())
        return;
    GfxDevice& device = *GetRealGfxDevice();
    // Indexed rather than iterated, because a callback that registers another can make the vector
    // reallocate; the pointer is copied out before the call for the same reason.
    for (size_t i = 0; i < Table().size(); ++i)
    {
        RenderPluginCallback callback = Table()[i].callback;
        if (!callback)
            continue;
        device.BeforePluginEvent();
        callback(eventID);
        device.AfterPluginEvent();
    }
}
