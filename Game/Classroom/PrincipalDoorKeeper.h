#pragma once
// PrincipalDoorKeeper: the classroom door the principal comes through.
// Here only the offset the principal's animator is handed.
#include "ScriptAPI/Core/MonoBehaviour.h"
#include "ScriptAPI/Math/Vector3.h"

class PrincipalDoorKeeper : public DivivUvozev::MonoBehaviour
{
public:
    DivivUvozev::Vector3 PrincipalOffset{};

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<PrincipalDoorKeeper>& b)
    {
        b.Name("", "PrincipalDoorKeeper").Base<DivivUvozev::MonoBehaviour>().Field("PrincipalOffset", &PrincipalDoorKeeper::PrincipalOffset);
    }
};
