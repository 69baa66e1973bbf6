/*
 * Marks the object in Start, so the protection begins when the component first runs, not when it
 * is created.
 */
#include "Game/Screens/DontDestroyOnLoad.h"

void DontDestroyOnLoad::Start()
{
    DivivUvozev::Object::DontDestroyOnLoad(gameObject());
}

void DontDestroyOnLoad::DescribeScriptClass(ScriptRuntime::ClassBuilder<DontDestroyOnLoad>& b)
{
    b.Name("", "DontDestroyOnLoad").Base<DivivUvozev::MonoBehaviour>().Method<&DontDestroyOnLoad::Start>("Start");
}
