#pragma once
// DivivUvozev.Shader: shader lookup by name and property IDs.
#include "ScriptAPI/Core/Object.h"

namespace DivivUvozev
{
class Shader : public Object
{
public:
    // Null, without a message, when no shader has the name.
    static Ref<Shader> Find(Ref<System::String> name);
    // The interned ID of a property name; -1 for null.
    static int32_t PropertyToID(Ref<System::String> name);

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<Shader>& b);
};
} // namespace DivivUvozev
