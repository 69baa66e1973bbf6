// Natives of DivivUvozev.LayerMask.
#include "Runtime/Core/SceneLoad/TagLayerTables.h"
#include "Runtime/ScriptBindings/Core/CoreBindings.h"
#include "Runtime/ScriptBindings/Math/InternalCallList.h"
#include "Runtime/Scripting/ScriptingStringArgument.h"
#include "Runtime/Scripting/ScriptingStrings.h"

namespace
{
// The layer's name is returned as the table gives it, with no error for an empty one, unlike the
// tag name native.
Ref<System::String> LayerToName(int32_t layer) { return ScriptingStringNew(LayerToString(layer).c_str()); }
// The table's number goes back unchanged, and nothing is raised here for an unknown name.
int32_t NameToLayer(System::String* layerName) { return StringToLayer(ScriptingStringArgument{layerName}.ToUTF8()); }
} // namespace

void RegisterLayerMaskBindings()
{
    const InternalCallEntry calls[] = {
        {"DivivUvozev.LayerMask::LayerToName", &LayerToName},
        {"DivivUvozev.LayerMask::NameToLayer", &NameToLayer},
    };
    RegisterInternalCalls(calls);
}
