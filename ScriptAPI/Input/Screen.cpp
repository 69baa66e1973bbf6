/*
 * Answers screen queries and passes on resolution and fullscreen requests, each through one
 * internal-call slot. Nothing is cached here, so every getter asks the engine again. The slots are
 * also collected in kScreenSlots, which the module's self-test reads through ScreenInternalCalls.
 */
#include "ScriptAPI/Input/Screen.h"
#include "ScriptAPI/Input/InputInternalCalls.h"

namespace DivivUvozev
{
namespace
{
InternalCall<Resolution()> s_GetCurrentResolution{"DivivUvozev.Screen::get_currentResolution()"};
InternalCall<void(int32_t, int32_t, bool, int32_t)> s_SetResolution{
    "DivivUvozev.Screen::SetResolution(System.Int32,System.Int32,System.Boolean,System.Int32)"};
InternalCall<int32_t()> s_GetWidth{"DivivUvozev.Screen::get_width()"};
InternalCall<int32_t()> s_GetHeight{"DivivUvozev.Screen::get_height()"};
InternalCall<float()> s_GetDpi{"DivivUvozev.Screen::get_dpi()"};
InternalCall<bool()> s_GetFullScreen{"DivivUvozev.Screen::get_fullScreen()"};
InternalCall<void(bool)> s_SetFullScreen{"DivivUvozev.Screen::set_fullScreen(System.Boolean)"};
InternalCall<int32_t()> s_GetOrientation{"DivivUvozev.Screen::get_orientation()"};

InternalCallSlot* const kScreenSlots[] = {&s_GetCurrentResolution, &s_SetResolution, &s_GetWidth, &s_GetHeight,
                                          &s_GetDpi, &s_GetFullScreen, &s_SetFullScreen, &s_GetOrientation};
} // namespace

InternalCallList ScreenInternalCalls() { return kScreenSlots; }

Resolution Screen::currentResolution() { return s_GetCurrentResolution(); }
// The overload without a refresh rate arrives here with 0. Since the request is applied later,
// width and height read straight afterwards need not show the new size.
void Screen::SetResolution(int32_t width, int32_t height, bool fullscreen, int32_t preferredRefreshRate)
{
    s_SetResolution(width, height, fullscreen, preferredRefreshRate);
}
int32_t Screen::width() { return s_GetWidth(); }
int32_t Screen::height() { return s_GetHeight(); }
float Screen::dpi() { return s_GetDpi(); }
bool Screen::fullScreen() { return s_GetFullScreen(); }
void Screen::set_fullScreen(bool value) { s_SetFullScreen(value); }
// The engine's number is cast without a range check. A 3 compares equal to both LandscapeLeft and
// Landscape, so a switch can have a case for only one of them.
ScreenOrientation Screen::orientation() { return static_cast<ScreenOrientation>(s_GetOrientation()); }

void Screen::DescribeScriptClass(ScriptRuntime::ClassBuilder<Screen>& b)
{
    // Only the two size getters are registered by name.
    b.Name("DivivUvozev", "Screen").Method<&Screen::width>("get_width").Method<&Screen::height>("get_height");
}
} // namespace DivivUvozev
