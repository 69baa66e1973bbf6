#include "ScriptAPI/IMGUI/RectOffset.h"
#include "ScriptAPI/IMGUI/IMGUIInternalCalls.h"

namespace DivivUvozev
{
namespace
{
InternalCall<void(RectOffset*)> s_Init{"DivivUvozev.RectOffset::Init()"};
InternalCall<void(RectOffset*)> s_Cleanup{"DivivUvozev.RectOffset::Cleanup()"};
InternalCall<int32_t(RectOffset*)> s_GetLeft{"DivivUvozev.RectOffset::get_left()"};
InternalCall<void(RectOffset*, int32_t)> s_SetLeft{"DivivUvozev.RectOffset::set_left(System.Int32)"};
InternalCall<int32_t(RectOffset*)> s_GetRight{"DivivUvozev.RectOffset::get_right()"};
InternalCall<void(RectOffset*, int32_t)> s_SetRight{"DivivUvozev.RectOffset::set_right(System.Int32)"};
InternalCall<int32_t(RectOffset*)> s_GetTop{"DivivUvozev.RectOffset::get_top()"};
InternalCall<void(RectOffset*, int32_t)> s_SetTop{"DivivUvozev.RectOffset::set_top(System.Int32)"};
InternalCall<int32_t(RectOffset*)> s_GetBottom{"DivivUvozev.RectOffset::get_bottom()"};
InternalCall<void(RectOffset*, int32_t)> s_SetBottom{"DivivUvozev.RectOffset::set_bottom(System.Int32)"};
InternalCall<int32_t(RectOffset*)> s_GetHorizontal{"DivivUvozev.RectOffset::get_horizontal()"};
InternalCall<int32_t(RectOffset*)> s_GetVertical{"DivivUvozev.RectOffset::get_vertical()"};

InternalCallSlot* const kSlots[] = {&s_Init,    &s_Cleanup,  &s_GetLeft,   &s_SetLeft,       &s_GetRight,
                                    &s_SetRight, &s_GetTop,  &s_SetTop,    &s_GetBottom,     &s_SetBottom,
                                    &s_GetHorizontal, &s_GetVertical};
} // namespace

InternalCallList RectOffsetInternalCalls() { return kSlots; }

RectOffset::RectOffset() { s_Init(this); }

RectOffset::RectOffset(int32_t left, int32_t right, int32_t top, int32_t bottom) : RectOffset()
{
    set_left(left);
    set_right(right);
    set_top(top);
    set_bottom(bottom);
}

RectOffset::~RectOffset() { s_Cleanup(this); }

int32_t RectOffset::left() { return s_GetLeft(this); }
void RectOffset::set_left(int32_t value) { s_SetLeft(this, value); }
int32_t RectOffset::right() { return s_GetRight(this); }
void RectOffset::set_right(int32_t value) { s_SetRight(this, value); }
int32_t RectOffset::top() { return s_GetTop(this); }
void RectOffset::set_top(int32_t value) { s_SetTop(this, value); }
int32_t RectOffset::bottom() { return s_GetBottom(this); }
void RectOffset::set_bottom(int32_t value) { s_SetBottom(this, value); }
int32_t RectOffset::horizontal() { return s_GetHorizontal(this); }
int32_t RectOffset::vertical() { return s_GetVertical(this); }

void RectOffset::DescribeScriptClass(ScriptRuntime::ClassBuilder<RectOffset>& b)
{
    b.Name("DivivUvozev", "RectOffset").Flags(ScriptRuntime::kClassSerializable | ScriptRuntime::kClassSealed);
}
} // namespace DivivUvozev
