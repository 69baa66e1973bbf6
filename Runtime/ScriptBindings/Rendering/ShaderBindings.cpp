#include "Runtime/ScriptBindings/Rendering/ShaderBindings.h"

#include "Runtime/Scripting/ScriptingStrings.h"
#include "Runtime/Shaders/FastPropertyName.h"

int Shader_CUSTOM_PropertyToID(ScriptingStringPtr name)
{
    if (name == nullptr)
        return -1;
    FastPropertyName property;
    property.Init(ScriptingStringToUTF8(name).c_str());
    return property.index;
}
