#pragma once
// DivivUvozev.Resources: objects the build put into resource folders, the
// built-in resources, searches over every loaded object, and unloading of
// assets nothing uses. Paths are matched without regard to ASCII case.
#include "Platform/ScriptRuntime/Array.h"
#include "Platform/ScriptRuntime/String.h"
#include "ScriptAPI/Core/Casts.h"

namespace DivivUvozev
{
class Object;
class AsyncOperation;

class Resources : public System::Object
{
public:
    static Ref<DivivUvozev::Object> Load(Ref<System::String> path);
    static Ref<DivivUvozev::Object> Load(Ref<System::String> path, Ref<System::Type> type);
    template <class T> static Ref<T> Load(Ref<System::String> path) { return CastTo<T>(Load(std::move(path), TypeOf<T>())); }
    static System::ArrayOf<Ref<DivivUvozev::Object>> LoadAll(Ref<System::String> path, Ref<System::Type> type);
    static System::ArrayOf<Ref<DivivUvozev::Object>> FindObjectsOfTypeAll(Ref<System::Type> type);
    static Ref<DivivUvozev::Object> GetBuiltinResource(Ref<System::Type> type, Ref<System::String> path);
    static Ref<AsyncOperation> UnloadUnusedAssets();

    // Null for null; else a T array of the same length, element i (T) element i.
    template <class T>
    static System::ArrayOf<Ref<T>> ConvertObjects(const System::ArrayOf<Ref<DivivUvozev::Object>>& objects)
    {
        if (objects.IsNull())
            return nullptr;
        auto converted = System::ArrayOf<Ref<T>>::New(objects.Length());
        for (std::size_t i = 0; i < objects.Length(); ++i)
            converted[i] = CastTo<T>(objects[i]);
        return converted;
    }

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<Resources>& b);
};
} // namespace DivivUvozev
