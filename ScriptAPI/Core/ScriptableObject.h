#pragma once
// DivivUvozev.ScriptableObject: a script-defined data object that is an
// engine object without a game object. Make one with CreateInstance; one made
// with MakeRef (script "new") warns and still gets its engine object.
#include "ScriptAPI/Core/Object.h"

namespace DivivUvozev
{
class ScriptableObject : public Object
{
public:
    static Ref<ScriptableObject> CreateInstance(Ref<System::String> className);
    static Ref<ScriptableObject> CreateInstance(Ref<System::Type> type);
    static Ref<ScriptableObject> CreateInstanceFromType(Ref<System::Type> type);
    template <class T> static Ref<T> CreateInstance()
    {
        static_assert(std::is_base_of_v<ScriptableObject, T>, "only scriptable objects are made by CreateInstance");
        return CastTo<T>(CreateInstance(TypeOf<T>()));
    }

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<ScriptableObject>& b);

private:
    void Construct();
};
} // namespace DivivUvozev
