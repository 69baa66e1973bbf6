#pragma once
// DivivUvozev.AttributeHelperEngine: the component attributes of a script
// class, read by the engine's add-component path. Each walk goes from the
// class up its bases and stops before MonoBehaviour; attributes are read from
// each class alone.
#include "Platform/ScriptRuntime/Array.h"
#include "Platform/ScriptRuntime/Registration.h"
#include "Platform/ScriptRuntime/TypeObject.h"

namespace DivivUvozev
{
class AttributeHelperEngine : public System::Object
{
public:
    // The class nearest to MonoBehaviour that carries DisallowMultipleComponent; null for none.
    static Ref<System::Type> GetParentTypeDisallowingMultipleInclusion(Ref<System::Type> type);
    // The RequireComponent types, null when no class of the walk carries one.
    static System::ArrayOf<Ref<System::Type>> GetRequiredComponents(Ref<System::Type> klass);
    static bool CheckIsEditorScript(Ref<System::Type> klass);
    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<AttributeHelperEngine>& b);
};
} // namespace DivivUvozev
