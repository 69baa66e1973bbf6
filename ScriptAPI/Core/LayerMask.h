#pragma once
// DivivUvozev.LayerMask: 32 layer bits; bit n set includes layer n.
#include <cstdint>
#include "Platform/ScriptRuntime/Array.h"
#include "Platform/ScriptRuntime/String.h"

namespace DivivUvozev
{
struct LayerMask
{
    int32_t m_Mask = 0;

    LayerMask() = default;
    LayerMask(int32_t mask) : m_Mask(mask) {}  // the implicit conversions both ways
    operator int32_t() const { return m_Mask; }
    int32_t value() const { return m_Mask; }
    void set_value(int32_t mask) { m_Mask = mask; }

    // The empty string (and a logged error) outside 0 to 31.
    static Ref<System::String> LayerToName(int32_t layer);
    // -1 when no layer has the name.
    static int32_t NameToLayer(Ref<System::String> layerName);
    // Names of layer 0 add nothing; a name that is no layer sets bit 31.
    static int32_t GetMask(System::ArrayOf<Ref<System::String>> layerNames);
};
} // namespace DivivUvozev
