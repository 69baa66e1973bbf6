// Natives of DivivUvozev.ScriptableObject.
#include "Runtime/MonoCalls/ScriptableObjectCreation.h"
#include "Runtime/ScriptBindings/Core/CoreBindings.h"
#include "Runtime/ScriptBindings/Math/InternalCallList.h"
#include "Runtime/Scripting/ScriptingStringArgument.h"
#include "ScriptAPI/Core/ScriptableObject.h"

namespace
{
namespace S = DivivUvozev;

// Gives null both for no object and for one that is not a ScriptableObject, so a failed creation
// reaches the script as null.
Ref<S::ScriptableObject> AsScriptableObject(ScriptingObjectPtr object)
{
    return Ref<S::ScriptableObject>(dynamic_cast<S::ScriptableObject*>(object));
}

// The script instance already exists here and is handed over for its engine side to be created;
// the two functions below get a finished object from a name or a type.
void CreateForWrapper(S::ScriptableObject* self) { CreateScriptableObjectForInstance(self); }

Ref<S::ScriptableObject> CreateInstance(System::String* className)
{
    // The UTF-8 text is a temporary that lasts until the creation call has returned.
    return AsScriptableObject(CreateScriptableObjectByName(ScriptingStringArgument{className}.ToUTF8().c_str()));
}

Ref<S::ScriptableObject> CreateInstanceFromType(System::Type* type)
{
    return AsScriptableObject(CreateScriptableObjectFromType(type));
}
} // namespace

void RegisterScriptableObjectBindings()
{
    const InternalCallEntry calls[] = {
        {"DivivUvozev.ScriptableObject::Internal_CreateScriptableObject", &CreateForWrapper},
        {"DivivUvozev.ScriptableObject::CreateInstance", &CreateInstance},
        {"DivivUvozev.ScriptableObject::CreateInstanceFromType", &CreateInstanceFromType},
    };
    RegisterInternalCalls(calls);
}
