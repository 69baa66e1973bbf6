/*
 * Turns layer numbers into names and back through two engine calls, and builds a 32-bit mask from
 * a list of names with one NameToLayer call per name.
 */
#include "ScriptAPI/Core/LayerMask.h"
#include "ScriptAPI/Core/CoreInternalCalls.h"
#include "ScriptAPI/Math/InternalCall.h"

namespace DivivUvozev
{
namespace
{
InternalCall<Ref<System::String>(int32_t)> s_LayerToName{"DivivUvozev.LayerMask::LayerToName(System.Int32)"};
InternalCall<int32_t(System::String*)> s_NameToLayer{"DivivUvozev.LayerMask::NameToLayer(System.String)"};

InternalCallSlot* const kLayerMaskSlots[] = {&s_LayerToName, &s_NameToLayer};
} // namespace

InternalCallList LayerMaskInternalCalls() { return kLayerMaskSlots; }

Ref<System::String> LayerMask::LayerToName(int32_t layer) { return s_LayerToName(layer); }
int32_t LayerMask::NameToLayer(Ref<System::String> layerName) { return s_NameToLayer(layerName.Get()); }

int32_t LayerMask::GetMask(System::ArrayOf<Ref<System::String>> layerNames)
{
    uint32_t mask = 0;
    for (std::size_t i = 0; i < layerNames.Length(); ++i)  // Length raises on a null array
    {
        int32_t layer = NameToLayer(layerNames[i]);
        // An unknown name's -1 becomes 4294967295 as unsigned, and 4294967295 % 32 is 31, so the
        // shift stays in range; layers 8 and 10 give 256 | 1024 = 1280.
        if (layer != 0)
            mask |= 1u << (static_cast<uint32_t>(layer) % 32u);
    }
    return static_cast<int32_t>(mask);
}
} // namespace DivivUvozev
