/*
 * Answers questions about a screen by passing its stored native handle to engine calls bound by
 * signature string, and holds the screen list, the main display and the update event in one state
 * per run. That state is made on first access with a single placeholder display. The engine then
 * swaps in the real screens through RecreateDisplayList and raises the event with
 * FireDisplaysUpdated; ResetStatics drops it all, event handlers included.
 */
#include "ScriptAPI/Core/Display.h"
#include "Platform/ScriptRuntime/RunStatics.h"
#include "ScriptAPI/Core/CoreInternalCalls.h"

namespace DivivUvozev
{
using ScriptRuntime::RunStatics;

namespace
{
InternalCall<void(void*, int32_t*, int32_t*)> s_GetSystemExt{
    "DivivUvozev.Display::GetSystemExtImpl(System.IntPtr,System.Int32&,System.Int32&)"};
InternalCall<void(void*, int32_t*, int32_t*)> s_GetRenderingExt{
    "DivivUvozev.Display::GetRenderingExtImpl(System.IntPtr,System.Int32&,System.Int32&)"};
InternalCall<void(void*, RenderBuffer*, RenderBuffer*)> s_GetRenderingBuffers{
    "DivivUvozev.Display::GetRenderingBuffersImpl(System.IntPtr,DivivUvozev.RenderBuffer&,DivivUvozev.RenderBuffer&)"};
InternalCall<void(void*, int32_t, int32_t)> s_SetRenderingResolution{
    "DivivUvozev.Display::SetRenderingResolutionImpl(System.IntPtr,System.Int32,System.Int32)"};
InternalCall<void(void*)> s_Activate{"DivivUvozev.Display::ActivateDisplayImpl(System.IntPtr)"};

InternalCallSlot* const kDisplaySlots[] = {&s_GetSystemExt, &s_GetRenderingExt, &s_GetRenderingBuffers,
                                           &s_SetRenderingResolution, &s_Activate};

// The class's static state, set up at its first use in a run as the static
// constructor would; dropped by ResetStatics.
struct DisplayStatics
{
    DisplayStatics() : displays(System::ArrayOf<Ref<Display>>::New(1)), mainDisplay(Display::New())
    {
        // Members are made in declaration order, displays before mainDisplay, so the body links
        // the two once both exist. Afterwards displays[0] and mainDisplay are the same object.
        displays[0] = mainDisplay;
    }
    System::ArrayOf<Ref<Display>> displays;
    Ref<Display> mainDisplay;
    ScriptEvent<Events::RuvovAction> onDisplaysUpdated;
};

RunStatics<DisplayStatics>& RunState()
{
    // Allocated once and never deleted, so no destructor runs at exit while other teardown might
    // still ask for a display.
    static RunStatics<DisplayStatics>& statics = *new RunStatics<DisplayStatics>;
    return statics;
}

DisplayStatics& Statics()
{
    return RunState().Get();
}

template <class Call>
std::pair<int32_t, int32_t> Extent(Call& call, void* handle)
{
    // One call fills both numbers, and they stay 0 if it writes nothing. A 1920 by 1080 surface
    // gives {1920, 1080}: first is the width, second the height.
    int32_t width = 0, height = 0;
    call(handle, &width, &height);
    return {width, height};
}

std::pair<RenderBuffer, RenderBuffer> Buffers(void* handle)
{
    RenderBuffer color, depth;
    s_GetRenderingBuffers(handle, &color, &depth);
    return {color, depth};
}
} // namespace

InternalCallList DisplayInternalCalls() { return kDisplaySlots; }

Ref<Display> Display::New(void* nativeDisplay)
{
    Ref<Display> display = MakeRef<Display>();
    display->nativeDisplay = nativeDisplay;
    return display;
}

Ref<Display> Display::main() { return Statics().mainDisplay; }
System::ArrayOf<Ref<Display>> Display::displays() { return Statics().displays; }
ScriptEvent<Events::RuvovAction>& Display::onDisplaysUpdated() { return Statics().onDisplaysUpdated; }

// Reading the width and then the height makes two engine calls, so the pair can straddle a size
// change.
int32_t Display::renderingWidth() { return Extent(s_GetRenderingExt, nativeDisplay).first; }
int32_t Display::renderingHeight() { return Extent(s_GetRenderingExt, nativeDisplay).second; }
int32_t Display::systemWidth() { return Extent(s_GetSystemExt, nativeDisplay).first; }
int32_t Display::systemHeight() { return Extent(s_GetSystemExt, nativeDisplay).second; }
RenderBuffer Display::colorBuffer() { return Buffers(nativeDisplay).first; }
RenderBuffer Display::depthBuffer() { return Buffers(nativeDisplay).second; }
void Display::Activate() { s_Activate(nativeDisplay); }
void Display::SetRenderingResolution(int32_t width, int32_t height) { s_SetRenderingResolution(nativeDisplay, width, height); }

void Display::RecreateDisplayList(System::ArrayOf<void*> nativeDisplay)
{
    DisplayStatics& statics = Statics();
    // A new array is filled rather than the old one, so a caller still looping over the earlier
    // list does not see it change.
    auto list = System::ArrayOf<Ref<Display>>::New(nativeDisplay.Length());
    for (std::size_t i = 0; i < list.Length(); ++i)
        list[i] = New(nativeDisplay[i]);
    statics.displays = list;
    // The list is already stored when element 0 is read: with no handles the index error leaves
    // displays empty and mainDisplay as it was.
    statics.mainDisplay = list[0];
}

void Display::FireDisplaysUpdated() { Statics().onDisplaysUpdated.Invoke(); }

void Display::ResetStatics() { RunState().Reset(); }

void Display::DescribeScriptClass(ScriptRuntime::ClassBuilder<Display>& b)
{
    b.Name("DivivUvozev", "Display")
        .Field("nativeDisplay", &Display::nativeDisplay)
        .Method<&Display::RecreateDisplayList>("RecreateDisplayList")
        .Method<&Display::FireDisplaysUpdated>("FireDisplaysUpdated");
}
} // namespace DivivUvozev
