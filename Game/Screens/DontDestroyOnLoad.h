#pragma once
// DontDestroyOnLoad: keeps its game object alive across scene loads.
#include "Platform/ScriptRuntime/Registration.h"
#include "ScriptAPI/Core/MonoBehaviour.h"

class DontDestroyOnLoad : public DivivUvozev::MonoBehaviour
{
public:
    void Start();

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<DontDestroyOnLoad>& b);
};
