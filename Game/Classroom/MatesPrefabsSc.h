#pragma once
// MatesPrefabsSc: the table from a classmate's name to its prefab in the
// resources.
#include "ScriptAPI/Core/GameObject.h"
#include "ScriptAPI/Core/MonoBehaviour.h"

class MatesPrefabsSc : public DivivUvozev::MonoBehaviour
{
public:
    // The prefab's resource path; null for a null name or one not in the table.
    static const char* GetMatePrefabPath(const Ref<System::String>& name);
    // Logs the name and loads the prefab; null without one.
    static Ref<DivivUvozev::GameObject> GetMatePrefabByName(Ref<System::String> name);

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<MatesPrefabsSc>& b);
};
