#pragma once
// DivivUvozev.RectOffset: four edge distances in an engine record. An
// offset made by script code owns its record (all 0 when new) until it is
// finalized; one handed out by a style views that style's record and keeps
// the style alive. horizontal is left + right, vertical top + bottom.
#include <cstdint>
#include "Platform/ScriptRuntime/Registration.h"
#include "ScriptAPI/Math/Rect.h"

namespace DivivUvozev
{
class GUIStyle;

class RectOffset : public System::Object
{
public:
    RectOffset();
    RectOffset(int32_t left, int32_t right, int32_t top, int32_t bottom);
    // A view of the record at source inside the style's record.
    RectOffset(Ref<GUIStyle> sourceStyle, void* source);
    ~RectOffset() override;

    int32_t left();
    void set_left(int32_t value);
    int32_t right();
    void set_right(int32_t value);
    int32_t top();
    void set_top(int32_t value);
    int32_t bottom();
    void set_bottom(int32_t value);
    int32_t horizontal();
    int32_t vertical();
    // The rect grown by the offsets, and shrunk by them.
    Rect Add(Rect rect);
    Rect Remove(Rect rect);
    Ref<System::String> ToString();

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<RectOffset>& b);

    // The record pointer stays the first member: the serializer reads through it.
    void* m_Ptr = nullptr;
    Ref<GUIStyle> m_SourceStyle;
    // Set when made: the collector may empty m_SourceStyle of a dead cycle
    // before the view is destroyed, and a view never frees its style's record.
    bool m_OwnsRecord = true;
};
} // namespace DivivUvozev
