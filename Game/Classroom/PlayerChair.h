#pragma once
// PlayerChair: marks the hero's own chair; it carries nothing of its own.
#include "Platform/ScriptRuntime/Registration.h"
#include "ScriptAPI/Core/MonoBehaviour.h"

class PlayerChair : public DivivUvozev::MonoBehaviour
{
public:
    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<PlayerChair>& b)
    {
        b.Name("", "PlayerChair").Base<DivivUvozev::MonoBehaviour>();
    }
};
