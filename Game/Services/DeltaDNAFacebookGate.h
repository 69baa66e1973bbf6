#pragma once
// DeltaDNAFacebookGate: a marker behaviour on the map's Facebook gate; it does nothing.
#include "Platform/ScriptRuntime/Registration.h"
#include "ScriptAPI/Core/MonoBehaviour.h"

class DeltaDNAFacebookGate : public DivivUvozev::MonoBehaviour
{
public:
    void Start() {}
    void Update() {}

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<DeltaDNAFacebookGate>& b);
};
