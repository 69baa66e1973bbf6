#pragma once
// MuteMusicButton: the button that mutes the game's music. Here only the
// type the intro's inspector field holds.
#include "ScriptAPI/Core/MonoBehaviour.h"

class MuteMusicButton : public DivivUvozev::MonoBehaviour
{
public:
    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<MuteMusicButton>& b)
    {
        b.Name("", "MuteMusicButton").Base<DivivUvozev::MonoBehaviour>();
    }
};
