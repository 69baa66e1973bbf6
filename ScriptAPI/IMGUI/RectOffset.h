#pragma once
// DivivUvozev.RectOffset: a script handle on an engine record of four edge
// distances (all 0 when new), owned from construction until finalized.
// horizontal is left + right, vertical top + bottom.
#include <cstdint>
#include "Platform/ScriptRuntime/Registration.h"
#include "ScriptAPI/Math/Rect.h"

namespace DivivUvozev
{
class RectOffset : public System::Object
{
public:
    RectOffset();
    RectOffset(int32_t left, int32_t right, int32_t top, int32_t bottom);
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
};
} // namespace DivivUvozev
