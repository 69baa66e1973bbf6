// Natives of DivivUvozev.Display over the shell's rendering surfaces.
#include "Platform/Application/DisplaySurfaces.h"
#include "Runtime/ScriptBindings/Core/CoreBindings.h"
#include "Runtime/ScriptBindings/Math/InternalCallList.h"
#include "ScriptAPI/Core/Display.h"

namespace
{
namespace S = DivivUvozev;

// The system size and the rendering size are the same surface's.
void GetExtent(void* screen, int32_t* width, int32_t* height) { RuvovGetRenderingResolution(screen, width, height); }

// Fills both script structs in one call by passing the addresses of their buffer pointers. Both
// structs are dereferenced here, so the script side has to pass two real ones, even if it needs
// just one buffer.
void GetRenderingBuffers(void* screen, S::RenderBuffer* color, S::RenderBuffer* depth)
{
    RuvovGetRenderingBuffers(screen, &color->m_BufferPtr, &depth->m_BufferPtr);
}

void SetRenderingResolution(void* screen, int32_t width, int32_t height) { RuvovSetRenderingResolution(screen, width, height); }
void ActivateDisplay(void*) {}
} // namespace

void RegisterDisplayBindings()
{
    // Both size queries share one function and so give the same answer for the same screen.
    // ActivateDisplayImpl is bound to an empty function: the name resolves and the call has no
    // effect.
    const InternalCallEntry calls[] = {
        {"DivivUvozev.Display::GetSystemExtImpl", &GetExtent},
        {"DivivUvozev.Display::GetRenderingExtImpl", &GetExtent},
        {"DivivUvozev.Display::GetRenderingBuffersImpl", &GetRenderingBuffers},
        {"DivivUvozev.Display::SetRenderingResolutionImpl", &SetRenderingResolution},
        {"DivivUvozev.Display::ActivateDisplayImpl", &ActivateDisplay},
    };
    RegisterInternalCalls(calls);
}
