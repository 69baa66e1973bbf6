/*
 * Wraps an engine record of four integer border widths and sends each read and write to the
 * engine, caching nothing on this side. An object either owns its record, made by Init and
 * released by Cleanup, or views the record of a style, which it references through m_SourceStyle.
 * m_OwnsRecord settles which of the two applies when the destructor runs. Script code sees the
 * type as a sealed, serializable class.
 */
#include "ScriptAPI/IMGUI/RectOffset.h"
#include <string>
#include "ScriptAPI/IMGUI/GUIStyle.h"
#include "ScriptAPI/IMGUI/IMGUIInternalCalls.h"

namespace DivivUvozev
{
namespace
{
InternalCall<void(RectOffset*)> s_RectOffsetInit{"DivivUvozev.RectOffset::Init()"};
InternalCall<void(RectOffset*)> s_RectOffsetCleanup{"DivivUvozev.RectOffset::Cleanup()"};
InternalCall<int32_t(RectOffset*)> s_RectOffsetGetLeft{"DivivUvozev.RectOffset::get_left()"};
InternalCall<void(RectOffset*, int32_t)> s_RectOffsetSetLeft{"DivivUvozev.RectOffset::set_left(System.Int32)"};
InternalCall<int32_t(RectOffset*)> s_RectOffsetGetRight{"DivivUvozev.RectOffset::get_right()"};
InternalCall<void(RectOffset*, int32_t)> s_RectOffsetSetRight{"DivivUvozev.RectOffset::set_right(System.Int32)"};
InternalCall<int32_t(RectOffset*)> s_RectOffsetGetTop{"DivivUvozev.RectOffset::get_top()"};
InternalCall<void(RectOffset*, int32_t)> s_RectOffsetSetTop{"DivivUvozev.RectOffset::set_top(System.Int32)"};
InternalCall<int32_t(RectOffset*)> s_RectOffsetGetBottom{"DivivUvozev.RectOffset::get_bottom()"};
InternalCall<void(RectOffset*, int32_t)> s_RectOffsetSetBottom{"DivivUvozev.RectOffset::set_bottom(System.Int32)"};
InternalCall<int32_t(RectOffset*)> s_RectOffsetGetHorizontal{"DivivUvozev.RectOffset::get_horizontal()"};
InternalCall<int32_t(RectOffset*)> s_RectOffsetGetVertical{"DivivUvozev.RectOffset::get_vertical()"};
// The RectOffset goes as an object and the Rect by address, as in the managed signature; the
// result comes back by value.
InternalCall<Rect(RectOffset*, Rect*)> s_RectOffsetAdd{
    "DivivUvozev.RectOffset::INTERNAL_CALL_Add(DivivUvozev.RectOffset,DivivUvozev.Rect&)"};
InternalCall<Rect(RectOffset*, Rect*)> s_RectOffsetRemove{
    "DivivUvozev.RectOffset::INTERNAL_CALL_Remove(DivivUvozev.RectOffset,DivivUvozev.Rect&)"};

// A slot added above has to be listed here too, since CheckIMGUIInternalCalls sees just what this
// array holds.
InternalCallSlot* const kRectOffsetSlots[] = {&s_RectOffsetInit, &s_RectOffsetCleanup, &s_RectOffsetGetLeft,
                                              &s_RectOffsetSetLeft, &s_RectOffsetGetRight, &s_RectOffsetSetRight,
                                              &s_RectOffsetGetTop, &s_RectOffsetSetTop, &s_RectOffsetGetBottom,
                                              &s_RectOffsetSetBottom, &s_RectOffsetGetHorizontal,
                                              &s_RectOffsetGetVertical, &s_RectOffsetAdd, &s_RectOffsetRemove};
} // namespace

InternalCallList RectOffsetInternalCalls() { return kRectOffsetSlots; }

RectOffset::RectOffset() { s_RectOffsetInit(this); }

// Delegates first, so the record exists before the setters write to it. Once the delegated
// constructor has finished, C++ runs the destructor even if a setter throws. The order is left,
// right, top, bottom, not clockwise.
RectOffset::RectOffset(int32_t left, int32_t right, int32_t top, int32_t bottom) : RectOffset()
{
    set_left(left);
    set_right(right);
    set_top(top);
    set_bottom(bottom);
}

RectOffset::RectOffset(Ref<GUIStyle> sourceStyle, void* source)
    : m_Ptr(source), m_SourceStyle(std::move(sourceStyle)), m_OwnsRecord(!m_SourceStyle.Get()) {}

RectOffset::~RectOffset()
{
    // Tests the flag, not m_SourceStyle: the collector may have emptied that reference already,
    // and a view would then look like an owner and free the style's record.
    if (m_OwnsRecord)
        s_RectOffsetCleanup(this);
}

int32_t RectOffset::left() { return s_RectOffsetGetLeft(this); }
void RectOffset::set_left(int32_t value) { s_RectOffsetSetLeft(this, value); }
int32_t RectOffset::right() { return s_RectOffsetGetRight(this); }
void RectOffset::set_right(int32_t value) { s_RectOffsetSetRight(this, value); }
int32_t RectOffset::top() { return s_RectOffsetGetTop(this); }
void RectOffset::set_top(int32_t value) { s_RectOffsetSetTop(this, value); }
int32_t RectOffset::bottom() { return s_RectOffsetGetBottom(this); }
void RectOffset::set_bottom(int32_t value) { s_RectOffsetSetBottom(this, value); }
// Asked of the engine rather than added up from left() and right() here; vertical() works the same
// way.
int32_t RectOffset::horizontal() { return s_RectOffsetGetHorizontal(this); }
int32_t RectOffset::vertical() { return s_RectOffsetGetVertical(this); }
// rect is a local copy, so the caller's rectangle is untouched and the outcome is the returned
// one. Remove follows the same pattern.
Rect RectOffset::Add(Rect rect) { return s_RectOffsetAdd(this, &rect); }
Rect RectOffset::Remove(Rect rect) { return s_RectOffsetRemove(this, &rect); }

Ref<System::String> RectOffset::ToString()
{
    // Makes four engine reads, one for each side. Sides 1, 2, 3 and 4 give "RectOffset (l:1 r:2
    // t:3 b:4)".
    return System::String::New("RectOffset (l:" + std::to_string(left()) + " r:" + std::to_string(right()) +
                               " t:" + std::to_string(top()) + " b:" + std::to_string(bottom()) + ")");
}

void RectOffset::DescribeScriptClass(ScriptRuntime::ClassBuilder<RectOffset>& b)
{
    // Describing m_SourceStyle makes the runtime aware of the reference from a view to its style.
    b.Name("DivivUvozev", "RectOffset").Flags(ScriptRuntime::kClassSerializable | ScriptRuntime::kClassSealed)
        .Field("m_SourceStyle", &RectOffset::m_SourceStyle, ScriptRuntime::kFieldPrivate);
}
} // namespace DivivUvozev
