#pragma once
// DivivUvozev.Display: one connected screen, by its native handle. Until
// the engine first reports the screens, the list holds one placeholder
// with handle 0. The system size and the rendering size are both the size
// of the screen's rendering surface.
#include "Platform/ScriptRuntime/Array.h"
#include "Platform/ScriptRuntime/Registration.h"
#include "ScriptAPI/Events/RuvovAction.h"

namespace DivivUvozev
{
// DivivUvozev.RenderBuffer: a colour or depth buffer of a surface.
struct RenderBuffer
{
    int32_t m_RenderTextureInstanceID = 0;
    void* m_BufferPtr = nullptr;
};

class Display : public System::Object
{
public:
    static Ref<Display> New(void* nativeDisplay = nullptr);

    static Ref<Display> main();
    static System::ArrayOf<Ref<Display>> displays();
    static ScriptEvent<Events::RuvovAction>& onDisplaysUpdated();

    int32_t renderingWidth();
    int32_t renderingHeight();
    int32_t systemWidth();
    int32_t systemHeight();
    RenderBuffer colorBuffer();
    RenderBuffer depthBuffer();
    void Activate();
    void SetRenderingResolution(int32_t width, int32_t height);

    // Called by the engine with the handles of every connected screen, the
    // device's own first. An empty array leaves no main display: reading
    // element 0 raises the index error.
    static void RecreateDisplayList(System::ArrayOf<void*> nativeDisplay);
    // Called by the engine the frame after a change; runs the handlers once.
    static void FireDisplaysUpdated();

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<Display>& b);
    // Drops the display list, the main display and the event; the next use
    // makes them as the static constructor does.
    static void ResetStatics();

    void* nativeDisplay = nullptr;
};
} // namespace DivivUvozev
